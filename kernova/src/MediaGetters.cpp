// libkernova.so's entry points of the media managers.
#include "AudioManager.h"
#include "FileConvertManager.h"
#include "FileTransferManager.h"
#include "LiveManager.h"
#include "MediaManager.h"
#include "ScreenShareManager.h"
#include "VideoManager.h"
#include "VideoWallManager.h"
#include "WhiteBoardManager.h"
#include "WhiteDataManager.h"
#include "kernova/MediaGetters.h"

KERNOVA_API IVideoManager& getVideoManager() { return VideoManager::instance(); }
KERNOVA_API IVideoWallManager& getVideoWallManager() { return VideoWallManager::instance(); }
KERNOVA_API IScreenShareManager& getScreenShareManager() { return ScreenShareManager::instance(); }
KERNOVA_API IMediaManager& getMediaManager() { return MediaManager::instance(); }
KERNOVA_API ILiveManager& getLiveManager() { return LiveManager::instance(); }
KERNOVA_API IWhiteBoardManager& getWhiteBoardManager() { return WhiteBoardManager::instance(); }
KERNOVA_API IAudioManager& getAudioManager() { return AudioManager::instance(); }
KERNOVA_API IFileConvertManager& getFileConvertManager() { return FileConvertManager::instance(); }
KERNOVA_API IFileTransferManager& getFileTransferManager() { return FileTransferManager::instance(); }
KERNOVA_API IWhiteDataManager& getWhiteDataManager() { return WhiteDataManager::instance(); }
