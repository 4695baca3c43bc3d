// The client's receiver of video events; every call comes on the core's platform thread and must
// return quickly.
#pragma once

#include <string>

#include "kernova/MeetingRecords.h"

class IVideoListener {
public:
    virtual void onMainVideoChange(const CVT::UserCameraID& oldCamera,
                                   const CVT::UserCameraID& newCamera) = 0;
    virtual void onVideoStatus(const std::string& idMember, int oldStatus, int newStatus,
                               const std::string& idOperator) = 0;
    virtual void onStartVideoWall(bool start, const std::string& idOperator) = 0;
    virtual void onVideoLayoutChange(int layoutMode) = 0;
    virtual void onSetVideoPolling(bool start, int interval) = 0;
    virtual void onUpdateVideoWall(const CVT::UserCameraIDList& cameras) = 0;
    // A subscribed camera has a new picture (fetch it with IVideoManager::getVideoImg).
    virtual void onMemberVideoData(const CVT::UserCameraID& camera) = 0;
    virtual void onWatchVideosPaused() = 0;
    virtual void onNotifyOpenVideo(const std::string& idOperator) = 0;
    virtual void onRefuseOpenVideo(const std::string& idMember) = 0;
    virtual void onCameraNumberChange(const std::string& idMember) = 0;
    virtual void onDefaultCameraChange(const std::string& idMember, short camera) = 0;
    virtual void openDeviceResult(const std::string& idDevice, bool success) = 0;

protected:
    ~IVideoListener() = default;
};
