// Receives the SDK's video events on the SDK thread and reports them on the platform thread to the
// video listener, with terminal ids turned into member ids; picture notices only for subscribed
// cameras. Registered with the SDK's video interface when the SDK starts.
#pragma once

#include "bridgeon/IVideoCallback.h"
#include "kernova/IVideoListener.h"

class ConvertVideoCallback : public IVideoCallback {
public:
    static ConvertVideoCallback& instance();

    // Platform thread (or before it runs).
    void setListener(IVideoListener* listener) { m_listener = listener; }

    void onStartVideoWall(bool start, short idOperator) override;
    void notifyOpenVideo(short idOperator) override;
    void memberVideoData(const Bridgeon::UsrCamID& camera, unsigned long long value) override;
    void onWatchVideosPaused() override;
    void onUpdateVideoLayout(Bridgeon::VIDEOLAYOUTMODE layout) override;
    void onMainVideoChange(const Bridgeon::UsrCamID& camera) override;
    void onMainVideoShowModeChange(Bridgeon::MAIN_VIDEO_SHOW_MODE) override {}
    void openDeviceResult(const ZString& sid, bool ok) override;
    void onGetVideoSetting(const Bridgeon::VideoSetting&, short) override {}
    void onCameraNumberChange(short idTerminal) override;
    void onDefaultCameraChange(short idTerminal, short camera) override;
    void onRefuseOpenVideo(short idTerminal) override;
    void onNeedDownVDefinition(Bridgeon::CLOSEHD_REASON) override {}
    void onAutoDownVDefinition(Bridgeon::CLOSEHD_REASON) override {}
    void onSetVideoPolling(bool start, int interval, short idOperator) override;
    void onUpdateVideoWall(const ZArray<Bridgeon::UsrCamID>& cameras, short idOperator) override;
    void onSpeedStatic(const Bridgeon::VideoStreamStatic&) override {}
    void onUpdateIPCameraState(const char*, Bridgeon::IPCamera_STATE) override {}

private:
    ConvertVideoCallback() = default;

    IVideoListener* m_listener = nullptr;
};
