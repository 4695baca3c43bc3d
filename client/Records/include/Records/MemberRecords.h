// Member records shared by the organisation service, the store and the searches. Each extends the
// one before; a field and the member_profile column it is stored in carry the same name.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Records/OrgRecords.h"
#include "Records/SyncFlag.h"

struct stMemberSummary {
    int64_t profileid = 0;
    std::string jid;
    std::string avatar;
    std::string name;
    int gender = 0;
    std::string mobile;
    std::string phoneticize;
    std::string type;
    std::string userdata;  // the pinyin initials
};

struct stMemberInfo : stMemberSummary {
    stMemberInfo() = default;
    // Copies the summary except its type.
    explicit stMemberInfo(const stMemberSummary& s) : stMemberSummary(s) { type.clear(); }

    std::string reserved1;  // not stored
    std::string actived;
    std::string improved;
    std::string eduId;
    std::string reserved2;  // not stored
};

struct stMemberDetailInfo : stMemberInfo {
    std::string email;
    std::string birthday;
    std::string tel;
    std::string address;
    std::string hometown;
    std::string school;
};

// A member with its memberships and department links.
struct stDetailMembers {
    std::shared_ptr<stMemberDetailInfo> member;
    std::vector<std::shared_ptr<stMemberOrg>> memberOrgs;
    std::vector<std::shared_ptr<stMemberDept>> memberDepts;
    std::string text;
};

// A friend: the member summary and the synchronisation flag.
struct stFriendInfo : stMemberSummary {
    int flag = SyncFlag::Plain;
};

// One department with its direct children, its member links, and the profiles and memberships of
// the linked members.
struct stAllMemSummaryDept {
    std::map<int64_t, std::shared_ptr<stMemberInfo>> members;
    std::vector<std::shared_ptr<stMemberDept>> memberDepts;
    std::vector<std::shared_ptr<stMemberOrg>> memberOrgs;
    std::shared_ptr<stDepartment> department;
    std::vector<std::shared_ptr<stDepartment>> children;
    bool clearChildren = false;
    bool clearMemberDepts = false;
};
