#include "MediaCallbacks.h"

#include "ConvertVideoCallback.h"
#include "VideoManager.h"
#include "VideoWallManager.h"
#include "bridgeon/Bridgeon.h"
#include "bridgeon/IVideo.h"

namespace kernova::media {

void registerMediaCallbacks() { getVideoInterface().setCallback(&ConvertVideoCallback::instance()); }

void createMediaManagers() {
    VideoManager::instance();
    VideoWallManager::instance();
}

}  // namespace kernova::media
