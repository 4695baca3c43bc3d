// The meeting core's managers as the listener set and the meeting service reach them: Kernova's own
// (its getters). Any thread.
#pragma once

#include "Logic/MeetingListeners.h"

class CKernovaManagers : public IMeetingCoreManagers {
public:
    void SetListener(IMeetingListener* listener) override;
    void SetListener(IVideoCallListener* listener) override;
    void SetListener(IMemberListener* listener) override;
    void SetListener(IVideoListener* listener) override;
    void SetListener(IAudioListener* listener) override;
    void SetListener(ILiveListener* listener) override;
    void SetListener(IMeetingRecordListener* listener) override;
    void SetListener(ITransparentListener* listener) override;
    void SetListener(IDocDemoManagerListener* listener) override;
    void SetListener(IScreenShareListener* listener) override;
    void SetListener(IMediaListener* listener) override;

    IMeetingManager* Meeting() override;
    IMemberManager* Member() override;
    IVideoManager* Video() override;
    IAudioManager* Audio() override;
    IMeetingRecordManager* MeetingRecord() override;
    IDocDemoManager* DocDemo() override;
    IScreenShareManager* ScreenShare() override;
    IMediaManager* Media() override;
    IVideoCallManager* VideoCall() override;
};
