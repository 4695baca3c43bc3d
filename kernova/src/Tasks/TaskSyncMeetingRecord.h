// Brings the user's meeting records up to date from the stored anchor. Each reply is stored (rows
// and anchor in one transaction) before the next page is asked for; "synAlert" queues the next
// request, which carries the anchor just stored. The result gets every record of all pages.
#pragma once

#include <memory>
#include <vector>

#include "Tasks/SyncResults.h"
#include "Tasks/TaskSendIQ.h"

class TaskSyncMeetingRecord : public TaskSendIQ {
public:
    using RecordList = std::vector<CVT::MeetingRecord>;

    explicit TaskSyncMeetingRecord(OnSyncMeetingRecordResult* result,
                                   std::shared_ptr<RecordList> held = std::shared_ptr<RecordList>());

protected:
    void onFailure(int code, const std::string& text) override;
    void onResponse(const gloox::IQ& reply) override;

private:
    OnSyncMeetingRecordResult* m_result;
    std::shared_ptr<RecordList> m_records;
};
