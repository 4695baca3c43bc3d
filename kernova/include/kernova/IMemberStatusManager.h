// Users' meeting status on the meeting service (getMemberStatusManager): who takes part in which
// meetings, and announcing or clearing the own participation. Every operation queues a request.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "kernova/MeetingRecords.h"
#include "kernova/OnResult.h"

namespace CVT {
// One account's presence and the meetings the service holds it in.
struct MemberStatus {
    std::string jid;
    int pStatus = 0;
    std::vector<MeetingRecord> records;
};
}  // namespace CVT

class IMemberStatusManager {
public:
    class OnQueryMemberStatusResult {
    public:
        // Keyed by account id.
        virtual void onSuccess(const std::map<std::string, CVT::MemberStatus>& statuses) = 0;
        virtual void onFailure(int code, const std::string& text) = 0;

    protected:
        ~OnQueryMemberStatusResult() = default;
    };

    virtual void queryStatus(const std::vector<std::string>& idMembers,
                             OnQueryMemberStatusResult* result) = 0;
    virtual void queryStatus(const std::string& idMember, OnQueryMemberStatusResult* result) = 0;
    // status 0 announces the participation (role 1: as host), 1 clears it. A refusal because the
    // user is held in another meeting reports 12 with that meeting's id as the text.
    virtual void changeStatus(const std::string& idMeeting, CVT::OnResult* result, int status, bool role) = 0;

protected:
    ~IMemberStatusManager() = default;
};
