#include "VideoManager.h"

#include "kernova_data/KernovaLog.h"
#include "PlatformHop.h"
#include "Plenova/ConvertVideoCallback.h"
#include "Plenova/IMeetingSide.h"
#include "Plenova/MediaValues.h"
#include "bridgeon/Bridgeon.h"
#include "bridgeon/IMember.h"
#include "bridgeon/IVideo.h"

using namespace kernova::media;
using kernova::runOnPlatformThread;

namespace {

constexpr int kVideoOpen = 3;

short terminalOf(const std::string& idMember) { return meetingSide().terminalOf(idMember); }

bool containsCamera(const ZArray<Bridgeon::UsrCamID>& cameras, const Bridgeon::UsrCamID& camera) {
    for (int i = 0; i < cameras.size(); ++i)
        if (cameras[i] == camera)
            return true;
    return false;
}

}  // namespace

VideoManager& VideoManager::instance() {
    static VideoManager manager;
    return manager;
}

void VideoManager::getAllDeviceSID(std::vector<std::string>& devices) {
    ZArray<ZString> ids = getVideoInterface().getDevSIds();
    devices = fromSdkTexts(ids);
    KLOG(0, "temp.size = " << ids.size() << ",devices.size = " << devices.size());
}

void VideoManager::setCurrentDevSID(const std::string& deviceId) {
    getVideoInterface().setCurrentDevSID(toZString(deviceId));
}

void VideoManager::getCurrentDevSID(std::string& deviceId) {
    deviceId = fromZString(getVideoInterface().getCurrentDevSID());
}

void VideoManager::setCamera(const CVT::UserCameraID& camera) {
    getVideoInterface().setCamera(toSdkCamera(camera));
}

void VideoManager::getDefaultCamera(const std::string& idMember, CVT::UserCameraID& camera) {
    const short idTerminal = terminalOf(idMember);
    Bridgeon::UsrCamID sdk = getVideoInterface().getDefCam(idTerminal);
    camera = fromSdkCamera(sdk);
    KLOG(0, "camera = {" << camera.memberId << "(" << idTerminal << ")"
                         << "," << camera.camera << "(" << sdk.camID << ")"
                         << "}");
}

void VideoManager::getCameraInfos(const std::string& idMember, CVT::CameraInfoList& infos) {
    ZArray<Bridgeon::CameraInfo> sdk;
    getVideoInterface().getCameraInfos(terminalOf(idMember), sdk);
    fromSdkCameraInfos(sdk, infos);
}

void VideoManager::getAllOpenedCamera(CVT::UserCameraIDList& cameras) {
    runOnPlatformThread([&] {
        cameras.clear();
        IMember::MemberMap members = getMemberInterface().getAllMembers(false);
        for (int i = 0; i < members.size(); ++i) {
            short idTerminal = 0;
            Bridgeon::MemberLocalData data;
            members.extract(i, idTerminal, data);
            if (!meetingSide().isAccepted(idTerminal)) {
                KLOG(2, "member(" << idTerminal << ")"
                                  << " is invalid");
                continue;
            }
            if (getMemberInterface().getVideoStatus(idTerminal) != kVideoOpen)
                continue;
            ZArray<Bridgeon::UsrCamID> open;
            getVideoInterface().getAllOpenCamera(idTerminal, open);
            for (int c = 0; c < open.size(); ++c) {
                if (open[c].termID != 0 && open[c].camID != 0)
                    cameras.push_back(fromSdkCamera(open[c]));
                else
                    KLOG(2, "camera is not valid");
            }
        }
        KLOG(1, "there are " << cameras.size() << " cameras");
    });
}

void VideoManager::getAllOpenedCamera(const std::string& idMember, CVT::UserCameraIDList& cameras) {
    const short idTerminal = terminalOf(idMember);
    if (getMemberInterface().getVideoStatus(idTerminal) != kVideoOpen) {
        KLOG(2, "member(" << idMember << ") not open video");
        return;
    }
    ZArray<Bridgeon::UsrCamID> open;
    getVideoInterface().getAllOpenCamera(idTerminal, open);
    cameras = fromSdkCameras(open);
    KLOG(0, "member(" << idMember << ") has " << cameras.size() << " cameras");
}

bool VideoManager::getVideoImg(const CVT::UserCameraID& camera, CVT::VideoFrame& frame) {
    Bridgeon::RawFrame sdk;
    bool ok = getVideoInterface().GetVideoImg(toSdkCamera(camera), sdk);
    fromSdkVideoFrame(sdk, frame);
    return ok;
}

bool VideoManager::openLocVideo() { return getVideoInterface().OpenLocVideo(); }
void VideoManager::closeLocVideo() { getVideoInterface().CloseLocVideo(); }

void VideoManager::setFrameRateLevel(int level) {
    getVideoInterface().setFPSType(level == 1 ? 20 : level == -1 ? 8 : 12);
}

int VideoManager::getFrameRateLevel() {
    int fps = getVideoInterface().getFPSType();
    if (fps <= 8)
        return -1;
    return fps <= 12 ? 0 : 1;
}

void VideoManager::setFPSType(int framesPerSecond) { getVideoInterface().setFPSType(framesPerSecond); }
int VideoManager::getFPSType() { return getVideoInterface().getFPSType(); }
void VideoManager::requestOpenVideo(const std::string& idMember) {
    getVideoInterface().requestOpenVideo(terminalOf(idMember));
}
void VideoManager::refuseOpenVideo() { getVideoInterface().refuseOpenVideo(); }
void VideoManager::openMemberVideo(const std::string& idMember) {
    getVideoInterface().openMemberVideo(terminalOf(idMember));
}
void VideoManager::closeMemberVideo(const std::string& idMember) {
    getVideoInterface().closeMemberVideo(terminalOf(idMember));
}
void VideoManager::setMainVideo(int windowMode, const std::string& idMember) {
    getVideoInterface().setMainVideo(windowMode, terminalOf(idMember));
}

CVT::UserCameraID VideoManager::getMainVideoCamera() {
    Bridgeon::UsrCamID sdk;
    getVideoInterface().getMainVideoCam(sdk);
    return fromSdkCamera(sdk);
}

int VideoManager::getMainVideoMode() { return getVideoInterface().getMainVideoMode(); }
void VideoManager::setMainVideoShowMode(int mode) { getVideoInterface().setMainVideoShowMode(mode); }
int VideoManager::getMainVideoShowMode() { return getVideoInterface().getMainVideoShowMode(); }

void VideoManager::applySubscriptions(bool bNotice) {
    IVideo::SubscribeMap map;
    ZArray<Bridgeon::UsrCamID> wall;
    for (const auto& [camera, size] : m_subscriptions) {
        Bridgeon::UsrCamID sdk = toSdkCamera(camera);
        map.insert(sdk, size);
        wall.push_back(sdk);
    }
    // Always the whole set: the SDK drops what it no longer finds in it.
    getVideoInterface().resetSubscribeVideo(map);
    if (bNotice && meetingSide().isHost())
        getVideoInterface().updateVideoWall(wall);
}

void VideoManager::resetSubscribeVideo(const SubscribeVideoList& list, bool bNotice) {
    runOnPlatformThread([&] {
        if (&list != &m_subscriptions)
            m_subscriptions = list;
        applySubscriptions(bNotice);
    });
}

IVideoManager::SubscribeVideoList VideoManager::getSubscribeVideoList() {
    SubscribeVideoList copy;
    runOnPlatformThread([&] { copy = m_subscriptions; });
    return copy;
}

void VideoManager::subscribeVideo(CVT::UserCameraID camera, VIDEO_SHOW_SIZE size, bool bNotice) {
    KLOG(1, "camera = {" << camera.memberId << "," << camera.camera << "}"
                         << ",showSize = " << size << ",bNotice = " << bNotice);
    runOnPlatformThread([&] {
        m_subscriptions[camera] = size;
        applySubscriptions(bNotice);
    });
}

void VideoManager::unsubscribeVideo(CVT::UserCameraID camera, bool bNotice) {
    KLOG(1, "camera = {" << camera.memberId << "," << camera.camera << "}"
                         << ",bNotice = " << bNotice);
    runOnPlatformThread([&] {
        if (m_subscriptions.erase(camera) > 0)
            applySubscriptions(bNotice);
    });
}

void VideoManager::updateVideoWall(const std::vector<CVT::UserCameraID>& cameras) {
    KLOG(1, "cameras.size = " << cameras.size());
    runOnPlatformThread([&] {
        m_videoWallSent = true;
        m_videoWallCameras = cameras;
        getVideoInterface().updateVideoWall(toSdkCameras(m_videoWallCameras));
    });
}

CVT::UserCameraIDList VideoManager::getVideoWallCameras() {
    CVT::UserCameraIDList copy;
    runOnPlatformThread([&] { copy = m_videoWallCameras; });
    return copy;
}

bool VideoManager::checkValidCamera(const CVT::UserCameraID& camera) {
    bool valid = false;
    runOnPlatformThread([&] {
        Bridgeon::UsrCamID sdk = toSdkCamera(camera);
        if (!getMemberInterface().hasMember(sdk.termID) ||
            getMemberInterface().getVideoStatus(sdk.termID) != kVideoOpen)
            return;
        ZArray<Bridgeon::UsrCamID> open;
        getVideoInterface().getAllOpenCamera(sdk.termID, open);
        valid = containsCamera(open, sdk);
    });
    return valid;
}

void VideoManager::setVideoLayout(int layoutMode) {
    KLOG(0, "layoutMode = " << layoutMode);
    getVideoInterface().setVideoLayout(layoutMode);
}

int VideoManager::getVideoLayout() {
    int layoutMode = getVideoInterface().getVCurLayout();
    KLOG(0, "layoutMode = " << layoutMode);
    return layoutMode;
}

void VideoManager::setVideoPolling(bool start, int interval) {
    getVideoInterface().setVideoPolling(start, interval);
}
bool VideoManager::isStartVideoPolling() { return getVideoInterface().isStartVideoPolling(); }

void VideoManager::setVideoListener(IVideoListener* listener) {
    KLOG(1, "listener = " << static_cast<const void*>(listener));
    runOnPlatformThread([this, listener] { installListener(listener); }, false);
}

void VideoManager::installListener(IVideoListener* listener) {
    m_listener = listener;
    ConvertVideoCallback::instance().setListener(listener);
    if (listener && meetingSide().isAtMeeting())
        listener->onUpdateVideoWall(m_videoWallCameras);
}

int VideoManager::getVideoStatus(const std::string& idMember) {
    return getMemberInterface().getVideoStatus(terminalOf(idMember));
}

std::string VideoManager::getDevNameBySId(const std::string& deviceId) {
    return fromZString(getVideoInterface().getDevNameBySId(toZString(deviceId)));
}

void VideoManager::setMultiCamera(bool enable, const std::vector<std::string>& deviceIds) {
    ZArray<ZString> ids;
    for (const std::string& id : deviceIds)
        ids.push_back(toZString(id));
    getVideoInterface().setMultiCamera(enable, ids);
}

bool VideoManager::isMultiCamera() { return getVideoInterface().isMuttiCamera(); }
std::vector<std::string> VideoManager::getExOpenedDevSIds() {
    return fromSdkTexts(getVideoInterface().getExOpenedDevSIds());
}
bool VideoManager::setVDefinition(int definitionType) {
    return getVideoInterface().setVDefinition(definitionType);
}
int VideoManager::getVDefinition() { return getVideoInterface().getVDefinition(); }
void VideoManager::setDeNoise(bool on) { getVideoInterface().setDeNoise(on); }
bool VideoManager::getDeNoise() { return getVideoInterface().getDeNoise(); }
void VideoManager::setDeinterlace(bool on) { getVideoInterface().setDeinterlace(on); }
bool VideoManager::getDeinterlace() { return getVideoInterface().getDeinterlace(); }

bool VideoManager::isSubscribedCamera(const CVT::UserCameraID& camera) {
    bool found = false;
    runOnPlatformThread([&] { found = m_subscriptions.count(camera) > 0; });
    return found;
}

void VideoManager::clearSubscribeVideo() {
    runOnPlatformThread([&] {
        m_subscriptions.clear();
        m_videoWallCameras.clear();
        m_videoWallSent = false;
    });
}

void VideoManager::notifyUpdateVideoWall(const ZArray<Bridgeon::UsrCamID>& cameras, short) {
    m_videoWallCameras = fromSdkCameras(cameras);
    if (m_listener)
        m_listener->onUpdateVideoWall(m_videoWallCameras);
}

void VideoManager::resendVideoWallForNewMember() {
    if (m_videoWallSent && meetingSide().isHost())
        getVideoInterface().updateVideoWall(toSdkCameras(m_videoWallCameras));
}
