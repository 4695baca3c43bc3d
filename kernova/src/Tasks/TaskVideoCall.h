// Rings the members of a call: the invitation 201 to those reached by message, then the meeting's
// telephone invitations for the others (the host never dials itself). One task per call.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Tasks/SyncResults.h"
#include "Tasks/ZTask.h"
#include "kernova_records/MeetingRecords.h"
#include "kernova/OnResult.h"

// Holds the state of one call between run and the last callback. The two result objects point back
// to the task, so it may be deleted only when no service still holds one of them.
class TaskVideoCall : public ZTask {
public:
    TaskVideoCall(const CVT::MeetingInfo& info, const std::map<CVT::Account, int>& members, int context,
                  CVT::OnResult* result);
    void run() override;
    void abort(int code) override;
    // The last step: it needs m_telephones from run and m_meetingMembers from the member sync, and
    // it finishes the task, so it can run only once.
    void callTelephone();

private:
    class SendCallResult : public CVT::OnResult {
    public:
        explicit SendCallResult(TaskVideoCall* task) : m_task(task) {}
        void onSuccess() override;
        void onFailure(int code, const std::string& text) override;

    private:
        TaskVideoCall* m_task;
    };
    class GetMeetingMemberResult : public OnSyncMeetingMemberResult {
    public:
        explicit GetMeetingMemberResult(TaskVideoCall* task) : m_task(task) {}
        void onSuccess(const std::string& idMeeting, const std::vector<CVT::MeetingMember>& members) override;
        void onFailure(int code, const std::string& text) override;

    private:
        TaskVideoCall* m_task;
    };

    CVT::MeetingInfo m_info;
    std::map<CVT::Account, int> m_members;
    int m_context;
    CVT::OnResult* m_result;
    // Filled by run from m_members, together with m_telephones.
    std::map<std::string, int> m_recipients;
    // The key is a JID where the value is 0 and a telephone number where it is 3.
    std::map<std::string, int> m_telephones;
    SendCallResult m_sendResult{this};
    GetMeetingMemberResult m_memberResult{this};
    // Read from the member table after the sync; callTelephone finds the JID of a bare number
    // here.
    std::vector<CVT::MeetingMember> m_meetingMembers;
};
