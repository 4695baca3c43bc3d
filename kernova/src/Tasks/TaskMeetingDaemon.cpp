#include "Tasks/TaskMeetingDaemon.h"

#include "MeetingManager.h"
#include "Plenova/ConvertLoginCallback.h"
#include "Tasks/TaskEnterMeeting.h"
#include "Tasks/TaskExitMeeting.h"
#include "Tasks/TaskLoginMeeting.h"
#include "Tasks/TaskResults.h"
#include "Tasks/ZTimerManager.h"
#include "UniversalPlatform.h"

namespace {

class ReloginMeetingResult final : public CVT::OnResult {
public:
    void onSuccess() override {
        delete this;
        TaskMeetingDaemon::instance().onReloginMeetingSuccess();
    }
    void onFailure(int code, const std::string& text) override {
        delete this;
        TaskMeetingDaemon::instance().onReloginMeetingFailure(code, text);
    }
};

}  // namespace

TaskMeetingDaemon& TaskMeetingDaemon::instance() {
    static TaskMeetingDaemon daemon;
    return daemon;
}

TaskMeetingDaemon::TaskMeetingDaemon() {
    setAutoDelete(false);
    UniversalPlatform& platform = UniversalPlatform::instance();
    moveToThread(&platform);
    connect(&ConvertLoginCallback::instance(), &ConvertLoginCallback::s_systemDropped, this,
            &TaskMeetingDaemon::slot_NBSDKOffline);
    connect(&platform, &UniversalPlatform::connectStatusChanged, this,
            &TaskMeetingDaemon::onClientConnectStatus);
}

bool TaskMeetingDaemon::onPlatform(std::function<void()> fn) {
    UniversalPlatform& platform = UniversalPlatform::instance();
    if (platform.onPlatformThread())
        return true;
    platform.postTask(fn);
    return false;
}

void TaskMeetingDaemon::start() {
    if (!onPlatform([this] { start(); }))
        return;
    setState(Running);
    m_reloginCount = 0;
}

void TaskMeetingDaemon::stop() {
    UniversalPlatform& platform = UniversalPlatform::instance();
    // Stopped at once for the caller, whichever thread it is on.
    auto body = [this] {
        ZTimerManager::instance().removeTimer(m_offlineTimerId);
        ZTimerManager::instance().removeTimer(m_reloginTimerId);
        m_offlineTimerId = 0;
        m_reloginTimerId = 0;
        finish();
    };
    if (platform.onPlatformThread() || !platform.executeTask(body))
        body();
}

bool TaskMeetingDaemon::watching() {
    if (state() != Running)
        return false;
    if (TaskEnterMeeting::instance().state() == Running) {
        KLOG(2, "it is entering meeting task");
        return false;
    }
    if (TaskExitMeeting::instance().state() == Running) {
        KLOG(2, "it is exiting meeting ");
        return false;
    }
    if (!MeetingManager::instance().isAtMeeting()) {
        KLOG(2, "it not at meeting");
        return false;
    }
    return true;
}

void TaskMeetingDaemon::slot_NBSDKOffline() {
    if (!watching())
        return;
    m_reloginTimerId = ZTimerManager::instance().addSingleTimer(kReloginMs, this);
}

void TaskMeetingDaemon::onClientConnectStatus(bool connected) {
    if (!watching())
        return;
    if (!connected) {
        if (m_offlineTimerId <= 0)
            m_offlineTimerId = ZTimerManager::instance().addSingleTimer(kOfflineMs, this);
        return;
    }
    if (m_offlineTimerId > 0) {
        ZTimerManager::instance().removeTimer(m_offlineTimerId);
        m_offlineTimerId = 0;
        reloginMeeting();
    }
}

void TaskMeetingDaemon::timeout(int timerId) {
    if (timerId == 0)
        return;
    if (timerId == m_reloginTimerId) {
        m_reloginTimerId = 0;
        reloginMeeting();
    } else if (timerId == m_offlineTimerId) {
        KLOG(2, "client offline timeout");
        m_offlineTimerId = 0;
        MeetingManager::instance().onClientOfflineTimeout();
    }
}

void TaskMeetingDaemon::reloginMeeting() {
    if (state() != Running) {
        KLOG(1, "task is not running");
        return;
    }
    if (m_offlineTimerId > 0) {
        KLOG(2, "client is offline");
        return;
    }
    if (m_reloginCount < kMaxRelogins) {
        ++m_reloginCount;
        KLOG(1, "try to login meeting " << m_reloginCount << " times");
        TaskLoginMeeting::instance().start(new ReloginMeetingResult());
        return;
    }
    KLOG(2, "login meeting failure so many times(" << m_reloginCount << ")");
    m_reloginCount = 0;
    MeetingManager& meeting = MeetingManager::instance();
    meeting.resetMeetingState();
    if (IMeetingListener* l = meeting.listener())
        l->onExitMeeting(meeting.getMeetingID(), 2);
}

void TaskMeetingDaemon::onReloginMeetingFailure(int code, const std::string& text) {
    if (!onPlatform([=, this] { onReloginMeetingFailure(code, text); }))
        return;
    KLOG(2, code << "," << text);
    m_reloginTimerId = ZTimerManager::instance().addSingleTimer(kReloginMs, this);
}

void TaskMeetingDaemon::onReloginMeetingSuccess() {
    if (!onPlatform([this] { onReloginMeetingSuccess(); }))
        return;
    KLOG(1, "relogin meeting success(" << m_reloginCount << ")");
    m_reloginCount = 0;
    if (IMeetingListener* l = MeetingManager::instance().listener())
        l->onReloginSuccess();
}
