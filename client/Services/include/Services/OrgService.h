// The organisation and its members as the windows show them: names and avatars of members and
// the member counts of departments. UI thread.
#pragma once

#include <string>

struct stMemberSummary;

class IOrgService {
public:
    virtual ~IOrgService() = default;
    // The name the member carries in the organisation (profile id in decimal), "" when none.
    virtual std::string OrgDisplayName(const std::string& profileId) = 0;
    // The display name of a member (profile id, or the user part of its JID).
    virtual std::string MemberName(const std::string& key) = 0;
    // The skin's image attribute of the member's avatar (faded while the member is not available).
    virtual std::string MemberAvatarAttr(const stMemberSummary& member, bool faded) = 0;
    // The member count a department row shows (department id in decimal; negative: none given).
    virtual void SetDeptMemberCount(const std::string& deptId, int count) = 0;
};
