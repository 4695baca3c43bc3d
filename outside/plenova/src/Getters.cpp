/*
 * Gives access to the shared objects of the library, one per type. Each getter builds its object
 * on the first call, as a function-local static, and returns the same address from then on; C++
 * makes that first construction thread-safe. The objects live until the program exits, so callers
 * must not delete them. Constructor work, such as the metatype registration in CQAMgr, therefore
 * waits for the first call of the matching getter.
 */
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"

PlenovaEngine* getPlenova() {
    static PlenovaEngine engine;
    return &engine;
}

const char* getPlenova_Ver() { return "1.0.0-standin"; }

CLoginMgr* getLoginMgrInstance() {
    static CLoginMgr mgr;
    return &mgr;
}

CMemberMgr* getMemberInstance() {
    static CMemberMgr mgr;
    return &mgr;
}

CIMMgr* getIMMgrInstance() {
    static CIMMgr mgr;
    return &mgr;
}

CQAMgr* getQAMgrInstance() {
    static CQAMgr mgr;
    return &mgr;
}

CInvite* getInviteInstance() {
    static CInvite mgr;
    return &mgr;
}

VPstnCtrol* getPSTNCtlInstance() {
    static VPstnCtrol mgr;
    // The one getter here that can return null: PlenovaAnswer decides on each call, so test every
    // result rather than only the first.
    return PlenovaAnswer("getPSTNCtlInstance", true) ? &mgr : nullptr;
}

VideoMgr* getVideoMgrInstance() {
    static VideoMgr mgr;
    return &mgr;
}

AudioMgr* getAudioMgrInstance() {
    static AudioMgr mgr;
    return &mgr;
}

MediaMgr* getMediaMgrInstance() {
    static MediaMgr object;
    return &object;
}

OverlayResource* getOverlayResource() {
    static OverlayResource object;
    return &object;
}

CBroadCast* getBroadCastInstance() {
    static CBroadCast object;
    return &object;
}

VScreenShare* getScreenShareInstance() {
    static VScreenShare mgr;
    return &mgr;
}

WhiteBoardMgr* getWhiteBoardMgrInstance() {
    static WhiteBoardMgr mgr;
    return &mgr;
}

SyncMgr* getSyncMgrInstance() {
    static SyncMgr mgr;
    return &mgr;
}

CFileTransfer* getFileTransferInstance() {
    static CFileTransfer mgr;
    return &mgr;
}

FileTransNotify* getFileTransNotifyMgr() {
    static FileTransNotify mgr;
    return &mgr;
}

FileSvrCover* getFileSvrCoverInstance() {
    static FileSvrCover mgr;
    return &mgr;
}

CMeetRecord* GetMeetRecordInstance() {
    static CMeetRecord recorder;
    return &recorder;
}

bool IsMSCForwarding() {
    // Records through the control object directly, with the call written out as text.
    PlenovaControl::instance().record(QStringLiteral("IsMSCForwarding()"));
    return PlenovaAnswer("IsMSCForwarding", false);
}
