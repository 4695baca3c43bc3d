// The meeting service over the meeting core start-up gave the client core (IMeetingCore): the
// sign-in with the connection's token, the core's managers and the listener set, made at the first
// sign-in and kept until this goes (after the core was uninitialised). UI thread.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "Logic/MeetingListeners.h"
#include "Services/MeetingService.h"

class CNimbrelPCClient;

class CCoreMeetingService : public IMeetingService {
public:
    explicit CCoreMeetingService(CNimbrelPCClient& core);
    ~CCoreMeetingService() override;
    CCoreMeetingService(const CCoreMeetingService&) = delete;
    CCoreMeetingService& operator=(const CCoreMeetingService&) = delete;

    // The windows the listeners open and close (the program's factory; null: none).
    void SetWindows(ClientWindows* windows) { m_windows.store(windows); }
    // The listener set, made on the first call; null without a meeting core.
    CMeetingListeners* GetInstance();

    void Login(const std::string& displayName) override;
    IMeetingManager* MeetingManager() override;
    IMemberManager* MemberManager() override;
    IVideoManager* VideoManager() override;
    IAudioManager* AudioManager() override;
    IMeetingRecordManager* MeetingRecordManager() override;
    IDocDemoManager* DocDemoManager() override;
    IScreenShareManager* ScreenShareManager() override;
    IMediaManager* MediaManager() override;
    IVideoCallManager* VideoCallManager() override;
    void SetMemberPanel(IMeetingMemberPanel* panel) override;
    void SetAudioPanel(IMeetingMemberPanel* panel) override;
    void SetMediaPlayerPanel(IMediaPlayerPanel* panel) override;
    void SetScreenShareDisplay(IScreenShareDisplay* display) override;
    void SetDocDemoPanel(IDocDemoPanel* panel) override;
    void AttachDocDemo(const std::shared_ptr<IDocDemoHandler>& demo) override;
    void SetPresenter(bool presenter) override;
    bool IsPresenter() override;
    void NotifyMediaOpened(long lengthMs, int width, int height) override;

private:
    IMeetingCoreManagers* Managers() const;

    CNimbrelPCClient& m_core;
    std::atomic<ClientWindows*> m_windows{nullptr};
    std::unique_ptr<CMeetingListeners> m_listeners;
};
