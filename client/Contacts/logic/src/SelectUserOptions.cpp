#include "ContactsLogic/SelectUserOptions.h"

#include <algorithm>
#include <cctype>

#include "Records/ContactRecords.h"
#include "Records/MemberRecords.h"
#include "Records/SessionStruct.h"
#include "Services/ContactService.h"
#include "Services/OrgService.h"

std::string SelectUserSkin(int options) {
    bool departments = (options & SelectOption::Departments) != 0;
    bool meeting = (options & SelectOption::Meeting) != 0;
    return departments && !meeting ? "skin\\SelectUserWnd_1.xml" : "skin\\SelectUserWnd.xml";
}

int SelectUserTreeMode(int options) { return (options & SelectOption::Departments) ? 2 : 1; }

bool IsRoomMemberMode(const stSelectUserParam& param) {
    return param.HasOption(SelectOption::RoomMembers) && !param.roomJid.empty();
}

stSelectTabs SelectUserTabs(const stSelectUserParam& param) {
    stSelectTabs t;
    t.session = param.HasOption(SelectOption::Sessions);
    t.rooms = param.HasOption(SelectOption::Rooms);
    t.phoneContacts = param.HasOption(SelectOption::PhoneContacts);
    t.meetingTitleRow = param.HasOption(SelectOption::Meeting) && param.meetingTitleSwitch;
    t.firstTab = t.session ? "Session" : "Organization";
    if (IsRoomMemberMode(param)) {
        t.organization = t.friends = t.rooms = t.phoneContacts = false;
        t.session = true;  // the members' list takes the sessions' page
        t.firstTab = "Session";
    }
    return t;
}

bool IsSessionOffered(const CSessionStruct& session, const stSelectUserParam& param) {
    const std::string& jid = session.conversation.bare();
    for (const char* skipped : {"sec.", "relnotice.", "service."})
        if (jid.find(skipped) != std::string::npos)
            return false;
    if (param.IsExcluded(jid))
        return false;
    std::string server = jid.substr(jid.find('@') + 1);
    if (session.msgType == ConversationKind::Chat)
        return server != "schnotice.z";
    if (session.msgType == ConversationKind::GroupChat)
        return !param.HasOption(SelectOption::Meeting);
    return false;
}

bool IsRoomShown(int roomType) {
    return roomType == RoomType::Organisation || roomType == RoomType::SelfBuilt;
}

std::string PhoneContactSortKey(const std::string& phonetic, const std::string& name) {
    std::string key = !phonetic.empty() ? phonetic : name;
    if (key.empty())
        key = "a";
    for (char& c : key)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!std::isalpha(static_cast<unsigned char>(key[0])))
        key[0] = 'a';
    return key;
}

std::string FirstMobileNumber(const stContactCard& card) {
    auto phones = card.entries.find(stContactCard::kPhone);
    return phones == card.entries.end() || phones->second.empty() ? std::string()
                                                                  : phones->second.front().second;
}

std::vector<stSelectPhoneRow> OfferedPhoneContacts(
    const std::vector<std::shared_ptr<stPhoneContactStruct>>& stored, const stSelectUserParam& param,
    IContactService& contacts, IOrgService* org) {
    std::vector<stSelectPhoneRow> rows;
    for (const auto& contact : stored) {
        if (!contact)
            continue;
        std::shared_ptr<stMemberSummary> member =
            org && !contact->primaryProfileID.empty() ? org->FindMember(contact->primaryProfileID) : nullptr;
        if (member && !member->mobile.empty() &&
            std::find(param.filterNames.begin(), param.filterNames.end(), member->mobile) !=
                param.filterNames.end())
            continue;
        const stContactCard card = contacts.ParseCard(contact->detailInfo);
        stSelectPhoneRow row;
        row.number = FirstMobileNumber(card);
        if (row.number.empty())
            continue;
        row.name = card.name.empty() ? contact->name : card.name;
        row.sortKey = PhoneContactSortKey(contact->phoneticize, contact->name);
        row.member = std::move(member);
        rows.push_back(std::move(row));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const stSelectPhoneRow& a, const stSelectPhoneRow& b) {
        return a.sortKey < b.sortKey;
    });
    return rows;
}

namespace {

stSelectUserParam Preset(int minPeople, int maxPeople, int options) {
    stSelectUserParam p;
    p.minPeople = minPeople;
    p.maxPeople = maxPeople;
    p.optionBits = options;
    p.selection = std::make_shared<stSelection>();
    return p;
}

}  // namespace

stSelectUserParam ForwardPreset(const std::string& ownJid, std::shared_ptr<stSelection> chosen) {
    stSelectUserParam p = Preset(1, 1, 0x2F);
    p.filterNames.push_back(ownJid);
    if (chosen)
        p.selection = std::move(chosen);
    return p;
}

stSelectUserParam MomentReceiversPreset(std::shared_ptr<stSelection> chosen,
                                        std::shared_ptr<stChosenMap> trees,
                                        const stSelectUserParam::DeptCount& deptCount) {
    stSelectUserParam p = Preset(1, -1, 0x16);
    p.title = "请选择接收人";
    if (chosen)
        p.selection = std::move(chosen);
    p.chosenTrees = std::move(trees);
    if (!p.selection->empty())
        p.chosen = CountChosenPeople(*p.selection, deptCount);
    return p;
}

stSelectUserParam NoticeReceiversPreset(std::shared_ptr<stSelection> chosen,
                                        std::shared_ptr<stChosenMap> names) {
    stSelectUserParam p = Preset(1, -1, 0x16);
    if (chosen)
        p.selection = std::move(chosen);
    p.chosenNames = std::move(names);
    return p;
}

stSelectUserParam CreateGroupPreset(const std::string& ownJid) {
    stSelectUserParam p = Preset(2, 499, 0x86);
    p.filterNames.push_back(ownJid);
    return p;
}

stSelectUserParam MainCreateGroupPreset(int conferenceMax) {
    return Preset(2, (conferenceMax > 0 ? conferenceMax : 100) - 1, 0x46);
}

stSelectUserParam AddGroupMembersPreset(int conferenceMax, const std::string& ownJid,
                                        const std::vector<std::string>& presentMembers) {
    stSelectUserParam p =
        Preset(1, (conferenceMax > 0 ? conferenceMax : 100) - static_cast<int>(presentMembers.size()), 0x6);
    p.filterNames.push_back(ownJid);
    p.filterNames.insert(p.filterNames.end(), presentMembers.begin(), presentMembers.end());
    return p;
}

stSelectUserParam StartMeetingPreset() { return Preset(1, 31, 0x30E); }

stSelectUserParam AddMeetingMembersPreset(int presentMembers) {
    stSelectUserParam p = Preset(1, 32 - presentMembers, 0x30E);
    p.meetingTitleSwitch = 0;
    return p;
}
