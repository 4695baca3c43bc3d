/*
 * Asks the host by message to dial the user's telephone, then waits. The host's answer, a failed
 * request, the timer or an abort ends the wait, and all of them go through end, which drops the
 * timer and reports. The task listens for transparent messages from construction to destruction,
 * so its handler has to sort out those meant for others.
 */
#include "Tasks/TaskSwitchToTelephone.h"

#include "HandlerTransparentIQ.h"
#include "MeetingManager.h"
#include "MemberManager.h"
#include "Tasks/TaskResults.h"
#include "Tasks/ZTimerManager.h"
#include "UniversalPlatform.h"
#include "VideoCallManager.h"

TaskSwitchToTelephone::TaskSwitchToTelephone(const std::string& ownJid, CVT::OnResult* result)
    : m_jid(ownJid), m_result(result) {
    moveToThread(&UniversalPlatform::instance());
    HandlerTransparentIQ::instance().addListener(this);
}

// Timer and listener registrations hold a pointer to this object and must go with it, also when it
// is deleted without passing through end.
TaskSwitchToTelephone::~TaskSwitchToTelephone() {
    ZTimerManager::instance().removeTimer(m_timerId);
    HandlerTransparentIQ::instance().removeListener(this);
}

void TaskSwitchToTelephone::run() {
    const std::string host = MemberManager::instance().getHost();
    // The host has nobody to ask, so the task ends with 33 before a timer or a request exists.
    if (host == m_jid) {
        end(33, textOf(33));
        return;
    }
    // This block has to be done before the request below, which reads m_idMeeting; onHostResponse
    // compares the answer with the same id.
    UniversalPlatform::instance().executeTask([this] {
        m_idMeeting = MeetingManager::instance().getMeetingID();
        m_timerId = ZTimerManager::instance().addSingleTimer(kAnswerMs, this);
    });
    VideoCallManager::instance().sendSwitchToTelephoneRequest(host, m_idMeeting, m_jid,
                                                              new SendRequestResult(this));
}

void TaskSwitchToTelephone::abort(int code) { end(code, textOf(code)); }

// Code 0 is success and its text is dropped. The host's error code arrives here unchanged, so a
// host answering 0 gives a success and a value such as 5 a failure with code 5.
void TaskSwitchToTelephone::end(int code, const std::string& text) {
    ZTimerManager::instance().removeTimer(m_timerId);
    m_timerId = 0;
    if (code == 0)
        finishWithSuccess(*this, m_result);
    else
        finishWithFailure(*this, m_result, code, text);
}

void TaskSwitchToTelephone::SendRequestResult::onFailure(int code, const std::string& text) {
    KLOG(2, code << "," << text);
    // The task lives on the platform thread; a request that fails on the task thread reaches it there.
    UniversalPlatform::instance().postTask([task = m_task, code, text] {
        if (task)
            task->end(code, text);
    });
    delete this;
}

void TaskSwitchToTelephone::onTransparentMessage(std::string&, int code,
                                                 std::map<std::string, std::string>& params,
                                                 std::map<std::string, int>&) {
    // A task still queued has sent no request yet, so a 210 that arrives before Running cannot be
    // its answer.
    if (code != 210 || state() != Running)
        return;
    auto id = params.find("meeting_id");
    auto error = params.find("errorcode");
    auto text = params.find("errormsg");
    // An incomplete answer does not end the task; it goes on waiting until a complete one or the
    // timeout.
    if (id == params.end() || error == params.end() || text == params.end()) {
        KLOG(2, "code = " << code << ",missing parameter");
        return;
    }
    onHostResponse(id->second, VideoCallManager::readInt(error->second), text->second);
}

void TaskSwitchToTelephone::onHostResponse(const std::string& idMeeting, int errorCode,
                                           const std::string& errorText) {
    // An answer for another meeting likewise leaves the task waiting, with its timer untouched.
    if (idMeeting != m_idMeeting) {
        KLOG(2, "this is not same meeting " << idMeeting << "(" << m_idMeeting << ")");
        return;
    }
    end(errorCode, errorText);
}

void TaskSwitchToTelephone::timeout(int timerId) {
    // 0 means that no timer is set, so it must not match an m_timerId of 0.
    if (timerId == 0 || timerId != m_timerId)
        return;
    // The single timer has fired; clearing its id first leaves end no live timer to remove.
    m_timerId = 0;
    end(3, textOf(3));
}
