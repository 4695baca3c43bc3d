#include "Tasks/TaskExitMeeting.h"

#include "MeetingManager.h"
#include "MemberStatusManager.h"
#include "Tasks/TaskMeetingDaemon.h"
#include "Tasks/TaskResults.h"
#include "Tasks/ZTaskManager.h"
#include "UniversalPlatform.h"

std::mutex TaskExitMeeting::s_enderMutex;
TaskExitMeeting::LiveEnder TaskExitMeeting::s_liveEnder;

TaskExitMeeting& TaskExitMeeting::instance() {
    static TaskExitMeeting task;
    return task;
}

TaskExitMeeting::TaskExitMeeting() {
    setAutoDelete(false);
    moveToThread(&UniversalPlatform::instance());
}

void TaskExitMeeting::setLiveEnder(LiveEnder ender) {
    std::lock_guard<std::mutex> lock(s_enderMutex);
    s_liveEnder = std::move(ender);
}

void TaskExitMeeting::start(const std::string& idMeeting, CVT::OnResult* result) {
    KERNOVA_REFUSE_WHILE_RUNNING(result);
    TaskMeetingDaemon::instance().stop();
    m_idMeeting = idMeeting;
    m_result = result;
    ZTaskManager::instance().addTask(this, 0);
}

void TaskExitMeeting::run() {
    if (!MeetingManager::instance().isAtMeeting()) {
        KLOG(2, "it is not at meeting");
        onSuccess();
        return;
    }
    if (!checkEndLive())
        clearServerStatus();
}

void TaskExitMeeting::abort(int code) { finishWithFailure(*this, m_result, code, textOf(code)); }

bool TaskExitMeeting::checkEndLive() {
    LiveEnder ender;
    {
        std::lock_guard<std::mutex> lock(s_enderMutex);
        ender = s_liveEnder;
    }
    return ender && ender(m_idMeeting, &m_endLiveResult);
}

void TaskExitMeeting::endLiveFailed(int code, const std::string& text) {
    KLOG(3, code << "," << text);
    clearServerStatus();
}

void TaskExitMeeting::clearServerStatus() {
    MemberStatusManager::instance().changeStatus(m_idMeeting, &m_clearResult, 1, false);
}

void TaskExitMeeting::clearFailed(int code, const std::string& text) {
    KLOG(3, code << "," << text);
    logout();
}

void TaskExitMeeting::logout() { MeetingManager::instance().logoutMeeting(&m_logoutResult); }

void TaskExitMeeting::logoutFailed(int code, const std::string& text) {
    KLOG(3, code << "," << text);
    finishWithFailure(*this, m_result, code, text);
}

void TaskExitMeeting::onSuccess() {
    KLOG(0, "exit meeting completely");
    finishWithSuccess(*this, m_result);
}
