/*
 * Sends a status change for one meeting, looking the meeting up first when none was given. With an
 * id, run goes straight to changeStatus; without one, QueryStatusResult picks a meeting from the
 * account's statuses and then calls changeStatus itself. Both result objects are members of the
 * task, so it must not finish while a call that holds one of them is outstanding.
 */
#include "Tasks/TaskSyncMeetingStatus.h"

#include <gloox/jid.h>

#include "MemberStatusManager.h"
#include "Tasks/TaskResults.h"
#include "UniversalPlatform.h"

TaskSyncMeetingStatus::TaskSyncMeetingStatus(const std::string& idMeeting, CVT::OnResult* result)
    : m_idMeeting(idMeeting), m_result(result) {}

void TaskSyncMeetingStatus::run() {
    if (!m_idMeeting.empty())
        MemberStatusManager::instance().changeStatus(m_idMeeting, &m_changeResult, 1, false);
    else
        MemberStatusManager::instance().queryStatus(UniversalPlatform::instance().account(), &m_queryResult);
}

void TaskSyncMeetingStatus::abort(int code) { failWith(code, textOf(code)); }

void TaskSyncMeetingStatus::QueryStatusResult::onSuccess(
    const std::map<std::string, CVT::MemberStatus>& statuses) {
    // The entry of the own account: its bare JID, compared exactly.
    const std::string own = gloox::JID(UniversalPlatform::instance().account()).bare();
    for (const auto& entry : statuses) {
        // Keys are reduced to the bare JID before the comparison, so an entry "a@b/c" matches the
        // own account "a@b".
        if (gloox::JID(entry.first).bare() != own)
            continue;
        // An own entry without records leaves nothing to clear. Like a missing entry, it counts as
        // success.
        if (entry.second.records.empty())
            break;
        MemberStatusManager::instance().changeStatus(entry.second.records.front().idMeeting,
                                                     &m_task->m_changeResult, 1, false);
        // ChangeStatusResult ends the task from here on; falling through to succeed would finish
        // it while the change still points to its result object.
        return;
    }
    m_task->succeed();
}

void TaskSyncMeetingStatus::QueryStatusResult::onFailure(int code, const std::string& text) {
    KLOG(0, code << "," << text);
    m_task->failWith(code, text);
}

void TaskSyncMeetingStatus::ChangeStatusResult::onSuccess() { m_task->succeed(); }

void TaskSyncMeetingStatus::ChangeStatusResult::onFailure(int code, const std::string& text) {
    KLOG(0, code << "," << text);
    m_task->failWith(code, text);
}

void TaskSyncMeetingStatus::succeed() { finishWithSuccess(*this, m_result); }

void TaskSyncMeetingStatus::failWith(int code, const std::string& text) {
    finishWithFailure(*this, m_result, code, text);
}
