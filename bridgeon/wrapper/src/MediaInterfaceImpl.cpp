/*
 * Plays media through the engine's MediaMgr and reports its events to an IMediaCallback. Signals
 * whose arguments suit the callback are bound with Forward, while those that need a conversion or
 * drop an argument go through OnEvent and Notify. Requests convert their arguments to Qt or engine
 * types first and then run on the manager through SdkCall or SdkAsk. startPlay also uses the
 * overlay store, where it files the picture before the manager is told its name.
 */
#include "MediaInterfaceImpl.h"

#include "plenova/Plenova.h"

using bridgeon::SdkAsk;
using bridgeon::SdkCall;
using bridgeon::ToZ;
using C = IMediaCallback;

namespace {

MediaMgr* Mgr() { return getMediaMgrInstance(); }

// The name links two engine objects: startPlay stores the picture under it and gives the same name
// to the manager. Both uses must stay equal or the picture is not found.
const char* const kDefaultPicture = "media_default_picture";

}  // namespace

MediaInterfaceImpl::MediaInterfaceImpl() {
    MediaMgr* m = Mgr();
    OnEvent(m, &MediaMgr::s_mediaOpened, "MediaInterfaceImpl::slot_mediaOpened",
            [this](int duration, const QSize& size) {
                Notify([&](C* c) { c->mediaOpened(duration, ToZ(size)); });
            });
    // The signal's second argument is dropped, because the callback takes only the terminal id.
    OnEvent(m, &MediaMgr::s_memberMediaData, "MediaInterfaceImpl::slot_memberMediaData",
            [this](short termId, int) { Notify([&](C* c) { c->memberMediaData(termId); }); });
    Forward(m, &MediaMgr::s_mediaStart, "MediaInterfaceImpl::slot_mediaStart", &C::mediaStart);
    Forward(m, &MediaMgr::s_mediaStop, "MediaInterfaceImpl::slot_mediaStop", &C::mediaStop);
    Forward(m, &MediaMgr::s_mediaPause, "MediaInterfaceImpl::slot_mediaPause", &C::onMediaPause);
    Forward(m, &MediaMgr::s_playPosSetted, "MediaInterfaceImpl::slot_playPosSetted", &C::onSetPlayPosition);
    OnEvent(
        m, &MediaMgr::s_speedStatic, "MediaInterfaceImpl::slot_speedStatic",
        [this](const Plenova::VideoStreamStatic& stat) { Notify([&](C* c) { c->speedStatic(ToZ(stat)); }); });
}

void MediaInterfaceImpl::setCallback(IMediaCallback* callback) { StoreCallback(callback); }

void MediaInterfaceImpl::setDefaultPicture(const ZString& name) {
    const QString text = bridgeon::ToQ(name);
    SdkCall(this, "MediaInterfaceImpl::setDefaultPicture", [&] { Mgr()->setDefaultPicture(text); });
}

// The picture's bytes are copied into the QByteArray here, so the resource does not depend on the
// caller's ZImage afterwards. The name given to the manager is the fixed one, which takes the
// place of a name set earlier through setDefaultPicture.
void MediaInterfaceImpl::startPlay(const ZString& file, const ZImage& picture) {
    const QString path = bridgeon::ToQ(file);
    OverlayResource::Resource resource;
    resource.name = QString::fromLatin1(kDefaultPicture);
    resource.size = QSize(picture.getWidth(), picture.getHeight());
    resource.value = 30;
    resource.data = QByteArray(picture.getData(), picture.getDataSize());
    SdkCall(this, "MediaInterfaceImpl::startPlay", [&] {
        // The order matters: the resource must be in the store before its name is handed out, and
        // the name must be set before playing starts. One SdkCall holds all three steps, so they
        // run together.
        getOverlayResource()->addResource(resource.name, resource);
        Mgr()->setDefaultPicture(resource.name);
        Mgr()->startPlay(path, 0, 0, 0);
    });
}

BRIDGEON_DO(MediaInterfaceImpl, stopPlay, Mgr)
BRIDGEON_DO1(MediaInterfaceImpl, pausePlay, bool, Mgr)
BRIDGEON_DO1(MediaInterfaceImpl, setPlayPosition, int, Mgr)

Bridgeon::MediaInfo MediaInterfaceImpl::getMediaInfo() {
    const Plenova::MediaInfo info = SdkAsk(this, "MediaInterfaceImpl::getMediaInfo", Plenova::MediaInfo(),
                                           [] { return Mgr()->getMediaInfo(); });
    Bridgeon::MediaInfo out;
    out.termId = info.termId;
    out.state = info.state;
    out.file = ToZ(info.file);
    return out;
}

void MediaInterfaceImpl::setDefinition(Media_Video_Definition) {
    SdkCall(this, "MediaInterfaceImpl::setDefinition", [] {});
}

IMedia::Media_Video_Definition MediaInterfaceImpl::getDefinition() {
    SdkCall(this, "MediaInterfaceImpl::getDefinition", [] {});
    return MEDIA_DEF_STANDARD;
}

// Only the height decides; the width is ignored. 1280x720 gives HIGH, 640x360 gives STANDARD and
// 320x240 gives LOW. Both limits belong to the higher class, so 719 is still STANDARD and 359 is
// LOW.
IMedia::Media_Video_Definition MediaInterfaceImpl::getDefinitionBySize(const ZSize& size) {
    SdkCall(this, "MediaInterfaceImpl::getDefinitionBySize", [] {});
    if (size.height >= 720)
        return MEDIA_DEF_HIGH;
    return size.height >= 360 ? MEDIA_DEF_STANDARD : MEDIA_DEF_LOW;
}

// The engine fills a local frame, and frame is written only after it has answered true. On false
// the caller's frame keeps its former contents.
bool MediaInterfaceImpl::getMediaFrame(short termId, MediaFrame& frame) {
    Plenova::MediaFrame local;
    if (!SdkAsk(this, "MediaInterfaceImpl::getMediaFrame", false,
                [&] { return Mgr()->getMediaFrame(termId, local); }))
        return false;
    frame.type = local.type;
    frame.data = bridgeon::ToZWhole(local.data);
    frame.width = local.width;
    frame.height = local.height;
    frame.time = local.time;
    return true;
}
