// A video listener that ignores every event; tests and the video notice benchmark override the few
// they watch.
#pragma once

#include "kernova/IVideoListener.h"

namespace kernova_test {

class QuietVideoListener : public IVideoListener {
public:
    void onMainVideoChange(const CVT::UserCameraID&, const CVT::UserCameraID&) override {}
    void onVideoStatus(const std::string&, int, int, const std::string&) override {}
    void onStartVideoWall(bool, const std::string&) override {}
    void onVideoLayoutChange(int) override {}
    void onSetVideoPolling(bool, int) override {}
    void onUpdateVideoWall(const CVT::UserCameraIDList&) override {}
    void onMemberVideoData(const CVT::UserCameraID&) override {}
    void onWatchVideosPaused() override {}
    void onNotifyOpenVideo(const std::string&) override {}
    void onRefuseOpenVideo(const std::string&) override {}
    void onCameraNumberChange(const std::string&) override {}
    void onDefaultCameraChange(const std::string&, short) override {}
    void openDeviceResult(const std::string&, bool) override {}
};

}  // namespace kernova_test
