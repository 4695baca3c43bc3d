/*
 * Requests a meeting's members one page per task: the reply is stored, then either a new task is
 * queued for the next page or the members go to the member cache and the result. The same result
 * object travels along the chain, and the task that gets the last page or fails reports to it.
 */
#include "Tasks/TaskSyncMeetingMember.h"

#include "MemberManager.h"
#include "Packets/Namespaces.h"
#include "Packets/StanzaSyncMeetingMember.h"
#include "Tasks/ZTaskManager.h"

TaskSyncMeetingMember::TaskSyncMeetingMember(const std::string& meetId, OnSyncMeetingMemberResult* result)
    : m_meetId(meetId), m_result(result) {
    makeIq(gloox::IQ::Get, "meeting");
    m_iq->addExtension(new StanzaSyncMeetingMember(meetId));
}

void TaskSyncMeetingMember::onFailure(int code, const std::string& text) {
    if (m_result)
        m_result->onFailure(code, text);
}

void TaskSyncMeetingMember::onResponse(const gloox::IQ& reply) {
    const auto* sync = dynamic_cast<const StanzaSyncMeetingMember*>(reply.findExtension(kExtMeeting));
    if (!sync) {
        fail(4);
        return;
    }
    // The reply's meeting is the one written, cached and reported, as the service names it.
    if (!sync->apply()) {
        fail(1);
        return;
    }
    if (sync->hasMore()) {
        // Taking the report here keeps this task silent, since its successor now holds m_result
        // and would otherwise be the second to call it.
        takeReport();
        ZTaskManager::instance().addTask(new TaskSyncMeetingMember(sync->meetId(), m_result), 0);
        return;
    }
    MemberManager::instance().syncCacheMember(sync->meetId(), sync->members());
    if (takeReport() && m_result)
        m_result->onSuccess(sync->meetId(), sync->members());
}
