// A page of meeting records: the first page (offset 0 or less) after a sync with the service,
// later pages from Kernova.db alone. A failed sync still serves the stored page when it has rows.
#pragma once

#include <string>

#include "Tasks/SyncResults.h"
#include "Tasks/ZTask.h"
#include "kernova/IMeetingRecordManager.h"

class TaskGetMeetingRecord : public ZTask {
public:
    TaskGetMeetingRecord(int status, int offset, int count,
                         IMeetingRecordManager::OnGetMeetingRecordResult* result);
    void run() override;
    void abort(int code) override;

private:
    class SyncMeetingRecordResult : public OnSyncMeetingRecordResult {
    public:
        explicit SyncMeetingRecordResult(TaskGetMeetingRecord* task) : m_task(task) {}
        void onSuccess(const std::shared_ptr<std::vector<CVT::MeetingRecord>>& records) override;
        void onFailure(int code, const std::string& text) override;

    private:
        TaskGetMeetingRecord* m_task;
    };

    // Serves the stored page; after a failed sync an empty page reports the sync's failure.
    void load(bool syncFailed, int code, const std::string& text);

    int m_status, m_offset, m_count;
    IMeetingRecordManager::OnGetMeetingRecordResult* m_result;
    SyncMeetingRecordResult m_syncResult{this};
};
