// Cameras, members' videos, the main video, the video wall and camera pictures
// (getVideoInterface). Any thread; calls run on the SDK thread while the caller waits. Before
// initialize or after uninit a call returns its default. Device ids are the engine's names of the
// local cameras; texts are UTF-8.
#pragma once

#include "bridgeon/IVideoCallback.h"
#include "bridgeon/VideoRecords.h"

class IVideo {
public:
    typedef ZMap<Bridgeon::UsrCamID, Bridgeon::VIDEO_SHOW_SIZE> SubscribeMap;

    virtual void setCallback(IVideoCallback* callback) = 0;
    virtual ZArray<ZString> getDevSIds() = 0;
    virtual ZString getDevNameBySId(const ZString& sid) = 0;
    virtual ZString getSIDByCameraID(short cameraId) = 0;
    virtual short getCameraIDBySID(const ZString& sid) = 0;
    // The id reaches the engine as 8-bit text (the same as UTF-8 for ASCII ids).
    virtual int getDevState(const ZString& sid) = 0;
    virtual void createAdvOption(const ZString& sid, void* parent) = 0;
    virtual void startLocalSetting() = 0;
    virtual void stopLocalSetting() = 0;
    virtual void setFPSType(int fps) = 0;
    virtual int getFPSType() = 0;
    // Only on reaches the engine.
    virtual void setMultiCamera(bool on, const ZArray<ZString>& sids) = 0;
    virtual bool isMuttiCamera() = 0;
    // Always empty.
    virtual ZArray<ZString> getExOpenedDevSIds() = 0;
    virtual void setCurrentDevSID(const ZString& sid) = 0;
    virtual ZString getCurrentDevSID() = 0;
    virtual bool OpenLocVideo() = 0;
    virtual void CloseLocVideo() = 0;
    virtual int getUsrBuyType() = 0;
    virtual bool isEnableVDefinition(Bridgeon::DefinitionType def) = 0;
    virtual int getDevMaxVType(const ZArray<ZString>& sids) = 0;
    virtual bool setVDefinition(Bridgeon::DefinitionType def) = 0;
    virtual int getVDefinition() = 0;
    // Always false.
    virtual bool lockVideoSize(Bridgeon::VIDEO_SIZE_TYPE size) = 0;
    // Always 0.
    virtual int getLockVideoSize() = 0;
    virtual int getVDefTypeBySizeType(Bridgeon::VIDEO_SIZE_TYPE size) = 0;
    virtual void setDeNoise(bool on) = 0;
    virtual bool getDeNoise() = 0;
    virtual void setDeinterlace(bool on) = 0;
    virtual bool getDeinterlace() = 0;
    virtual void startVideoWall(bool start) = 0;
    virtual bool isVideoWallStart() = 0;
    virtual void openMemberVideo(short termId) = 0;
    virtual void closeMemberVideo(short termId) = 0;
    virtual void requestOpenVideo(short termId) = 0;
    virtual void refuseOpenVideo() = 0;
    virtual int getMainVideoStatus() = 0;
    virtual void setMainVideo(Bridgeon::WINDOW_MODE mode, short termId) = 0;
    virtual int getMainVideoMode() = 0;
    virtual short getMainVideoTermID() = 0;
    virtual void getMainVideoCam(Bridgeon::UsrCamID& cam) = 0;
    // The whole set in one engine call.
    virtual void resetSubscribeVideo(const SubscribeMap& subscriptions) = 0;
    virtual int subSize(const Bridgeon::UsrCamID& cam) = 0;
    virtual int getShowSizeByWallLayout(const Bridgeon::UsrCamID& cam) = 0;
    virtual void setVideoPolling(bool on, int interval) = 0;
    virtual bool isStartVideoPolling() = 0;
    virtual void updateVideoWall(const ZArray<Bridgeon::UsrCamID>& cams) = 0;
    virtual bool isShowAdvertisement() = 0;
    virtual void setVideoLayout(Bridgeon::VIDEOLAYOUTMODE layout) = 0;
    virtual int getVCurLayout() = 0;
    // The layout reaches the engine; the answer is always 0.
    virtual int getVideoCountByLayout(Bridgeon::VIDEOLAYOUTMODE layout) = 0;
    virtual void setMainVideoShowMode(Bridgeon::MAIN_VIDEO_SHOW_MODE mode) = 0;
    virtual int getMainVideoShowMode() = 0;
    // The camera's latest picture; false (frame untouched) when there is none. The frame keeps its
    // pixel bytes alive itself, so later fetches never change a frame already handed out.
    virtual bool GetVideoImg(const Bridgeon::UsrCamID& cam, Bridgeon::RawFrame& frame) = 0;
    // The answer comes as IVideoCallback::onGetVideoSetting.
    virtual void getVideoSetting(short termId) = 0;
    virtual void setCamera(const Bridgeon::UsrCamID& cam) = 0;
    virtual void setCamera(short termId, const Bridgeon::VideoSetting& setting) = 0;
    // Replace what the array held.
    virtual void getCameraInfos(short termId, ZArray<Bridgeon::CameraInfo>& infos) = 0;
    virtual void getAllOpenCamera(short termId, ZArray<Bridgeon::UsrCamID>& cams) = 0;
    virtual int getCameraShowNo(const Bridgeon::UsrCamID& cam) = 0;
    virtual bool checkCam(const Bridgeon::UsrCamID& cam) = 0;
    virtual Bridgeon::UsrCamID getDefCam(short termId) = 0;
    virtual bool isSupportPTZ(const Bridgeon::UsrCamID& cam) = 0;
    virtual void startAdjustDirection(const Bridgeon::UsrCamID& cam, int direction) = 0;
    virtual void startAdjustZoom(const Bridgeon::UsrCamID& cam, int zoom) = 0;
    virtual void stopAdjustDirection(const Bridgeon::UsrCamID& cam) = 0;
    virtual void stopAdjustZoom(const Bridgeon::UsrCamID& cam) = 0;
    virtual ZString getAllIPCamera() = 0;
    virtual int addIPCamera(const ZString& url) = 0;
    // The outcome comes as IVideoCallback::onUpdateIPCameraState.
    virtual void tryConnectIPCamera(const ZString& url) = 0;
    virtual void deleteIPCamera(const ZString& url) = 0;
    virtual bool isIPCamera(const ZString& sid) = 0;

protected:
    ~IVideo() = default;
};
