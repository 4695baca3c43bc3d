// The meeting core's managers as the listener set and the meeting service reach them: Kernova's own,
// through the getters of its loaded library. Any thread.
#pragma once

#include "Logic/MeetingListeners.h"

// Puts a loaded module behind IMeetingCoreManagers, so callers register listeners and fetch
// managers without knowing the library. The adapter's only state is a reference to the module, for
// which this forward declaration is enough.
struct stKernovaModule;

class CKernovaManagers : public IMeetingCoreManagers {
public:
    explicit CKernovaManagers(const stKernovaModule& module) : m_module(module) {}

    // The overload is chosen by the pointer's static type, so clearing a listener needs a typed
    // null; a bare nullptr is ambiguous.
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
    // Replaces the interface's default, which answers null.
    IVideoCallManager* VideoCall() override;

private:
    // Not owned: the module must outlive this object.
    const stKernovaModule& m_module;
};
