#include "Tasks/TaskGetMeetingRecord.h"

#include "kernova_data/DataManager.h"
#include "kernova_data/TableMeetingRecord.h"
#include "kernova_data/KernovaLog.h"
#include "Tasks/TaskResults.h"
#include "MeetingRecordManager.h"

TaskGetMeetingRecord::TaskGetMeetingRecord(int status, int offset, int count,
                                           IMeetingRecordManager::OnGetMeetingRecordResult* result)
    : m_status(status), m_offset(offset), m_count(count), m_result(result) {}

void TaskGetMeetingRecord::run() {
    if (m_offset <= 0) {
        MeetingRecordManager::instance().syncMeetingRecord(&m_syncResult);
        return;
    }
    load(false, 0, std::string());
}

void TaskGetMeetingRecord::abort(int code) {
    reportFailure(m_result, code);
    finish();
}

void TaskGetMeetingRecord::load(bool syncFailed, int code, const std::string& text) {
    std::vector<CVT::MeetingRecord> page;
    DataManager::instance().makeTableMeetingRecord()->getRecord(m_status, m_offset, m_count, page);
    KLOG(0, "status = " << m_status << ",offset = " << m_offset << ",count = " << m_count
                        << ",records.size = " << page.size());
    reportPage(m_result, syncFailed, code, text, page);
    finish();
}

void TaskGetMeetingRecord::SyncMeetingRecordResult::onSuccess(
    const std::shared_ptr<std::vector<CVT::MeetingRecord>>&) {
    m_task->load(false, 0, std::string());
}

void TaskGetMeetingRecord::SyncMeetingRecordResult::onFailure(int code, const std::string& text) {
    KLOG(2, code << "," << text);
    m_task->load(true, code, text);
}
