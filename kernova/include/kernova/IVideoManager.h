// Cameras and pictures of a meeting: capture devices, the local and members' videos, the main
// video, the layout, polling, pictures, the subscribed cameras and the host's video wall.
// Operations that change the subscriptions or the wall run on the platform thread while the
// caller waits; the others run on the caller's thread.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "kernova/IVideoListener.h"
#include "kernova/MediaRecords.h"
#include "kernova/MeetingRecords.h"

class IVideoManager {
public:
    typedef int VIDEO_SHOW_SIZE;  // passed to the SDK unchanged
    typedef std::map<CVT::UserCameraID, VIDEO_SHOW_SIZE> SubscribeVideoList;

    virtual void getAllDeviceSID(std::vector<std::string>& devices) = 0;
    virtual void setCurrentDevSID(const std::string& deviceId) = 0;
    virtual void getCurrentDevSID(std::string& deviceId) = 0;
    virtual void setCamera(const CVT::UserCameraID& camera) = 0;
    virtual void getDefaultCamera(const std::string& idMember, CVT::UserCameraID& camera) = 0;
    virtual void getCameraInfos(const std::string& idMember, CVT::CameraInfoList& infos) = 0;
    // Every open camera of every member (platform thread).
    virtual void getAllOpenedCamera(CVT::UserCameraIDList& cameras) = 0;
    virtual void getAllOpenedCamera(const std::string& idMember, CVT::UserCameraIDList& cameras) = 0;
    virtual bool getVideoImg(const CVT::UserCameraID& camera, CVT::VideoFrame& frame) = 0;
    virtual bool openLocVideo() = 0;
    virtual void closeLocVideo() = 0;
    // 1: 20 frames per second, -1: 8, any other: 12.
    virtual void setFrameRateLevel(int level) = 0;
    virtual int getFrameRateLevel() = 0;
    virtual void setFPSType(int framesPerSecond) = 0;
    virtual int getFPSType() = 0;
    virtual void requestOpenVideo(const std::string& idMember) = 0;
    virtual void refuseOpenVideo() = 0;
    virtual void openMemberVideo(const std::string& idMember) = 0;
    virtual void closeMemberVideo(const std::string& idMember) = 0;
    virtual void setMainVideo(int windowMode, const std::string& idMember) = 0;
    virtual CVT::UserCameraID getMainVideoCamera() = 0;
    virtual int getMainVideoMode() = 0;
    virtual void setMainVideoShowMode(int mode) = 0;
    virtual int getMainVideoShowMode() = 0;
    // The SDK always gets the whole set of subscribed cameras; with bNotice the host's set is also
    // sent as the video wall.
    virtual void resetSubscribeVideo(const SubscribeVideoList& list, bool bNotice) = 0;
    // A copy made on the platform thread.
    virtual SubscribeVideoList getSubscribeVideoList() = 0;
    virtual void subscribeVideo(CVT::UserCameraID camera, VIDEO_SHOW_SIZE size, bool bNotice) = 0;
    virtual void unsubscribeVideo(CVT::UserCameraID camera, bool bNotice) = 0;
    virtual void updateVideoWall(const std::vector<CVT::UserCameraID>& cameras) = 0;
    // A copy made on the platform thread.
    virtual CVT::UserCameraIDList getVideoWallCameras() = 0;
    virtual bool checkValidCamera(const CVT::UserCameraID& camera) = 0;
    virtual void setVideoLayout(int layoutMode) = 0;
    virtual int getVideoLayout() = 0;
    virtual void setVideoPolling(bool start, int interval) = 0;
    virtual bool isStartVideoPolling() = 0;
    // Not owned; null silences the reports. Installed on the platform thread (the call does not wait).
    virtual void setVideoListener(IVideoListener* listener) = 0;
    // 3: the member's video is open.
    virtual int getVideoStatus(const std::string& idMember) = 0;
    virtual std::string getDevNameBySId(const std::string& deviceId) = 0;
    virtual void setMultiCamera(bool enable, const std::vector<std::string>& deviceIds) = 0;
    virtual bool isMultiCamera() = 0;
    virtual std::vector<std::string> getExOpenedDevSIds() = 0;
    virtual bool setVDefinition(int definitionType) = 0;
    virtual int getVDefinition() = 0;
    virtual void setDeNoise(bool on) = 0;
    virtual bool getDeNoise() = 0;
    virtual void setDeinterlace(bool on) = 0;
    virtual bool getDeinterlace() = 0;

protected:
    ~IVideoManager() = default;
};
