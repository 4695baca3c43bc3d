// The video manager behind getVideoManager: forwards camera and picture operations to the SDK's
// video interface with member ids turned into terminal ids, and keeps the subscribed cameras, the
// host's video wall and the listener. That state lives on the platform thread.
#pragma once

#include "bridgeon/VideoRecords.h"
#include "kernova/IVideoManager.h"

class VideoManager : public IVideoManager {
public:
    static VideoManager& instance();

    void getAllDeviceSID(std::vector<std::string>& devices) override;
    void setCurrentDevSID(const std::string& deviceId) override;
    void getCurrentDevSID(std::string& deviceId) override;
    void setCamera(const CVT::UserCameraID& camera) override;
    void getDefaultCamera(const std::string& idMember, CVT::UserCameraID& camera) override;
    void getCameraInfos(const std::string& idMember, CVT::CameraInfoList& infos) override;
    void getAllOpenedCamera(CVT::UserCameraIDList& cameras) override;
    void getAllOpenedCamera(const std::string& idMember, CVT::UserCameraIDList& cameras) override;
    bool getVideoImg(const CVT::UserCameraID& camera, CVT::VideoFrame& frame) override;
    bool openLocVideo() override;
    void closeLocVideo() override;
    void setFrameRateLevel(int level) override;
    int getFrameRateLevel() override;
    void setFPSType(int framesPerSecond) override;
    int getFPSType() override;
    void requestOpenVideo(const std::string& idMember) override;
    void refuseOpenVideo() override;
    void openMemberVideo(const std::string& idMember) override;
    void closeMemberVideo(const std::string& idMember) override;
    void setMainVideo(int windowMode, const std::string& idMember) override;
    CVT::UserCameraID getMainVideoCamera() override;
    int getMainVideoMode() override;
    void setMainVideoShowMode(int mode) override;
    int getMainVideoShowMode() override;
    void resetSubscribeVideo(const SubscribeVideoList& list, bool bNotice) override;
    SubscribeVideoList getSubscribeVideoList() override;
    void subscribeVideo(CVT::UserCameraID camera, VIDEO_SHOW_SIZE size, bool bNotice) override;
    void unsubscribeVideo(CVT::UserCameraID camera, bool bNotice) override;
    void updateVideoWall(const std::vector<CVT::UserCameraID>& cameras) override;
    CVT::UserCameraIDList getVideoWallCameras() override;
    bool checkValidCamera(const CVT::UserCameraID& camera) override;
    void setVideoLayout(int layoutMode) override;
    int getVideoLayout() override;
    void setVideoPolling(bool start, int interval) override;
    bool isStartVideoPolling() override;
    void setVideoListener(IVideoListener* listener) override;
    int getVideoStatus(const std::string& idMember) override;
    std::string getDevNameBySId(const std::string& deviceId) override;
    void setMultiCamera(bool enable, const std::vector<std::string>& deviceIds) override;
    bool isMultiCamera() override;
    std::vector<std::string> getExOpenedDevSIds() override;
    bool setVDefinition(int definitionType) override;
    int getVDefinition() override;
    void setDeNoise(bool on) override;
    bool getDeNoise() override;
    void setDeinterlace(bool on) override;
    bool getDeinterlace() override;

    // Platform thread (blocking hop from elsewhere).
    bool isSubscribedCamera(const CVT::UserCameraID& camera);
    // Empties the subscriptions and the wall without telling the SDK (entering or leaving a meeting).
    void clearSubscribeVideo();
    // The host set the wall (platform thread): it replaces ours and goes to the listener.
    void notifyUpdateVideoWall(const ZArray<Bridgeon::UsrCamID>& cameras, short idOperator);
    // A member entered (platform thread): a host who sent a wall sends it again for the newcomer.
    void resendVideoWallForNewMember();
    bool videoWallSent() const { return m_videoWallSent; }
    // The installed listener (platform thread); the member converter reports video states to it.
    IVideoListener* listener() const { return m_listener; }

private:
    VideoManager() = default;
    ~VideoManager() = default;

    void installListener(IVideoListener* listener);
    void applySubscriptions(bool bNotice);

    IVideoListener* m_listener = nullptr;
    bool m_videoWallSent = false;
    SubscribeVideoList m_subscriptions;
    CVT::UserCameraIDList m_videoWallCameras;
};
