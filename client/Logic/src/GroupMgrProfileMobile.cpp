// The members who use mobile numbers (get-profile-mobile, kind 39): one plain table of the
// numbers asked, answered with a row per number the service knows.
#include "GroupMgrTask.h"
#include "Logic/GroupPayload.h"
#include "Records/ProfileMobileRecords.h"

namespace {

constexpr int kProfileMobileKind = 39;

}  // namespace

void CGroupMgr::GetProfileMobile(HWND hwnd, const std::vector<std::string>& mobiles,
                                 const std::string& columns) {
    if (mobiles.empty())
        return;
    auto* payload = new CGroupEx("profile", "get-profile-mobile", nullptr, kProfileMobileKind, std::string());
    payload->SetTableParam(columns);
    payload->SetHeader({"mobile"});
    std::vector<std::vector<std::string>> rows;
    rows.reserve(mobiles.size());
    for (const std::string& mobile : mobiles)
        rows.push_back({mobile});
    payload->SetRows(std::move(rows));
    Send(payload, gloox::IQ::Get, hwnd);
}

// Read from the reply's item table, whose cells have their "," back (the plain-table form keeps
// "&#44" in them).
void CGroupMgr::ParseProfileMobile(GroupIQ& iq) {
    auto answer = std::make_unique<stProfileMobileAnswer>();
    if (const stItem* item = FirstRows(iq)) {
        stColumnMemo memo;
        for (size_t i = 0; i < item->table->RowCount(); ++i) {
            const stTableRow row = item->table->Row(i, &memo);
            const std::string mobile = row.Get("mobile");
            if (mobile.empty())
                continue;
            auto member = std::make_shared<stProfileMobile>();
            member->profileid = row.GetInt("profile-id");
            member->name = row.Get("name");
            member->avatar = row.Get("avatar");
            member->mobile = mobile;
            member->registered = row.Get("invalid") == "0";
            answer->numbers[mobile] = std::move(member);
        }
    }
    Reply<MSG_MEMBER_MOBILE>(iq.iqId, std::move(answer), 0);
}
