// Requests and answers of the organisation service beyond the stored records: what the profile,
// organisation and settings windows hand to the organisation service client, and what it posts back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Records/OrgRecords.h"

// The text of a change record's field that the user left as it was.
inline constexpr char kInfoNotChange[] = "info_not_change";

// The user's own profile fields as changed in the profile window.
struct stModifyMemberDtlInfo {
    std::string name = kInfoNotChange;
    std::string avatar = kInfoNotChange;
    std::string sex = kInfoNotChange;
    std::string tel = kInfoNotChange;
    std::string birthday = kInfoNotChange;
    std::string address = kInfoNotChange;
    std::string email = kInfoNotChange;
    std::string hometown = kInfoNotChange;
    std::string school = kInfoNotChange;
};

// One changed organisation membership of the user.
struct stModifyMemberOrgInfo {
    std::string memberId;
    std::string telOffice = kInfoNotChange;
    std::string email = kInfoNotChange;
    std::string answerNumber = kInfoNotChange;
};

struct stModifyInfo {
    std::shared_ptr<stModifyMemberDtlInfo> detail;
    std::vector<std::shared_ptr<stModifyMemberOrgInfo>> orgs;
};

// The profile completion window's six texts.
struct stPersImproveInfo {
    std::string name;
    std::string sex;
    std::string birthday;
    std::string address;
    std::string hometown;
    std::string school;
};

// The user's standing in the organisations.
struct stLoginStatusInfo {
    std::string profileId;
    std::string adminOrg;
    int loginStatus = 0;
    int adminCount = 0;
    int applyCount = 0;
    int joinCount = 0;
};

// One of the user's own join applications.
struct stMemberApplyInfo {
    std::string applyId;
    std::string orgId;
    int joinStatus = -1;
};

// A request to create an organisation.
struct stOrgCreatInfo {
    std::string name;
    std::string abbrName;
    int type = OrgType::Company;
    std::string contact;
    std::string email;
    std::string industry;
};

// A request to join an organisation; an empty key code asks to be admitted.
struct stOrgApplyInfo {
    std::string orgId;
    std::string profileId;
    std::string userName;
    std::string name;
    std::string keyCode;
};
