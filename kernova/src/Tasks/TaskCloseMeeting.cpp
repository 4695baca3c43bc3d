#include "Tasks/TaskCloseMeeting.h"

#include "kernova_data/KernovaLog.h"
#include "MeetingManager.h"
#include "Packets/StanzaCloseMeeting.h"
#include "Tasks/TaskExitMeeting.h"
#include "Tasks/TaskResults.h"

TaskCloseMeeting::TaskCloseMeeting(const std::string& idMeeting, int reason, CVT::OnResult* result)
    : m_idMeeting(idMeeting), m_result(result) {
    makeIq(gloox::IQ::Set, "meeting");
    m_iq->addExtension(new StanzaCloseMeeting(idMeeting, reason));
}

void TaskCloseMeeting::run() {
    if (m_idMeeting == MeetingManager::instance().getMeetingID()) {
        TaskExitMeeting::instance().start(m_idMeeting, &m_exitResult);
        return;
    }
    KLOG(2, "idMeeting = " << m_idMeeting << ",close not current meeting");
    TaskSendIQ::run();
}

void TaskCloseMeeting::ExitMeetingResult::onFailure(int code, const std::string& text) {
    KLOG(2, code << "," << text);
    m_task->TaskSendIQ::run();
}

void TaskCloseMeeting::onFailure(int code, const std::string& text) { reportFailure(m_result, code, text); }

void TaskCloseMeeting::onResponse(const gloox::IQ& reply) { reportResultIq(reply, 4, m_result); }
