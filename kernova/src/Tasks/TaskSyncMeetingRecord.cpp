/*
 * Fetches the meeting records one page per task, while a shared list grows along the chain and
 * reaches the result with the last page. Each task stores its page, adds the records to the list
 * and hands list and result to its successor. A failure on a later page reports only the error,
 * not the records gathered so far.
 */
#include "Tasks/TaskSyncMeetingRecord.h"

#include "kernova_data/KernovaLog.h"
#include "Packets/Namespaces.h"
#include "Packets/StanzaSyncMeetingRecord.h"
#include "Tasks/ZTaskManager.h"

TaskSyncMeetingRecord::TaskSyncMeetingRecord(OnSyncMeetingRecordResult* result,
                                             std::shared_ptr<RecordList> held)
    : m_result(result), m_records(std::move(held)) {
    makeIq(gloox::IQ::Get, "meeting");
    m_iq->addExtension(new StanzaSyncMeetingRecord());
}

void TaskSyncMeetingRecord::onFailure(int code, const std::string& text) {
    if (m_result)
        m_result->onFailure(code, text);
}

void TaskSyncMeetingRecord::onResponse(const gloox::IQ& reply) {
    const auto* sync = dynamic_cast<const StanzaSyncMeetingRecord*>(reply.findExtension(kExtMeeting));
    if (!sync) {
        fail(4);
        return;
    }
    if (!sync->apply()) {
        // Nothing of the page is taken as known, so the next sync asks for it again.
        fail(1);
        return;
    }
    // The first task takes over the reply's own list, or an empty one so that m_records is never
    // null below; later tasks append. Pages of 50, 50 and 7 records end as one list of 107.
    if (!m_records)
        m_records = sync->records() ? sync->records() : std::make_shared<RecordList>();
    else if (sync->records())
        m_records->insert(m_records->end(), sync->records()->begin(), sync->records()->end());
    if (sync->hasMore()) {
        KLOG(0, "continue");
        takeReport();  // the next page's task reports
        ZTaskManager::instance().addTask(new TaskSyncMeetingRecord(m_result, m_records), 0);
        return;
    }
    KLOG(0, "record.size = " << m_records->size());
    if (takeReport() && m_result)
        m_result->onSuccess(m_records);
}
