// The engine's exported getters. Each returns the one process-wide object, made on first use.
#pragma once

#include "plenova/AudioMgr.h"
#include "plenova/CBroadCast.h"
#include "plenova/CFileTransfer.h"
#include "plenova/CIMMgr.h"
#include "plenova/CInvite.h"
#include "plenova/CLoginMgr.h"
#include "plenova/CMeetRecord.h"
#include "plenova/CMemberMgr.h"
#include "plenova/CQAMgr.h"
#include "plenova/CNoticeMgr.h"
#include "plenova/CRollCallMgr.h"
#include "plenova/FileSvrCover.h"
#include "plenova/MediaMgr.h"
#include "plenova/MscInc.h"
#include "plenova/OverlayResource.h"
#include "plenova/PlenovaEngine.h"
#include "plenova/VPstnCtrol.h"
#include "plenova/VScreenShare.h"
#include "plenova/VideoMgr.h"
#include "plenova/WhiteBoardMgr.h"
#include "plenova_export.h"

PLENOVA_API PlenovaEngine* getPlenova();
PLENOVA_API const char* getPlenova_Ver();
PLENOVA_API CLoginMgr* getLoginMgrInstance();
PLENOVA_API CMemberMgr* getMemberInstance();
PLENOVA_API CIMMgr* getIMMgrInstance();
PLENOVA_API CQAMgr* getQAMgrInstance();
PLENOVA_API CInvite* getInviteInstance();
// Null when the engine has no telephone control (PlenovaControl::setPstnControlPresent).
PLENOVA_API VPstnCtrol* getPSTNCtlInstance();
PLENOVA_API VideoMgr* getVideoMgrInstance();
PLENOVA_API AudioMgr* getAudioMgrInstance();
PLENOVA_API MediaMgr* getMediaMgrInstance();
PLENOVA_API OverlayResource* getOverlayResource();
PLENOVA_API CBroadCast* getBroadCastInstance();
PLENOVA_API VScreenShare* getScreenShareInstance();
PLENOVA_API WhiteBoardMgr* getWhiteBoardMgrInstance();
PLENOVA_API SyncMgr* getSyncMgrInstance();
PLENOVA_API CFileTransfer* getFileTransferInstance();
PLENOVA_API FileTransNotify* getFileTransNotifyMgr();
PLENOVA_API FileSvrCover* getFileSvrCoverInstance();
PLENOVA_API CMeetRecord* GetMeetRecordInstance();
PLENOVA_API MscInc* getMscIncInstance();
// Whether the media server still forwards this member's streams (answer "IsMSCForwarding", else
// false).
PLENOVA_API bool IsMSCForwarding();
