// The wrapper's entry points: one getter per interface, each returning the one process-wide
// object (made on the first call; the first calls come from one thread).
#pragma once

#include "bridgeon/IAudio.h"
#include "bridgeon/IBroadcast.h"
#include "bridgeon/IFileConvert.h"
#include "bridgeon/IFileConvertCallback.h"
#include "bridgeon/IFileTransfer.h"
#include "bridgeon/IInvite.h"
#include "bridgeon/ILogin.h"
#include "bridgeon/IMedia.h"
#include "bridgeon/IMember.h"
#include "bridgeon/IPSTNControl.h"
#include "bridgeon/IPagelens.h"
#include "bridgeon/IPlenova.h"
#include "bridgeon/IScreenShare.h"
#include "bridgeon/IVideo.h"
#include "bridgeon/IWhiteBoard.h"
#include "bridgeon_export.h"

BRIDGEON_API IPlenova& getPlenovaInterface();
BRIDGEON_API ILogin& getLoginInterface();
BRIDGEON_API IMember& getMemberInterface();
BRIDGEON_API IInvite& getInviteInterface();
BRIDGEON_API IPSTNControl& getPSTNControlInterface();
BRIDGEON_API IVideo& getVideoInterface();
BRIDGEON_API IAudio& getAudioInterface();
BRIDGEON_API IMedia& getMediaInterface();
BRIDGEON_API IBroadcast& getBroadcastInterface();
BRIDGEON_API IScreenShare& getScreenShare();
BRIDGEON_API IWhiteBoard& getWhiteBoardInterface();
BRIDGEON_API IFileTransfer& getFileTransferInterface();
BRIDGEON_API IFileConvert& getFileConvertInterface();
BRIDGEON_API IPagelens& getPagelensInterface();
