// libkernova.so's entry points of the media managers.
#include "VideoManager.h"
#include "VideoWallManager.h"
#include "kernova/MediaGetters.h"

KERNOVA_API IVideoManager& getVideoManager() { return VideoManager::instance(); }
KERNOVA_API IVideoWallManager& getVideoWallManager() { return VideoWallManager::instance(); }
