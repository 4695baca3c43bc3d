#include "Tasks/TaskSearchMeetingRecord.h"

#include "kernova_data/DataManager.h"
#include "kernova_data/TableMeetingRecord.h"
#include "ErrorCodeText.h"

TaskSearchMeetingRecord::TaskSearchMeetingRecord(const std::string& keyword, int status, int offset,
                                                 int count,
                                                 IMeetingRecordManager::OnSearchMeetingRecordResult* result)
    : m_keyword(keyword), m_status(status), m_offset(offset), m_count(count), m_result(result) {}

void TaskSearchMeetingRecord::run() {
    auto* result = m_result;
    m_result = nullptr;
    if (result) {
        auto list = DataManager::instance().makeTableMeetingRecord()->searchRecord(m_keyword, m_status,
                                                                                   m_offset, m_count);
        if (list)
            result->onSuccess(m_keyword, *list);
        else
            result->onFailure(1, ErrorCodeText::instance().getText(1));
    }
    finish();
}

void TaskSearchMeetingRecord::abort(int code) {
    if (m_result)
        m_result->onFailure(code, ErrorCodeText::instance().getText(code));
    m_result = nullptr;
    finish();
}
