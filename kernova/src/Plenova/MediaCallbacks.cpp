/*
 * Holds two start-up steps: one hands the converters to the SDK's interfaces so that events can
 * arrive, the other touches each media manager's instance so that it exists from start-up on. The
 * converters reach managers such as VideoManager and DocDemoManager through the same instance
 * calls.
 */
#include "MediaCallbacks.h"

#include "AudioManager.h"
#include "ConvertAudioCallback.h"
#include "ConvertFileConvertCallback.h"
#include "ConvertFileTransferProcess.h"
#include "FileTransferManager.h"
#include "FileConvertManager.h"
#include "ConvertMediaCallback.h"
#include "ConvertScreenShareCallback.h"
#include "LiveManager.h"
#include "MediaManager.h"
#include "PresenterEvents.h"
#include "ConvertVideoCallback.h"
#include "ConvertWhiteBoardCallback.h"
#include "DocumentDemo/DocDemoManager.h"
#include "ScreenShareManager.h"
#include "VideoManager.h"
#include "VideoWallManager.h"
#include "WhiteBoardManager.h"
#include "WhiteDataManager.h"
#include "bridgeon/Bridgeon.h"
#include "bridgeon/IAudio.h"
#include "bridgeon/IFileConvert.h"
#include "bridgeon/IFileTransfer.h"
#include "bridgeon/IMedia.h"
#include "bridgeon/IScreenShare.h"
#include "bridgeon/IVideo.h"
#include "bridgeon/IWhiteBoard.h"

namespace kernova::media {

// The SDK is given plain pointers. The video and white-board converters are function-local
// statics, so they are built here at the latest and a listener set earlier is kept.
void registerMediaCallbacks() {
    getVideoInterface().setCallback(&ConvertVideoCallback::instance());
    getScreenShare().setCallback(&ConvertScreenShareCallback::instance());
    getMediaInterface().setCallback(&ConvertMediaCallback::instance());
    getAudioInterface().setCallback(&ConvertAudioCallback::instance());
    getFileConvertInterface().setCallback(&ConvertFileConvertCallback::instance());
    getFileTransferInterface().setTransferProcess(&ConvertFileTransferProcess::instance());
    getWhiteBoardInterface().setCallback(&ConvertWhiteBoardCallback::instance());
}

// The returned references are dropped; the calls matter only for bringing the managers into being.
void createMediaManagers() {
    VideoManager::instance();
    VideoWallManager::instance();
    FileTransferManager::instance();
    FileConvertManager::instance();
    WhiteBoardManager::instance();
    WhiteDataManager::instance();
    ScreenShareManager::instance();
    AudioManager::instance();
    MediaManager::instance();
    LiveManager::instance();
    DocDemoManager::instance();
    // Comes last, so the managers above are in place before member events are listened to.
    PresenterEvents::instance().listenToMemberConverter();
}

}  // namespace kernova::media
