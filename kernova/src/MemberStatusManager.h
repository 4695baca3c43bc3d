// Users' meeting status on the meeting service (getMemberStatusManager); stateless, any thread.
#pragma once

#include "kernova/IMemberStatusManager.h"

// Thin front to the status tasks: the single-user query goes through the list form, so a change to
// the list form affects both.
class MemberStatusManager : public IMemberStatusManager {
public:
    static MemberStatusManager& instance();

    void queryStatus(const std::vector<std::string>& idMembers, OnQueryMemberStatusResult* result) override;
    void queryStatus(const std::string& idMember, OnQueryMemberStatusResult* result) override;
    void changeStatus(const std::string& idMeeting, CVT::OnResult* result, int status, bool role) override;

private:
    // Private, so callers obtain the object through instance().
    MemberStatusManager() = default;
};
