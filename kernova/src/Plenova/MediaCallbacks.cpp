#include "MediaCallbacks.h"

#include "ConvertScreenShareCallback.h"
#include "ConvertVideoCallback.h"
#include "ScreenShareManager.h"
#include "VideoManager.h"
#include "VideoWallManager.h"
#include "bridgeon/Bridgeon.h"
#include "bridgeon/IScreenShare.h"
#include "bridgeon/IVideo.h"

namespace kernova::media {

void registerMediaCallbacks() {
    getVideoInterface().setCallback(&ConvertVideoCallback::instance());
    getScreenShare().setCallback(&ConvertScreenShareCallback::instance());
}

void createMediaManagers() {
    VideoManager::instance();
    VideoWallManager::instance();
    ScreenShareManager::instance();
}

}  // namespace kernova::media
