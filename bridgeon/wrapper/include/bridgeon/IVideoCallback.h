// Video events, called on the SDK thread while registered (IVideo::setCallback). Records passed by
// reference live only during the call. An implementation may call the wrapper again (the call goes
// straight to the engine) but must not wait for another thread calling into the wrapper.
#pragma once

#include "bridgeon/VideoRecords.h"

class IVideoCallback {
public:
    // Never called: the engine's wall-start event is not passed on.
    virtual void onStartVideoWall(bool start, short termId) = 0;
    virtual void notifyOpenVideo(short operatorId) = 0;
    // Only for a valid camera (terminal id and camera number not 0).
    virtual void memberVideoData(const Bridgeon::UsrCamID& cam, unsigned long long value) = 0;
    virtual void onWatchVideosPaused() = 0;
    virtual void onUpdateVideoLayout(Bridgeon::VIDEOLAYOUTMODE layout) = 0;
    virtual void onMainVideoChange(const Bridgeon::UsrCamID& cam) = 0;
    virtual void onMainVideoShowModeChange(Bridgeon::MAIN_VIDEO_SHOW_MODE mode) = 0;
    virtual void openDeviceResult(const ZString& sid, bool ok) = 0;
    virtual void onGetVideoSetting(const Bridgeon::VideoSetting& setting, short termId) = 0;
    virtual void onCameraNumberChange(short termId) = 0;
    virtual void onDefaultCameraChange(short termId, short cameraId) = 0;
    virtual void onRefuseOpenVideo(short termId) = 0;
    virtual void onNeedDownVDefinition(Bridgeon::CLOSEHD_REASON reason) = 0;
    virtual void onAutoDownVDefinition(Bridgeon::CLOSEHD_REASON reason) = 0;
    virtual void onSetVideoPolling(bool on, int interval, short termId) = 0;
    // The cameras on the wall, in the engine's order.
    virtual void onUpdateVideoWall(const ZArray<Bridgeon::UsrCamID>& cams, short termId) = 0;
    virtual void onSpeedStatic(const Bridgeon::VideoStreamStatic& stat) = 0;
    // url: UTF-8, zero-terminated.
    virtual void onUpdateIPCameraState(const char* url, Bridgeon::IPCamera_STATE state) = 0;

protected:
    ~IVideoCallback() = default;
};
