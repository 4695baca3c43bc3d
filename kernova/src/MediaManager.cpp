#include "MediaManager.h"

#include "kernova_data/KernovaLog.h"
#include "PlatformHop.h"
#include "Plenova/ConvertMediaCallback.h"
#include "Plenova/IMeetingSide.h"
#include "Plenova/MediaValues.h"
#include "Tasks/TaskStartPlayMedia.h"
#include "bridgeon/Bridgeon.h"
#include "bridgeon/IMedia.h"

using namespace kernova::media;

namespace {
constexpr int kMediaStopped = 2;
}

MediaManager& MediaManager::instance() {
    static MediaManager manager;
    return manager;
}

void MediaManager::setListener(IMediaListener* listener) {
    KLOG(1, "listener = " << static_cast<const void*>(listener));
    kernova::runOnPlatformThread([listener] { ConvertMediaCallback::instance().setListener(listener); },
                                 false);
}

void MediaManager::startPlay(const std::string& file, const ZImage& picture, OnStartPlayResult* result) {
    KLOG(0, "filename = " << file);
    TaskStartPlayMedia::instance().start(file, picture, result);
}

void MediaManager::stopPlay() {
    KLOG(0, "stop play");
    getMediaInterface().stopPlay();
}

void MediaManager::pausePlay(bool pause) {
    KLOG(0, "bPause = " << pause);
    getMediaInterface().pausePlay(pause);
}

void MediaManager::setPlayPosition(int position) { getMediaInterface().setPlayPosition(position); }

CVT::MediaInfo MediaManager::getMediaInfo() {
    Bridgeon::MediaInfo sdk = getMediaInterface().getMediaInfo();
    return {meetingSide().memberOf(short(sdk.termId)), sdk.state, fromZString(sdk.file)};
}

void MediaManager::setDefinition(Media_Video_Definition definition) {
    getMediaInterface().setDefinition(IMedia::Media_Video_Definition(definition));
}
IMediaManager::Media_Video_Definition MediaManager::getDefinition() {
    return getMediaInterface().getDefinition();
}
IMediaManager::Media_Video_Definition MediaManager::getDefinitionBySize(const ZSize& size) {
    return getMediaInterface().getDefinitionBySize(size);
}

bool MediaManager::getMediaFrame(const std::string& idMember, CVT::MediaFrame& frame) {
    IMedia::MediaFrame sdk;
    bool ok = getMediaInterface().getMediaFrame(meetingSide().terminalOf(idMember), sdk);
    frame = {sdk.type, fromZString(sdk.data), sdk.width, sdk.height, sdk.time};
    return ok;
}

void MediaManager::onMemberLeft(short idTerminal) {
    Bridgeon::MediaInfo info = getMediaInterface().getMediaInfo();
    if (info.termId == idTerminal && info.state != kMediaStopped)
        getMediaInterface().stopPlay();
}
