// A page of a meeting's members: the first page (offset 0 or less) after a member sync with the
// service, later pages from Kernova.db alone. A failed sync still serves the stored page when it
// has rows.
#pragma once

#include <string>

#include "Tasks/SyncResults.h"
#include "Tasks/ZTask.h"
#include "kernova/IMeetingRecordManager.h"

class TaskGetMeetingMember : public ZTask {
public:
    TaskGetMeetingMember(const std::string& idMeeting, int offset, int count,
                         IMeetingRecordManager::OnGetMeetingMemberResult* result);
    void run() override;
    void abort(int code) override;

private:
    class SyncMeetingMemberResult : public OnSyncMeetingMemberResult {
    public:
        explicit SyncMeetingMemberResult(TaskGetMeetingMember* task) : m_task(task) {}
        void onSuccess(const std::string& idMeeting, const std::vector<CVT::MeetingMember>& members) override;
        void onFailure(int code, const std::string& text) override;

    private:
        TaskGetMeetingMember* m_task;
    };

    void load(bool syncFailed, int code, const std::string& text);

    std::string m_idMeeting;
    int m_offset, m_count;
    IMeetingRecordManager::OnGetMeetingMemberResult* m_result;
    SyncMeetingMemberResult m_syncResult{this};
};
