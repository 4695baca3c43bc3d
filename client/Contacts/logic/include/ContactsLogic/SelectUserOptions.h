// What the contact selector's options decide before anything is chosen: the skin, the tree mode,
// the tabs, which sessions, rooms and phone contacts are offered, and the presets its callers open
// it with.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Records/SelectorRecords.h"

class CSessionStruct;
class IContactService;
class IOrgService;
struct stMemberSummary;
struct stContactCard;
struct stPhoneContactStruct;

inline constexpr char kSelectUserWndClass[] = "VeltisSELECTUSERWND";

// "skin\SelectUserWnd_1.xml" with departments choosable outside meeting mode, else
// "skin\SelectUserWnd.xml".
std::string SelectUserSkin(int options);
// The organisation trees' mode: 2 (departments choosable) with SelectOption::Departments, else 1.
int SelectUserTreeMode(int options);
// Only the room's members are offered.
bool IsRoomMemberMode(const stSelectUserParam& param);

// The tabs shown (each with its spacer) and the one opened first.
struct stSelectTabs {
    bool session = false, organization = true, friends = true, rooms = false, phoneContacts = false;
    bool meetingTitleRow = false;
    std::string firstTab = "Organization";  // the option selected at the start
};
stSelectTabs SelectUserTabs(const stSelectUserParam& param);

// Whether a recent session is offered (the assistant, notice and service accounts never; rooms
// not in meeting mode; excluded users never).
bool IsSessionOffered(const CSessionStruct& session, const stSelectUserParam& param);
// Rooms of the organisation and self-built kinds are shown; the others are loaded hidden.
bool IsRoomShown(int roomType);
// The sort key of a phone contact: its phonetic name (else its name, else "a") upper-cased, a
// first character that is not a letter made 'a' (after every letter once upper-cased).
std::string PhoneContactSortKey(const std::string& phonetic, const std::string& name);

// The first mobile number of a phone contact's card ("" when none): the contact's id as a choice.
std::string FirstMobileNumber(const stContactCard& card);

// A phone contact as the selector lists it; its id is the first mobile number of its card.
struct stSelectPhoneRow {
    std::string number, name, sortKey;
    std::shared_ptr<stMemberSummary> member;  // the matched member, when cached
};
// The stored phone contacts offered, in the list's order (by sort key, bytewise): a contact whose
// matched member's mobile number is excluded is left out, and one whose card has no mobile number.
std::vector<stSelectPhoneRow> OfferedPhoneContacts(
    const std::vector<std::shared_ptr<stPhoneContactStruct>>& stored, const stSelectUserParam& param,
    IContactService& contacts, IOrgService* org);

// The presets the callers open the selector with. ownJid: the signed-in account's bare JID.
stSelectUserParam ForwardPreset(const std::string& ownJid, std::shared_ptr<stSelection> chosen);
stSelectUserParam MomentReceiversPreset(std::shared_ptr<stSelection> chosen,
                                        std::shared_ptr<stChosenMap> trees,
                                        const stSelectUserParam::DeptCount& deptCount);
stSelectUserParam NoticeReceiversPreset(std::shared_ptr<stSelection> chosen,
                                        std::shared_ptr<stChosenMap> names);
stSelectUserParam CreateGroupPreset(const std::string& ownJid);
// conferenceMax: the system setting "conferenceMaxMember" (0 while the service has not sent it).
stSelectUserParam MainCreateGroupPreset(int conferenceMax);
stSelectUserParam AddGroupMembersPreset(int conferenceMax, const std::string& ownJid,
                                        const std::vector<std::string>& presentMembers);
stSelectUserParam StartMeetingPreset();
stSelectUserParam AddMeetingMembersPreset(int presentMembers);
