// libkernova.so's entry points of the media managers: process-wide objects made on first use,
// never freed by the caller.
#pragma once

#include "kernova/IAudioManager.h"
#include "kernova/IFileConvertListener.h"
#include "kernova/IFileConvertManager.h"
#include "kernova/IFileTransferManager.h"
#include "kernova/ILiveManager.h"
#include "kernova/IMediaManager.h"
#include "kernova/IScreenShareManager.h"
#include "kernova/IVideoManager.h"
#include "kernova/IVideoWallManager.h"
#include "kernova/IWhiteDataManager.h"
#include "kernova/IWhiteBoardListener.h"
#include "kernova/IWhiteBoardManager.h"
#include "kernova/KernovaApi.h"

KERNOVA_API IVideoManager& getVideoManager();
KERNOVA_API IVideoWallManager& getVideoWallManager();
KERNOVA_API IScreenShareManager& getScreenShareManager();
KERNOVA_API IMediaManager& getMediaManager();
KERNOVA_API ILiveManager& getLiveManager();
KERNOVA_API IWhiteBoardManager& getWhiteBoardManager();
KERNOVA_API IAudioManager& getAudioManager();
KERNOVA_API IFileConvertManager& getFileConvertManager();
KERNOVA_API IFileTransferManager& getFileTransferManager();
KERNOVA_API IWhiteDataManager& getWhiteDataManager();
