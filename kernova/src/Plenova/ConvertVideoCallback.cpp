/*
 * Turns the SDK's video events into listener calls on the platform thread. Every event method
 * first asks handleHereOrPost: false means that a lambda holding copies of the arguments was
 * posted and the method must leave; the lambda later calls the same method again, which then runs
 * its body. Member lookups, the listener pointer and the VideoManager are therefore used only on
 * the platform thread. With no listener set an event goes no further than the log, except the
 * video wall update, which goes to the VideoManager.
 */
#include "ConvertVideoCallback.h"

#include "IMeetingSide.h"
#include "kernova_data/KernovaLog.h"
#include "MediaValues.h"
#include "PlatformEvent.h"
#include "VideoManager.h"
#include "bridgeon/Bridgeon.h"
#include "bridgeon/IVideo.h"

using namespace kernova::media;

ConvertVideoCallback& ConvertVideoCallback::instance() {
    static ConvertVideoCallback converter;
    return converter;
}

// The operator is looked up before the listener check because the log line needs the member id
// too. For an unknown terminal memberOf gives an empty string, and the listener is still called
// with it.
void ConvertVideoCallback::onStartVideoWall(bool start, short idOperator) {
    if (!handleHereOrPost([=, this] { onStartVideoWall(start, idOperator); }))
        return;
    std::string op = meetingSide().memberOf(idOperator);
    KLOG(0, "jidOperator = " << op << "(" << idOperator << ")"
                             << ",bStart = " << start);
    if (m_listener)
        m_listener->onStartVideoWall(start, op);
}

void ConvertVideoCallback::notifyOpenVideo(short idOperator) {
    if (!handleHereOrPost([=, this] { notifyOpenVideo(idOperator); }))
        return;
    if (m_listener)
        m_listener->onNotifyOpenVideo(meetingSide().memberOf(idOperator));
}

void ConvertVideoCallback::memberVideoData(const Bridgeon::UsrCamID& camera, unsigned long long value) {
    // Capturing with [=] copies the camera itself although the parameter is a reference, so the
    // posted call does not depend on the SDK's object.
    if (!handleHereOrPost([=, this] { memberVideoData(camera, value); }))
        return;
    CVT::UserCameraID core = fromSdkCamera(camera);
    // Asked on delivery, not on arrival: a notice still queued when its camera is unsubscribed is
    // dropped. The value argument is not passed on.
    if (m_listener && VideoManager::instance().isSubscribedCamera(core))
        m_listener->onMemberVideoData(core);
}

void ConvertVideoCallback::onWatchVideosPaused() {
    if (!handleHereOrPost([=, this] { onWatchVideosPaused(); }))
        return;
    if (m_listener)
        m_listener->onWatchVideosPaused();
}

void ConvertVideoCallback::onUpdateVideoLayout(Bridgeon::VIDEOLAYOUTMODE layout) {
    if (!handleHereOrPost([=, this] { onUpdateVideoLayout(layout); }))
        return;
    if (m_listener)
        m_listener->onVideoLayoutChange(layout);
}

void ConvertVideoCallback::onMainVideoChange(const Bridgeon::UsrCamID& camera) {
    if (!handleHereOrPost([=, this] { onMainVideoChange(camera); }))
        return;
    CVT::UserCameraID oldCamera = fromSdkCamera(camera);
    Bridgeon::UsrCamID current;
    // The event's camera is taken as the old one; the new one is read from the SDK when the event
    // is handled. If changes from A to B and from B to C are both queued before the first is
    // handled, the listener gets (A, C) and then (B, C).
    getVideoInterface().getMainVideoCam(current);
    CVT::UserCameraID newCamera = fromSdkCamera(current);
    KLOG(0, "oldMainCamera = {" << oldCamera.memberId << "," << oldCamera.camera << "},"
                                << "newMainCamera = {" << newCamera.memberId << "," << newCamera.camera
                                << "}");
    if (m_listener)
        m_listener->onMainVideoChange(oldCamera, newCamera);
}

void ConvertVideoCallback::openDeviceResult(const ZString& sid, bool ok) {
    ZString copy(sid);
    if (!handleHereOrPost([=, this] { openDeviceResult(copy, ok); }))
        return;
    // On the posted run sid refers to the lambda's copy, so it can be read after the SDK's own
    // call has returned.
    std::string device = fromZString(sid);
    KLOG(0, "sid = " << device << ",bSuccess = " << ok);
    if (m_listener)
        m_listener->openDeviceResult(device, ok);
}

void ConvertVideoCallback::onCameraNumberChange(short idTerminal) {
    if (!handleHereOrPost([=, this] { onCameraNumberChange(idTerminal); }))
        return;
    if (m_listener)
        m_listener->onCameraNumberChange(meetingSide().memberOf(idTerminal));
}

void ConvertVideoCallback::onDefaultCameraChange(short idTerminal, short camera) {
    if (!handleHereOrPost([=, this] { onDefaultCameraChange(idTerminal, camera); }))
        return;
    std::string member = meetingSide().memberOf(idTerminal);
    KLOG(0, "jidMember = " << member << "(" << idTerminal << ")" << camera);
    if (m_listener)
        m_listener->onDefaultCameraChange(member, camera);
}

void ConvertVideoCallback::onRefuseOpenVideo(short idTerminal) {
    if (!handleHereOrPost([=, this] { onRefuseOpenVideo(idTerminal); }))
        return;
    if (m_listener)
        m_listener->onRefuseOpenVideo(meetingSide().memberOf(idTerminal));
}

void ConvertVideoCallback::onSetVideoPolling(bool start, int interval, short idOperator) {
    if (!handleHereOrPost([=, this] { onSetVideoPolling(start, interval, idOperator); }))
        return;
    // The operator's terminal id goes only to the log; the listener gets just the switch and the
    // interval.
    KLOG(0, "bStart = " << start << ",interval = " << interval << ",idOperator = " << idOperator);
    if (m_listener)
        m_listener->onSetVideoPolling(start, interval);
}

void ConvertVideoCallback::onUpdateVideoWall(const ZArray<Bridgeon::UsrCamID>& cameras, short idOperator) {
    ZArray<Bridgeon::UsrCamID> copy(cameras);
    if (!handleHereOrPost([=, this] { onUpdateVideoWall(copy, idOperator); }))
        return;
    KLOG(0, "idOperator = " << idOperator << ",cameras.size = " << cameras.size());
    // Needs no listener: the VideoManager gets the SDK's cameras and the terminal id unconverted.
    VideoManager::instance().notifyUpdateVideoWall(cameras, idOperator);
}
