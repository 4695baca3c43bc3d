// IVideo over the engine's VideoMgr; the manager's events reach the registered IVideoCallback.
#pragma once

#include "InterfaceObject.h"
#include "bridgeon/IVideo.h"

class VideoInterfaceImpl : public bridgeon::InterfaceObject<IVideoCallback>, public IVideo {
public:
    VideoInterfaceImpl();

    void setCallback(IVideoCallback* callback) override;
    ZArray<ZString> getDevSIds() override;
    ZString getDevNameBySId(const ZString& sid) override;
    ZString getSIDByCameraID(short cameraId) override;
    short getCameraIDBySID(const ZString& sid) override;
    int getDevState(const ZString& sid) override;
    void createAdvOption(const ZString& sid, void* parent) override;
    void startLocalSetting() override;
    void stopLocalSetting() override;
    void setFPSType(int fps) override;
    int getFPSType() override;
    void setMultiCamera(bool on, const ZArray<ZString>& sids) override;
    bool isMuttiCamera() override;
    ZArray<ZString> getExOpenedDevSIds() override;
    void setCurrentDevSID(const ZString& sid) override;
    ZString getCurrentDevSID() override;
    bool OpenLocVideo() override;
    void CloseLocVideo() override;
    int getUsrBuyType() override;
    bool isEnableVDefinition(Bridgeon::DefinitionType def) override;
    int getDevMaxVType(const ZArray<ZString>& sids) override;
    bool setVDefinition(Bridgeon::DefinitionType def) override;
    int getVDefinition() override;
    bool lockVideoSize(Bridgeon::VIDEO_SIZE_TYPE size) override;
    int getLockVideoSize() override;
    int getVDefTypeBySizeType(Bridgeon::VIDEO_SIZE_TYPE size) override;
    void setDeNoise(bool on) override;
    bool getDeNoise() override;
    void setDeinterlace(bool on) override;
    bool getDeinterlace() override;
    void startVideoWall(bool start) override;
    bool isVideoWallStart() override;
    void openMemberVideo(short termId) override;
    void closeMemberVideo(short termId) override;
    void requestOpenVideo(short termId) override;
    void refuseOpenVideo() override;
    int getMainVideoStatus() override;
    void setMainVideo(Bridgeon::WINDOW_MODE mode, short termId) override;
    int getMainVideoMode() override;
    short getMainVideoTermID() override;
    void getMainVideoCam(Bridgeon::UsrCamID& cam) override;
    void resetSubscribeVideo(const SubscribeMap& subscriptions) override;
    int subSize(const Bridgeon::UsrCamID& cam) override;
    int getShowSizeByWallLayout(const Bridgeon::UsrCamID& cam) override;
    void setVideoPolling(bool on, int interval) override;
    bool isStartVideoPolling() override;
    void updateVideoWall(const ZArray<Bridgeon::UsrCamID>& cams) override;
    bool isShowAdvertisement() override;
    void setVideoLayout(Bridgeon::VIDEOLAYOUTMODE layout) override;
    int getVCurLayout() override;
    int getVideoCountByLayout(Bridgeon::VIDEOLAYOUTMODE layout) override;
    void setMainVideoShowMode(Bridgeon::MAIN_VIDEO_SHOW_MODE mode) override;
    int getMainVideoShowMode() override;
    bool GetVideoImg(const Bridgeon::UsrCamID& cam, Bridgeon::RawFrame& frame) override;
    void getVideoSetting(short termId) override;
    void setCamera(const Bridgeon::UsrCamID& cam) override;
    void setCamera(short termId, const Bridgeon::VideoSetting& setting) override;
    void getCameraInfos(short termId, ZArray<Bridgeon::CameraInfo>& infos) override;
    void getAllOpenCamera(short termId, ZArray<Bridgeon::UsrCamID>& cams) override;
    int getCameraShowNo(const Bridgeon::UsrCamID& cam) override;
    bool checkCam(const Bridgeon::UsrCamID& cam) override;
    Bridgeon::UsrCamID getDefCam(short termId) override;
    bool isSupportPTZ(const Bridgeon::UsrCamID& cam) override;
    void startAdjustDirection(const Bridgeon::UsrCamID& cam, int direction) override;
    void startAdjustZoom(const Bridgeon::UsrCamID& cam, int zoom) override;
    void stopAdjustDirection(const Bridgeon::UsrCamID& cam) override;
    void stopAdjustZoom(const Bridgeon::UsrCamID& cam) override;
    ZString getAllIPCamera() override;
    int addIPCamera(const ZString& url) override;
    void tryConnectIPCamera(const ZString& url) override;
    void deleteIPCamera(const ZString& url) override;
    bool isIPCamera(const ZString& sid) override;

private:
    void ConnectEvents();
};
