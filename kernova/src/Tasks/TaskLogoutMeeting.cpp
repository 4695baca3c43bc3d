#include "Tasks/TaskLogoutMeeting.h"

#include "MeetingManager.h"
#include "Plenova/ConvertLoginCallback.h"
#include "Tasks/TaskResults.h"
#include "Tasks/ZTaskManager.h"
#include "Tasks/ZTimerManager.h"
#include "UniversalPlatform.h"
#include "bridgeon/Bridgeon.h"

TaskLogoutMeeting& TaskLogoutMeeting::instance() {
    static TaskLogoutMeeting task;
    return task;
}

TaskLogoutMeeting::TaskLogoutMeeting() {
    setAutoDelete(false);
    moveToThread(&UniversalPlatform::instance());
}

void TaskLogoutMeeting::start(const std::string& idMeeting, CVT::OnResult* result) {
    KERNOVA_REFUSE_WHILE_RUNNING(result);
    m_idMeeting = idMeeting;
    m_result = result;
    m_timerId = 0;
    ZTaskManager::instance().addTask(this, 0);
}

void TaskLogoutMeeting::run() {
    getAudioInterface().closeMic(getMemberInterface().getMyTermId());
    getVideoInterface().CloseLocVideo();
    if (getLoginInterface().getState() == 0) {
        done();
        return;
    }
    // The state change and the timer both arrive on the platform thread.
    UniversalPlatform::instance().executeTask([this] {
        if (!m_connection)
            m_connection =
                connect(&ConvertLoginCallback::instance(), &ConvertLoginCallback::s_loginStateChange, this,
                        &TaskLogoutMeeting::slot_loginStateChange);
        m_timerId = ZTimerManager::instance().addSingleTimer(kResponseMs, this);
    });
    getLoginInterface().logout();
}

void TaskLogoutMeeting::abort(int code) { finishWithFailure(*this, m_result, code, textOf(code)); }

void TaskLogoutMeeting::slot_loginStateChange() {
    if (state() != Running) {
        KLOG(2, "task is not running");
        return;
    }
    if (getLoginInterface().getState() != 0)
        return;
    ZTimerManager::instance().removeTimer(m_timerId);
    m_timerId = 0;
    disconnect(m_connection);
    m_connection = QMetaObject::Connection();
    done();
}

void TaskLogoutMeeting::timeout(int timerId) {
    if (timerId == 0 || timerId != m_timerId)
        return;
    KLOG(2, "logout response timeout");
    m_timerId = 0;
    if (getLoginInterface().getState() != 0) {
        finishWithFailure(*this, m_result, 3, textOf(3));
        return;
    }
    disconnect(m_connection);
    m_connection = QMetaObject::Connection();
    done();
}

void TaskLogoutMeeting::done() {
    MeetingManager::instance().resetMeetingState();
    finishWithSuccess(*this, m_result);
}
