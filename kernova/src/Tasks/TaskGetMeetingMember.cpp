#include "Tasks/TaskGetMeetingMember.h"

#include "kernova_data/DataManager.h"
#include "kernova_data/TableMeetingMember.h"
#include "kernova_data/KernovaLog.h"
#include "Tasks/TaskResults.h"
#include "MeetingRecordManager.h"

TaskGetMeetingMember::TaskGetMeetingMember(const std::string& idMeeting, int offset, int count,
                                           IMeetingRecordManager::OnGetMeetingMemberResult* result)
    : m_idMeeting(idMeeting), m_offset(offset), m_count(count), m_result(result) {}

void TaskGetMeetingMember::run() {
    if (m_offset <= 0) {
        MeetingRecordManager::instance().syncMeetingMember(m_idMeeting, &m_syncResult);
        return;
    }
    load(false, 0, std::string());
}

void TaskGetMeetingMember::abort(int code) {
    reportFailure(m_result, code);
    finish();
}

void TaskGetMeetingMember::load(bool syncFailed, int code, const std::string& text) {
    CVT::MeetingMemberVector page;
    DataManager::instance().makeTableMeetingMember()->getRecord(m_idMeeting, m_offset, m_count, page);
    KLOG(0, "idMeeting = " << m_idMeeting << ",offset = " << m_offset << ",count = " << m_count
                           << ",members.size = " << page.size());
    reportPage(m_result, syncFailed, code, text, page, m_idMeeting);
    finish();
}

void TaskGetMeetingMember::SyncMeetingMemberResult::onSuccess(const std::string&,
                                                              const std::vector<CVT::MeetingMember>&) {
    m_task->load(false, 0, std::string());
}

void TaskGetMeetingMember::SyncMeetingMemberResult::onFailure(int code, const std::string& text) {
    KLOG(2, code << "," << text);
    m_task->load(true, code, text);
}
