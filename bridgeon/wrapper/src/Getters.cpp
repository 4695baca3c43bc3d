/*
 * Hands out one long-lived object per interface, as a reference to its abstract type. The objects
 * are function-local statics, so each is constructed on the first call of its getter, and threads
 * racing for that first call wait until construction is done. Callers own nothing and must not
 * delete what they get.
 */
#include "AudioManagerImpl.h"
#include "BroadcastInterfaceImpl.h"
#include "CPlenova.h"
#include "FileConvertInterfaceImpl.h"
#include "FileTransferInterfaceImpl.h"
#include "MediaInterfaceImpl.h"
#include "InviteInterfaceImpl.h"
#include "LoginInterfaceImpl.h"
#include "MemberInterfaceImpl.h"
#include "PSTNControlInterfaceImpl.h"
#include "PagelensInterfaceImpl.h"
#include "ScreenShareInterfaceImpl.h"
#include "VideoInterfaceImpl.h"
#include "WhiteBoardInterfaceImpl.h"
#include "bridgeon/Bridgeon.h"

// Every interface object is made after CPlenova (its constructor asks for it), so it is destroyed
// before CPlenova joins the SDK thread at exit.

IPlenova& getPlenovaInterface() { return CPlenova::instance(); }

ILogin& getLoginInterface() {
    static LoginInterfaceImpl object;
    return object;
}

IMember& getMemberInterface() {
    static MemberInterfaceImpl object;
    return object;
}

IInvite& getInviteInterface() {
    static InviteInterfaceImpl object;
    return object;
}

IPSTNControl& getPSTNControlInterface() {
    static PSTNControlInterfaceImpl object;
    return object;
}

IVideo& getVideoInterface() {
    static VideoInterfaceImpl object;
    return object;
}

IAudio& getAudioInterface() {
    static AudioManagerImpl object;
    return object;
}

IMedia& getMediaInterface() {
    static MediaInterfaceImpl object;
    return object;
}

IBroadcast& getBroadcastInterface() {
    static BroadcastInterfaceImpl object;
    return object;
}

IScreenShare& getScreenShare() {
    static ScreenShareInterfaceImpl object;
    return object;
}

IWhiteBoard& getWhiteBoardInterface() {
    static WhiteBoardInterfaceImpl object;
    return object;
}

// The first call also brings up the engine's transfer object and its notification manager, since
// the constructor asks for both.
IFileTransfer& getFileTransferInterface() {
    static FileTransferInterfaceImpl object;
    return object;
}

// The first call connects the engine's conversion signals; signals emitted earlier are not
// replayed, so fetch the object and set its callback before starting work.
IFileConvert& getFileConvertInterface() {
    static FileConvertInterfaceImpl object;
    return object;
}

IPagelens& getPagelensInterface() {
    static PagelensInterfaceImpl object;
    return object;
}
