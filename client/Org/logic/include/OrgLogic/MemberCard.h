// The member card's texts and choices: region paths, age, sex picture, the item template of a
// membership, the masked office telephone, the add-friend button and the order of department
// rows. Headless.
#pragma once

#include <string>
#include <vector>

#include "Records/MemberRecords.h"
#include "Records/OrgRecords.h"

// The kinds of the organisation items and rows (the templates of LoadOrgMemberItem).
enum class OrgItemKind {
    Company = 0,
    Teacher = 1,
    Parent = 2,
    DeptRow = 3,
    ClassRow = 4,
    Family = 5,
    Other = 6
};

// Height a department or class row adds to its list and item.
inline constexpr int kCardRowHeight = 70;

// A region path split at every "@" and "/": at most four parts, empty ones skipped.
std::vector<std::string> SplitRegion(const std::string& path);
// The hometown as the card shows it: its parts, each followed by one space.
std::string HometownText(const std::string& hometown);
// The area and the address of an address path.
struct stCardAddress {
    std::string area;
    std::string address;
};
stCardAddress CardAddress(const std::string& address);
// "%d岁" of the birthday (0 for an empty birthday).
std::string AgeText(const std::string& birthday);
// The background of "sex": male for gender 1, female for every other value.
std::string SexImage(int gender);
// The template of a membership's item from the organisation type and the identity.
OrgItemKind ItemKindOf(int orgType, const std::string& identity);
// The office telephone shown on the item of a membership; a parent's number is masked for another
// parent of the organisation (ownInOrg: the account's own membership there, or null).
std::string OfficeTelText(const stMemberOrg& membership, const std::string& ownProfileId,
                          const stMemberOrg* ownInOrg);
// All but the last four characters followed by "****"; "****" for a shorter text.
std::string MaskTail(const std::string& text);
// The department links of the organisation in the order the item lists them: a link of type 0
// first, the others in their order.
std::vector<std::shared_ptr<stMemberDept>> OrderedDeptLinks(
    const std::vector<std::shared_ptr<stMemberDept>>& links, int64_t orgId);
// The person whose profile arrived: the member's profile id, else the first membership's, else
// the first department link's; "" when none.
std::string ProfileIdOfDetail(const stDetailMembers& detail);

// The add-friend button for the person a card shows.
struct stAddFriendButton {
    bool visible = false;
    bool pending = false;  // a request went out: "待确认" and disabled; else the skin's text, enabled
    std::string userData;  // the bare JID of the person
};
// keep: the button's tag is 2 and it keeps its state (nothing changes).
// requested: whether a friend request went out to the bare JID.
stAddFriendButton AddFriendButtonFor(const std::string& jid, const std::string& idText, bool contact,
                                     const std::string& domain, bool requested);
