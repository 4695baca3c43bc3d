// Organisations: the full record (kind 7), search (12), creation (13), joining (14, 15), withdrawing
// an application (16), leaving (17) and the summary (18).
#include "Data/DataMgr.h"
#include "Logic/AccountValues.h"
#include "GroupMemberRows.h"
#include "GroupMgrTask.h"
#include "Logic/GroupPayload.h"

using namespace grouprows;

void CGroupMgr::GetOrgAsync(HWND hwnd, const std::string& orgId) {
    auto task = std::make_unique<Task>();
    task->hwnd = hwnd;
    task->a = orgId;
    Queue(&CGroupMgr::GetOrgTask, std::move(task));
}

void CGroupMgr::GetOrgTask(Task& t) {
    const HWND asking = t.hwnd && IsWindow(t.hwnd) ? t.hwnd : nullptr;
    std::unique_ptr<stOrganization> stored(Store().Organization().GetOrganization(t.a));
    if (stored)
        PostPayloadMessage<MSG_ORG_RECORD>(asking ? asking : MainWnd(), std::move(stored));
    else
        Store().KeyValues().SetETagByParts(kExtGroup, 7, 0, t.a, std::string());
    auto* payload = new CGroup("org", "get-org", t.a.c_str(), 7, std::string());
    payload->SetCell("org-id", t.a);
    Send(payload, gloox::IQ::Get, asking);
}

void CGroupMgr::ParseOrg(GroupIQ& iq) {
    const stItem* item = FirstRows(iq);
    if (!item)
        return;
    const stTableRow row = item->table->Row(0);
    auto org = std::make_unique<stOrganization>();
    ReadOrganization(row, *org);
    DownloadLogo(std::to_string(org->orgid), org->logo, MSG_ORG_LOGO_UPDATED);
    const int flag = ModifyFlag(row, item->status);
    const std::string id = std::to_string(org->orgid);
    {
        // the tag follows its row in the same batch, and only when the row was written
        CDataMgr::CTransaction batch(Store());
        const bool written = flag == -1 ? Store().Organization().DeleteOrganization(org->orgid)
                                        : Store().Organization().AddOrUpdateOrganization(*org);
        if (written && batch.AllWritten())
            Store().KeyValues().SetETagByParts(kExtGroup, 7, 0, id, item->etag);
        batch.Commit();
    }
    if (item->status != "200")
        org = Store().Organization().GetOrganization(id);
    Reply<MSG_ORG_RECORD>(iq.iqId, std::move(org), 0);
}

void CGroupMgr::SearchOrgSummaryAsync(const std::string& text, int page) {
    if (text.empty())
        return;
    auto task = std::make_unique<Task>();
    task->a = text;
    task->b = std::to_string(page);
    Queue(&CGroupMgr::SearchOrgSummaryTask, std::move(task));
}

void CGroupMgr::SearchOrgSummaryTask(Task& t) {
    const std::string self = m_core->AccountValues().OwnProfileId();
    auto* payload = new CGroup("org", "search-org-summary", self.c_str(), 12, std::string());
    payload->SetCell("name", "%" + t.a + "%");
    payload->SetCell("start-index", std::to_string(std::atoi(t.b.c_str()) * 10));
    payload->SetCell("page-size", "10");
    Send(payload, gloox::IQ::Get, nullptr);
}

void CGroupMgr::ParseSearchOrgSummary(GroupIQ& iq) {
    if (!IsIQLegal(iq))
        return;
    auto notify = Notify();
    if (!notify)
        return;
    const stItem* item = iq.payload->Item(0);
    if (!item->HasRows() || !IsResultOk(item->status)) {
        notify->PostToEnabledWnds(MSG_ORG_SEARCH_RESULT, 0, 0);
        return;
    }
    std::vector<std::shared_ptr<stOrgSummary>> list;
    for (size_t i = 0; i < item->table->RowCount(); ++i) {
        auto summary = std::make_shared<stOrgSummary>();
        const stTableRow row = item->table->Row(i);
        summary->orgid = row.Get("org-id");
        summary->name = row.Get("name");
        summary->logo = row.Get("logo");
        summary->auth = row.Get("auth");
        summary->agreetype = row.Get("agree-type");
        summary->mbrcount = row.Get("mbr-count");
        DownloadLogo(summary->orgid, summary->logo, MSG_ORG_LOGO_LOADED);
        list.push_back(summary);
    }
    notify->PostCopiesToEnabledWnds<MSG_ORG_SEARCH_RESULT>(list);
}

void CGroupMgr::AddOrgJoinAsync(const stOrgCreatInfo* info) {
    if (!info)
        return;
    auto task = std::make_unique<Task>();
    task->create = std::make_unique<stOrgCreatInfo>(*info);
    Queue(&CGroupMgr::AddOrgJoinTask, std::move(task));
}

void CGroupMgr::AddOrgJoinTask(Task& t) {
    const std::string self = m_core->AccountValues().OwnProfileId();
    const stOrgCreatInfo& c = *t.create;
    auto* payload = new CGroup("org", "add-org-join", self.c_str(), 13, "add-org-join");
    payload->SetCell("name", c.name);
    payload->SetCell("abbr-name", c.abbrName);
    payload->SetCell("contact", c.contact);
    payload->SetCell("email", c.email);
    payload->SetCell("industry", c.industry);
    payload->SetCell("type", std::to_string(c.type));
    Send(payload, gloox::IQ::Set, nullptr);
}

void CGroupMgr::ParseAddOrgJoin(GroupIQ& iq) {
    const bool ok = iq.payload && iq.payload->status() == "200";
    if (auto notify = Notify())
        notify->PostToEnabledWnds(MSG_JOIN_ORG_RESULT, ok ? 1 : 0, 0);
    if (ok)
        GetOrgAdminByProfile();
}

void CGroupMgr::AddMemberAsync(stOrgApplyInfo* info) {
    if (!info)
        return;
    auto task = std::make_unique<Task>();
    task->apply.reset(info);
    Queue(&CGroupMgr::AddMemberTask, std::move(task));
}

void CGroupMgr::AddMemberTask(Task& t) {
    const std::string self = m_core->AccountValues().OwnProfileId();
    const stOrgApplyInfo& a = *t.apply;
    const bool withKey = !a.keyCode.empty();
    auto* payload =
        new CGroup("org", withKey ? "add-member-join" : "add-member-apply", self.c_str(), withKey ? 14 : 15,
                   withKey ? "add-member-key" : "add-member-no-key", a.orgId.c_str());
    payload->SetCell("org-id", a.orgId);
    payload->SetCell("profile-id", a.profileId);
    payload->SetCell("user-name", a.userName);
    if (withKey)
        payload->SetCell("key-code", a.keyCode);
    else
        payload->SetCell("name", a.name);
    Send(payload, gloox::IQ::Set, nullptr);
}

void CGroupMgr::ParseJoin(GroupIQ& iq, UINT msg) {
    const stItem* first = iq.payload->Item(0);
    bool ok = false;
    std::string text;
    if (first && first->status == "403") {
        text = "403";
    } else {
        ok = iq.payload->status() == "200";
        text = iq.payload->data();
    }
    if (msg == MSG_MEMBER_ADDED)
        PostAll<MSG_MEMBER_ADDED>(text, ok);
    else
        PostAll<MSG_MEMBER_REMOVED>(text, ok);
}

void CGroupMgr::ParseAddMember(GroupIQ& iq) { ParseJoin(iq, MSG_MEMBER_ADDED); }

void CGroupMgr::ParseAddMemberApply(GroupIQ& iq) { ParseJoin(iq, MSG_MEMBER_REMOVED); }

void CGroupMgr::RemoveMemberApply(const std::string& applyId, const std::string& ser) {
    if (applyId.empty())
        return;
    const std::string self = m_core->AccountValues().OwnProfileId();
    auto* payload = new CGroup("org", "remove-member-apply", self.c_str(), 16, ser);
    payload->SetCell("member-apply-id", applyId);
    Send(payload, gloox::IQ::Set, nullptr);
}

void CGroupMgr::AnswerMemberApply(const std::string& applyId, int answer) {
    if (applyId.empty())
        return;
    const std::string self = m_core->AccountValues().OwnProfileId();
    const bool agree = answer == 0;
    auto* payload = new CGroup("org", agree ? "modify-member-join" : "modify-member-apply", self.c_str(), 37,
                               agree ? "agree-member" : "reject-member");
    payload->SetCell("member-apply-id", applyId);
    Send(payload, gloox::IQ::Set, nullptr);
}

void CGroupMgr::RemoveMemberAsync(const std::string& memberId) {
    if (memberId.empty())
        return;
    auto task = std::make_unique<Task>();
    task->a = memberId;
    Queue(&CGroupMgr::RemoveMemberTask, std::move(task));
}

void CGroupMgr::RemoveMemberTask(Task& t) {
    const std::string self = m_core->AccountValues().OwnProfileId();
    auto* payload = new CGroup("org", "remove-member-join", self.c_str(), 17, "remove-member-no-v");
    payload->SetCell("member-id", t.a);
    const int64_t memberId = std::strtoll(t.a.c_str(), nullptr, 10);
    Send(payload, gloox::IQ::Set, nullptr, [&](const std::string& id) {
        std::lock_guard lock(m_leaveMutex);
        m_leaving[id] = memberId;
    });
}

void CGroupMgr::ParseLeaveOrganization(GroupIQ& iq) {
    int64_t memberId = 0;
    {
        std::lock_guard lock(m_leaveMutex);
        auto it = m_leaving.find(iq.iqId);
        if (it != m_leaving.end()) {
            memberId = it->second;
            m_leaving.erase(it);
        }
    }
    const bool ok = iq.payload->status() == "200";
    stServiceResult result;
    result.ok = ok;
    result.value = memberId;
    if (auto notify = Notify())
        notify->PostCopiesToEnabledWnds<MSG_PROFILE_RESULT>(result);
    if (ok) {
        GetDeptRootAsync(MainWnd());
        GetMemberProfileAsync(MainWnd(), "profileid", std::string());
    }
}

void CGroupMgr::GetOrgSummaryAsync(HWND hwnd, const std::string& orgId, const std::string& ser) {
    auto task = std::make_unique<Task>();
    task->hwnd = hwnd;
    task->a = orgId;
    task->b = ser;
    Queue(&CGroupMgr::GetOrgSummaryTask, std::move(task));
}

void CGroupMgr::GetOrgSummaryTask(Task& t) {
    const std::string self = m_core->AccountValues().OwnProfileId();
    auto* payload = new CGroup("org", "get-org-summary", self.c_str(), 18, t.b);
    payload->SetCell("org-id", t.a);
    Send(payload, gloox::IQ::Get, t.hwnd);
}

void CGroupMgr::ParseOrgSummary(GroupIQ& iq) {
    const stItem* item = FirstRows(iq);
    if (!item)
        return;
    auto summary = std::make_unique<stOrgSummary>();
    ReadOrgSummary(item->table->Row(0), *summary);
    // the summary's columns only: the stored full record keeps the others
    stOrganization org = OrganizationOf(*summary);
    std::unique_ptr<stOrganization> stored(Store().Organization().GetOrganization(summary->orgid));
    if (stored) {
        stOrganization merged = *stored;
        merged.name = org.name;
        merged.pyname = org.pyname;
        merged.typeId = org.typeId;
        merged.logo = org.logo;
        merged.auth = org.auth;
        merged.agreetype = org.agreetype;
        org = merged;
    }
    Store().Organization().AddOrUpdateOrganization(org);
    if (iq.payload->ser() == "orgInfoForAduit")
        Reply<MSG_ORG_SUMMARY_FOR_AUDIT>(iq.iqId, std::move(summary), 0);
    else
        Reply<MSG_PERSONAL_INFO_INTERNAL>(iq.iqId, std::move(summary), 0);
}
