// Watches the meeting the user is in (one process-wide object on the platform thread): when the
// SDK's connection drops it logs the SDK in again, up to 6 attempts 3000 ms apart, then gives up
// and tells the listener; when the host's connection stays down for 300000 ms it leaves the
// meeting. The task state is its switch: Running while watching.
#pragma once

#include "Tasks/ZTask.h"
#include "Tasks/ZTimerListener.h"

class TaskMeetingDaemon : public ZTask, public ZTimerListener {
public:
    static constexpr int kReloginMs = 3000;
    static constexpr int kOfflineMs = 300000;
    static constexpr int kMaxRelogins = 6;

    static TaskMeetingDaemon& instance();

    void start();
    void stop();
    void run() override {}
    void timeout(int timerId) override;

    void slot_NBSDKOffline();
    void onClientConnectStatus(bool connected);
    void reloginMeeting();
    void onReloginMeetingSuccess();
    void onReloginMeetingFailure(int code, const std::string& text);

private:
    TaskMeetingDaemon();
    // Platform thread: whatever comes from elsewhere is posted there first.
    bool onPlatform(std::function<void()> fn);
    bool watching();

    int m_offlineTimerId = 0;
    int m_reloginTimerId = 0;
    int m_reloginCount = 0;
};
