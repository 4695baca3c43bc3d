/*
 * Carries video operations and events between callers that use Z types and the engine's video
 * manager. An operation converts its arguments on the calling thread, blocks while a functor runs
 * on the SDK thread, and converts the answer afterwards; a refused call yields the fallback given
 * at that spot. Events are connected once by the constructor and reach the stored callback through
 * Notify, after conversion and, for some, a log line. Camera ids, settings and text are translated
 * by the shared ToZ, ToQ and ToEngine overloads, while enums are mostly cast by value, so their
 * numbering has to agree on both sides.
 */
#include "VideoInterfaceImpl.h"

#include "bridgeon/Bridgeon.h"
#include "plenova/Plenova.h"

using bridgeon::SdkAsk;
using bridgeon::SdkCall;
using bridgeon::ToEngine;
using bridgeon::ToQ;
using bridgeon::ToZ;
using C = IVideoCallback;

namespace {

// Called inside the functors, so the operations look the manager up on the SDK thread.
// ConnectEvents is the exception and calls it on the constructing thread.
VideoMgr* Mgr() { return getVideoMgrInstance(); }

// Terminal first, then camera: termID 12 with camID 3 gives "12,3".
std::string CamText(const Plenova::UsrCamID& cam) {
    return std::to_string(cam.termID) + "," + std::to_string(cam.camID);
}

}  // namespace

VideoInterfaceImpl::VideoInterfaceImpl() { ConnectEvents(); }

// Events whose arguments need converting, checking or logging go through OnEvent with a lambda;
// the rest are tied straight to a callback method by Forward. The string given with each is the
// slot's name, and the slots that log repeat it by hand, so change both together.
void VideoInterfaceImpl::ConnectEvents() {
    VideoMgr* m = Mgr();
    OnEvent(m, &VideoMgr::s_notifyOpenVideo, "VideoInterfaceImpl::slot_notifyOpenVideo", [this](short id) {
        // Logged ahead of Notify, so the event leaves a trace whatever the callback does.
        BRIDGEON_LOG(0, "VideoInterfaceImpl::slot_notifyOpenVideo", "idOperater = " + std::to_string(id));
        Notify([&](C* c) { c->notifyOpenVideo(id); });
    });
    OnEvent(m, &VideoMgr::s_memberVideoData, "VideoInterfaceImpl::slot_memberVideoData",
            [this](const Plenova::UsrCamID& cam, quint64 value) {
                // Both halves of the id must be non-zero for the event to be delivered. With (12,
                // 0) the slot logs "camera(12,0) is invalid" and stops; (12, 3) goes on to the
                // callback. The other camera events here pass their ids on without this test.
                if (cam.termID == 0 || cam.camID == 0) {
                    BRIDGEON_LOG(2, "VideoInterfaceImpl::slot_memberVideoData",
                                 "camera(" + CamText(cam) + ") is invalid");
                    return;
                }
                Notify([&](C* c) { c->memberVideoData(ToZ(cam), value); });
            });
    Forward(m, &VideoMgr::s_watchVideosPaused, "VideoInterfaceImpl::slot_watchVideosPaused",
            &C::onWatchVideosPaused);
    // The layout enum is handed over as it is, with no ToZ, as are the reason and state enums
    // further down.
    OnEvent(
        m, &VideoMgr::s_updateVideoLayout, "VideoInterfaceImpl::slot_updateVideoLayout",
        [this](Plenova::VIDEOLAYOUTMODE layout) { Notify([&](C* c) { c->onUpdateVideoLayout(layout); }); });
    OnEvent(m, &VideoMgr::s_mainVideoChanged, "VideoInterfaceImpl::slot_mainVideoChanged",
            [this](const Plenova::UsrCamID& cam) { Notify([&](C* c) { c->onMainVideoChange(ToZ(cam)); }); });
    Forward(m, &VideoMgr::s_mainVideoShowModeChanged, "VideoInterfaceImpl::slot_mainVideoShowModeChanged",
            &C::onMainVideoShowModeChange);
    OnEvent(
        m, &VideoMgr::s_openDevRslt, "VideoInterfaceImpl::slot_openDevRslt",
        [this](const QString& sid, bool ok) { Notify([&](C* c) { c->openDeviceResult(ToZ(sid), ok); }); });
    OnEvent(m, &VideoMgr::s_getVideoSetting, "VideoInterfaceImpl::slot_getVideoSetting",
            [this](const Plenova::VideoSetting& setting, short termId) {
                Notify([&](C* c) { c->onGetVideoSetting(ToZ(setting), termId); });
            });
    Forward(m, &VideoMgr::s_cammeraNumberChanged, "VideoInterfaceImpl::slot_cammeraNumberChanged",
            &C::onCameraNumberChange);
    OnEvent(m, &VideoMgr::s_userDefCamChanged, "VideoInterfaceImpl::slot_userDefCamChanged",
            [this](short termId, short cameraId) {
                // The terminal and camera are logged before the callback is told, in the order the
                // callback receives them.
                BRIDGEON_LOG(
                    0, "VideoInterfaceImpl::slot_userDefCamChanged",
                    "idTerminal = " + std::to_string(termId) + ",idCamera = " + std::to_string(cameraId));
                Notify([&](C* c) { c->onDefaultCameraChange(termId, cameraId); });
            });
    Forward(m, &VideoMgr::s_refuseOpenVideo, "VideoInterfaceImpl::slot_refuseOpenVideo",
            &C::onRefuseOpenVideo);
    OnEvent(
        m, &VideoMgr::s_needDownVDefinition, "VideoInterfaceImpl::slot_needDownVDefinition",
        [this](VideoMgr::CLOSEHD_REASON reason) { Notify([&](C* c) { c->onNeedDownVDefinition(reason); }); });
    OnEvent(
        m, &VideoMgr::s_autoDownVDefinition, "VideoInterfaceImpl::slot_autoDownVDefinition",
        [this](VideoMgr::CLOSEHD_REASON reason) { Notify([&](C* c) { c->onAutoDownVDefinition(reason); }); });
    Forward(m, &VideoMgr::s_startVideoPolling, "VideoInterfaceImpl::slot_startVideoPolling",
            &C::onSetVideoPolling);
    OnEvent(m, &VideoMgr::s_updateVideWallVideos, "VideoInterfaceImpl::slot_updateVideWallVideos",
            [this](const std::vector<Plenova::UsrCamID>& cams, short termId) {
                Notify([&](C* c) {
                    // The array is built inside the functor and filled by the vector overload of
                    // ToZ, so the callback gets the whole wall in one call.
                    ZArray<Bridgeon::UsrCamID> array;
                    ToZ(cams, array);
                    c->onUpdateVideoWall(array, termId);
                });
            });
    OnEvent(m, &VideoMgr::s_speedStatic, "VideoInterfaceImpl::slot_speedStatic",
            [this](const Plenova::VideoStreamStatic& stat) {
                Notify([&](C* c) { c->onSpeedStatic(ToZ(stat)); });
            });
    OnEvent(m, &VideoMgr::s_updateIPCameraState, "VideoInterfaceImpl::slot_updateIPCameraState",
            [this](const QString& url, VideoMgr::IPCamera_STATE state) {
                // The UTF-8 bytes belong to a temporary that lives until the callback returns, so
                // the pointer passed here must not be used after that.
                Notify([&](C* c) { c->onUpdateIPCameraState(url.toUtf8().constData(), state); });
            });
}

void VideoInterfaceImpl::setCallback(IVideoCallback* callback) { StoreCallback(callback); }

ZArray<ZString> VideoInterfaceImpl::getDevSIds() {
    ZArray<ZString> out;
    // The empty list given as fallback also fixes the result type, so a refused call comes out as
    // an empty array.
    ToZ(SdkAsk(this, "VideoInterfaceImpl::getDevSIds", QStringList(), [] { return Mgr()->getDevSIds(); }),
        out);
    return out;
}

ZString VideoInterfaceImpl::getDevNameBySId(const ZString& sid) {
    // Converted before the crossing, so the SDK thread works on its own QString and not on the
    // caller's text. The other operations that take a sid or url do the same.
    const QString id = ToQ(sid);
    return ToZ(SdkAsk(this, "VideoInterfaceImpl::getDevNameBySId", QString(),
                      [&] { return Mgr()->getDevNameBySId(id); }));
}

ZString VideoInterfaceImpl::getSIDByCameraID(short cameraId) {
    return ToZ(SdkAsk(this, "VideoInterfaceImpl::getSIDByCameraID", QString(),
                      [&] { return Mgr()->getSIDByCameraID(cameraId); }));
}

short VideoInterfaceImpl::getCameraIDBySID(const ZString& sid) {
    const QString id = ToQ(sid);
    // Written as short(0) because SdkAsk deduces its result type from the fallback; a plain 0
    // would make it int. 0 is also what a refused call returns.
    return SdkAsk(this, "VideoInterfaceImpl::getCameraIDBySID", short(0),
                  [&] { return Mgr()->getCameraIDBySID(id); });
}

int VideoInterfaceImpl::getDevState(const ZString& sid) {
    // Built from a C string, so the id ends at the first zero byte.
    const QString id(sid.c_str());  // the 8-bit text constructor
    return SdkAsk(this, "VideoInterfaceImpl::getDevState", 0, [&] { return Mgr()->getDevState(id); });
}

void VideoInterfaceImpl::createAdvOption(const ZString& sid, void* parent) {
    const QString id(sid.c_str());  // the 8-bit text constructor
    // parent is passed through untouched as an opaque pointer, and it is the SDK thread that hands
    // it to the manager.
    SdkCall(this, "VideoInterfaceImpl::createAdvOption", [&] { Mgr()->createAdvOption(id, parent); });
}

// BRIDGEON_ASK converts the manager's answer to the named type, so an enum answer can leave as
// int. A refused call gives 0 or false: false from OpenLocVideo can mean that the manager said no
// or that it was never asked. BRIDGEON_DO and BRIDGEON_DO1 report nothing to the caller, so a
// refusal shows in the log alone.
BRIDGEON_DO(VideoInterfaceImpl, startLocalSetting, Mgr)
BRIDGEON_DO(VideoInterfaceImpl, stopLocalSetting, Mgr)
BRIDGEON_ASK(VideoInterfaceImpl, int, getFPSType, Mgr)
BRIDGEON_ASK(VideoInterfaceImpl, bool, isMuttiCamera, Mgr)
BRIDGEON_ASK(VideoInterfaceImpl, bool, OpenLocVideo, Mgr)
BRIDGEON_DO(VideoInterfaceImpl, CloseLocVideo, Mgr)
BRIDGEON_ASK(VideoInterfaceImpl, int, getUsrBuyType, Mgr)
BRIDGEON_ASK(VideoInterfaceImpl, int, getVDefinition, Mgr)
BRIDGEON_ASK(VideoInterfaceImpl, bool, getDeNoise, Mgr)
BRIDGEON_ASK(VideoInterfaceImpl, bool, getDeinterlace, Mgr)
BRIDGEON_ASK(VideoInterfaceImpl, bool, isVideoWallStart, Mgr)
BRIDGEON_DO(VideoInterfaceImpl, refuseOpenVideo, Mgr)
BRIDGEON_ASK(VideoInterfaceImpl, int, getMainVideoStatus, Mgr)
BRIDGEON_ASK(VideoInterfaceImpl, int, getMainVideoMode, Mgr)
BRIDGEON_ASK(VideoInterfaceImpl, short, getMainVideoTermID, Mgr)
BRIDGEON_ASK(VideoInterfaceImpl, bool, isStartVideoPolling, Mgr)
BRIDGEON_ASK(VideoInterfaceImpl, bool, isShowAdvertisement, Mgr)
BRIDGEON_ASK(VideoInterfaceImpl, int, getVCurLayout, Mgr)
BRIDGEON_ASK(VideoInterfaceImpl, int, getMainVideoShowMode, Mgr)
BRIDGEON_DO1(VideoInterfaceImpl, setFPSType, int, Mgr)
BRIDGEON_DO1(VideoInterfaceImpl, setDeNoise, bool, Mgr)
BRIDGEON_DO1(VideoInterfaceImpl, setDeinterlace, bool, Mgr)
BRIDGEON_DO1(VideoInterfaceImpl, startVideoWall, bool, Mgr)
BRIDGEON_DO1(VideoInterfaceImpl, openMemberVideo, short, Mgr)
BRIDGEON_DO1(VideoInterfaceImpl, closeMemberVideo, short, Mgr)
BRIDGEON_DO1(VideoInterfaceImpl, requestOpenVideo, short, Mgr)
BRIDGEON_DO1(VideoInterfaceImpl, getVideoSetting, short, Mgr)

void VideoInterfaceImpl::setMultiCamera(bool on, const ZArray<ZString>& sids) {
    // The ids travel with the call but the engine's operation takes only the switch.
    const QStringList ids = ToQ(sids);
    SdkCall(this, "VideoInterfaceImpl::setMultiCamera", [&] {
        Q_UNUSED(ids);
        Mgr()->setMultiCamera(on);
    });
}

ZArray<ZString> VideoInterfaceImpl::getExOpenedDevSIds() {
    SdkCall(this, "VideoInterfaceImpl::getExOpenedDevSIds", [] {});
    return ZArray<ZString>();
}

void VideoInterfaceImpl::setCurrentDevSID(const ZString& sid) {
    const QString id = ToQ(sid);
    // The log text is put together on the calling thread but written on the SDK thread under
    // "VideoInterfaceImpl::slot_setCurrentDevSID", just before the manager is called.
    bridgeon::SdkCallLogged(this, "VideoInterfaceImpl::setCurrentDevSID", "sid = " + id.toStdString(),
                            [&] { Mgr()->setCurrentDevSID(id); });
}

ZString VideoInterfaceImpl::getCurrentDevSID() {
    // Here the log line follows the manager's call, since it shows the answer. When the call is
    // refused there is no such line and the result is converted from an empty QString.
    return ToZ(bridgeon::SdkAskLogged(
        this, "VideoInterfaceImpl::getCurrentDevSID", QString(), [] { return Mgr()->getCurrentDevSID(); },
        [](const QString& sid) { return "sid = " + sid.toStdString(); }));
}

bool VideoInterfaceImpl::isEnableVDefinition(Bridgeon::DefinitionType def) {
    // The bridge's value is cast to the engine's enum by number, not looked up, so the two enums
    // must keep the same values.
    return SdkAsk(this, "VideoInterfaceImpl::isEnableVDefinition", false,
                  [&] { return Mgr()->isEnableVDefinition(NBDefinitionType(def)); });
}

int VideoInterfaceImpl::getDevMaxVType(const ZArray<ZString>& sids) {
    const QStringList ids = ToQ(sids);
    // The manager gets the ids as one list and gives a single answer for them; 0 is also returned
    // when the call is refused.
    return SdkAsk(this, "VideoInterfaceImpl::getDevMaxVType", 0, [&] { return Mgr()->getDevMaxVType(ids); });
}

bool VideoInterfaceImpl::setVDefinition(Bridgeon::DefinitionType def) {
    // False covers both a manager that declined and a call that was refused; the log tells them
    // apart.
    return SdkAsk(this, "VideoInterfaceImpl::setVDefinition", false,
                  [&] { return Mgr()->setVDefinition(NBDefinitionType(def)); });
}

bool VideoInterfaceImpl::lockVideoSize(Bridgeon::VIDEO_SIZE_TYPE) {
    SdkCall(this, "VideoInterfaceImpl::lockVideoSize", [] {});
    return false;
}

int VideoInterfaceImpl::getLockVideoSize() {
    SdkCall(this, "VideoInterfaceImpl::getLockVideoSize", [] {});
    return 0;
}

int VideoInterfaceImpl::getVDefTypeBySizeType(Bridgeon::VIDEO_SIZE_TYPE size) {
    // Only the argument is cast to an engine enum; the manager's answer comes back as a plain int,
    // with 0 as the fallback.
    return SdkAsk(this, "VideoInterfaceImpl::getVDefTypeBySizeType", 0,
                  [&] { return Mgr()->getVDefTypeBySizeType(Plenova::VIDEO_SIZE_TYPE(size)); });
}

void VideoInterfaceImpl::setMainVideo(Bridgeon::WINDOW_MODE mode, short termId) {
    // Mode and terminal share one label in the log: mode 2 on terminal 5 reads "mode = 2,5".
    bridgeon::SdkCallLogged(this, "VideoInterfaceImpl::setMainVideo",
                            "mode = " + std::to_string(mode) + "," + std::to_string(termId),
                            [&] { Mgr()->setMainVideo(Plenova::WINDOW_MODE(mode), termId); });
}

void VideoInterfaceImpl::getMainVideoCam(Bridgeon::UsrCamID& cam) {
    // cam is assigned in every case. After a refused call it holds the conversion of a default
    // engine id, not its former value.
    cam = ToZ(SdkAsk(this, "VideoInterfaceImpl::getMainVideoCam", Plenova::UsrCamID(),
                     [] { return Mgr()->getMainVideoCam(); }));
}

// Rebuilds the subscriptions as an engine map on the calling thread, logs them, then hands the
// complete map over in one batSubVideo call. The log lines come before the crossing, so they
// appear even if the call is then refused.
void VideoInterfaceImpl::resetSubscribeVideo(const SubscribeMap& subscriptions) {
    Plenova::SubscribeMap map;
    BRIDGEON_LOG(0, "VideoInterfaceImpl::resetSubscribeVideo",
                 "size = " + std::to_string(subscriptions.size()));
    Bridgeon::UsrCamID cam;
    Bridgeon::VIDEO_SHOW_SIZE size = 0;
    for (int i = 0; i < subscriptions.size(); ++i) {
        // extract writes entry i into cam and size, which are reused from one round to the next.
        subscriptions.extract(i, cam, size);
        // Assigning through the index keeps one size per camera. If two entries convert to the
        // same camera, the later wins: sizes 1 and then 3 leave 3.
        map[ToEngine(cam)] = Plenova::VIDEO_SHOW_SIZE(size);
        // One line per entry: camera (7, 1) with size 2 and video status 1 reads "{7,1} - 2,1".
        // The status is asked of the member interface for this line only and does not affect the
        // map.
        BRIDGEON_LOG(0, "VideoInterfaceImpl::resetSubscribeVideo",
                     "{" + std::to_string(cam.termID) + "," + std::to_string(cam.camID) + "} - " +
                         std::to_string(size) + "," +
                         std::to_string(getMemberInterface().getVideoStatus(cam.termID)));
    }
    // An empty map is passed on too; there is no early return for it.
    SdkCall(this, "VideoInterfaceImpl::resetSubscribeVideo", [&] { Mgr()->batSubVideo(map); });
}

int VideoInterfaceImpl::subSize(const Bridgeon::UsrCamID& cam) {
    const Plenova::UsrCamID id = ToEngine(cam);
    // 0 is returned for a refused call as well as when the manager answers 0. The same goes for
    // the wall layout size below.
    return SdkAsk(this, "VideoInterfaceImpl::subSize", 0, [&] { return Mgr()->subSize(id); });
}

int VideoInterfaceImpl::getShowSizeByWallLayout(const Bridgeon::UsrCamID& cam) {
    const Plenova::UsrCamID id = ToEngine(cam);
    return SdkAsk(this, "VideoInterfaceImpl::getShowSizeByWallLayout", 0,
                  [&] { return Mgr()->getShowSizeByWallLayout(id); });
}

void VideoInterfaceImpl::setVideoPolling(bool on, int interval) {
    SdkCall(this, "VideoInterfaceImpl::setVideoPolling", [&] { Mgr()->setVideoPolling(on, interval); });
}

void VideoInterfaceImpl::updateVideoWall(const ZArray<Bridgeon::UsrCamID>& cams) {
    const std::vector<Plenova::UsrCamID> list = ToEngine(cams);
    // The log holds just the number of cameras, so a wall of three is logged as "3".
    bridgeon::SdkCallLogged(this, "VideoInterfaceImpl::updateVideoWall", std::to_string(list.size()),
                            [&] { Mgr()->updateVideoWall(list); });
}

void VideoInterfaceImpl::setVideoLayout(Bridgeon::VIDEOLAYOUTMODE layout) {
    SdkCall(this, "VideoInterfaceImpl::setVideoLayout",
            [&] { Mgr()->setVideoLayout(Plenova::VIDEOLAYOUTMODE(layout)); });
}

int VideoInterfaceImpl::getVideoCountByLayout(Bridgeon::VIDEOLAYOUTMODE layout) {
    SdkCall(this, "VideoInterfaceImpl::getVideoCountByLayout",
            [&] { Mgr()->getVideoCountByLayout(Plenova::VIDEOLAYOUTMODE(layout)); });
    return 0;
}

void VideoInterfaceImpl::setMainVideoShowMode(Bridgeon::MAIN_VIDEO_SHOW_MODE mode) {
    SdkCall(this, "VideoInterfaceImpl::setMainVideoShowMode",
            [&] { Mgr()->setMainVideoShowMode(Plenova::MAIN_VIDEO_SHOW_MODE(mode)); });
}

// Takes a frame out of the manager into a local engine frame, then moves its pixels into shared
// ownership. The :: on the local's type selects the engine's RawFrame, as distinct from
// Bridgeon::RawFrame.
bool VideoInterfaceImpl::GetVideoImg(const Bridgeon::UsrCamID& cam, Bridgeon::RawFrame& frame) {
    const Plenova::UsrCamID id = ToEngine(cam);
    ::RawFrame local;
    // Both a refused call and a manager without a picture return here, before frame is touched, so
    // the caller's previous frame stays intact.
    if (!SdkAsk(this, "VideoInterfaceImpl::GetVideoImg", false,
                [&] { return Mgr()->GetVideoImg(id, local); }))
        return false;
    // The engine's buffer is shared, not copied; the frame holds its own reference to it.
    auto pixels = std::make_shared<const QByteArray>(std::move(local.data));
    // Only local.data was moved from, so the remaining fields of local can still be read.
    frame.bitsPerPixel = local.bitsPerPixel;
    frame.seq = local.seq;
    frame.width = local.width;
    frame.height = local.height;
    frame.stride = local.stride;
    frame.time = local.time;
    // A bare pointer into the shared buffer. It is valid while frame.pixels, or a copy of it, is
    // held, so code that keeps the pointer must keep that reference too.
    frame.data = pixels->constData();
    frame.size = pixels->size();
    // Has to come after the two lines above: once moved from, pixels is null and could no longer
    // supply the address and size.
    frame.pixels = std::move(pixels);
    return true;
}

// Selects a camera by its id; the overload below sends a terminal's settings instead. Both end in
// the manager's setCamera, told apart by their arguments.
void VideoInterfaceImpl::setCamera(const Bridgeon::UsrCamID& cam) {
    const Plenova::UsrCamID id = ToEngine(cam);
    SdkCall(this, "VideoInterfaceImpl::setCamera", [&] { Mgr()->setCamera(id); });
}

void VideoInterfaceImpl::setCamera(short termId, const Bridgeon::VideoSetting& setting) {
    const Plenova::VideoSetting record = ToEngine(setting);
    SdkCall(this, "VideoInterfaceImpl::setCamera", [&] { Mgr()->setCamera(termId, record); });
}

void VideoInterfaceImpl::getCameraInfos(short termId, ZArray<Bridgeon::CameraInfo>& infos) {
    // The list is fetched into a local first, so infos is neither read nor written on the SDK
    // thread.
    const auto list = SdkAsk(this, "VideoInterfaceImpl::getCameraInfos", std::vector<Plenova::CameraInfo>(),
                             [&] { return Mgr()->getCameraInfos(termId); });
    // Cleared after the call whatever its outcome, so a refused call leaves an empty array and not
    // the old entries.
    infos.clear();
    for (const Plenova::CameraInfo& info : list)
        infos.push_back(ToZ(info));
}

void VideoInterfaceImpl::getAllOpenCamera(short termId, ZArray<Bridgeon::UsrCamID>& cams) {
    // A refused call goes through the same conversion with an empty vector.
    ToZ(SdkAsk(this, "VideoInterfaceImpl::getAllOpenCamera", std::vector<Plenova::UsrCamID>(),
               [&] { return Mgr()->getAllOpenCamera(termId); }),
        cams);
}

int VideoInterfaceImpl::getCameraShowNo(const Bridgeon::UsrCamID& cam) {
    const Plenova::UsrCamID id = ToEngine(cam);
    return SdkAsk(this, "VideoInterfaceImpl::getCameraShowNo", 0, [&] { return Mgr()->getCameraShowNo(id); });
}

bool VideoInterfaceImpl::checkCam(const Bridgeon::UsrCamID& cam) {
    const Plenova::UsrCamID id = ToEngine(cam);
    return SdkAsk(this, "VideoInterfaceImpl::checkCam", false, [&] { return Mgr()->checkCam(id); });
}

Bridgeon::UsrCamID VideoInterfaceImpl::getDefCam(short termId) {
    // A refused call gives the conversion of a default engine id, so the returned value does not
    // show by itself that the manager was never asked.
    return ToZ(SdkAsk(this, "VideoInterfaceImpl::getDefCam", Plenova::UsrCamID(),
                      [&] { return Mgr()->getDefCam(termId); }));
}

bool VideoInterfaceImpl::isSupportPTZ(const Bridgeon::UsrCamID& cam) {
    const Plenova::UsrCamID id = ToEngine(cam);
    return SdkAsk(this, "VideoInterfaceImpl::isSupportPTZ", false, [&] { return Mgr()->isSupportPTZ(id); });
}

// The direction goes to the manager as a plain int, with no cast or range check here.
// stopAdjustDirection names just the camera, so the direction need not be remembered for it.
void VideoInterfaceImpl::startAdjustDirection(const Bridgeon::UsrCamID& cam, int direction) {
    const Plenova::UsrCamID id = ToEngine(cam);
    SdkCall(this, "VideoInterfaceImpl::startAdjustDirection",
            [&] { Mgr()->startAdjustDirection(id, direction); });
}

// Works like the direction pair, but zoom has its own stop call.
void VideoInterfaceImpl::startAdjustZoom(const Bridgeon::UsrCamID& cam, int zoom) {
    const Plenova::UsrCamID id = ToEngine(cam);
    SdkCall(this, "VideoInterfaceImpl::startAdjustZoom", [&] { Mgr()->startAdjustZoom(id, zoom); });
}

void VideoInterfaceImpl::stopAdjustDirection(const Bridgeon::UsrCamID& cam) {
    const Plenova::UsrCamID id = ToEngine(cam);
    SdkCall(this, "VideoInterfaceImpl::stopAdjustDirection", [&] { Mgr()->stopAdjustDirection(id); });
}

void VideoInterfaceImpl::stopAdjustZoom(const Bridgeon::UsrCamID& cam) {
    const Plenova::UsrCamID id = ToEngine(cam);
    SdkCall(this, "VideoInterfaceImpl::stopAdjustZoom", [&] { Mgr()->stopAdjustZoom(id); });
}

ZString VideoInterfaceImpl::getAllIPCamera() {
    // All cameras come back in a single string, whose layout is the manager's and is not parsed
    // here.
    return ToZ(SdkAsk(this, "VideoInterfaceImpl::getAllIPCamera", QString(),
                      [] { return Mgr()->getAllIPCamera(); }));
}

int VideoInterfaceImpl::addIPCamera(const ZString& url) {
    const QString text = ToQ(url);
    // The manager's int is returned as it is; 0 also stands for a refused call.
    return SdkAsk(this, "VideoInterfaceImpl::addIPCamera", 0, [&] { return Mgr()->addIPCamera(text); });
}

void VideoInterfaceImpl::tryConnectIPCamera(const ZString& url) {
    const QString text = ToQ(url);
    // Nothing is returned to the caller. Camera states reach the callback separately, as
    // onUpdateIPCameraState with the url and state.
    SdkCall(this, "VideoInterfaceImpl::tryConnectIPCamera", [&] { Mgr()->tryConnectIPCamera(text); });
}

void VideoInterfaceImpl::deleteIPCamera(const ZString& url) {
    const QString text = ToQ(url);
    SdkCall(this, "VideoInterfaceImpl::deleteIPCamera", [&] { Mgr()->deleteIPCamera(text); });
}

bool VideoInterfaceImpl::isIPCamera(const ZString& sid) {
    const QString text = ToQ(sid);
    // Takes a device sid where the three operations above take a url; the text is converted in the
    // same way. A refused call answers false.
    return SdkAsk(this, "VideoInterfaceImpl::isIPCamera", false, [&] { return Mgr()->isIPCamera(text); });
}
