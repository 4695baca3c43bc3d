// Screen-share events, called on the SDK thread while registered (IScreenShare::setCallback).
// Records passed by reference live only during the call. Command and error values are the engine's.
#pragma once

#include "bridgeon/ScreenShareRecords.h"

class IScreenShareCallback {
public:
    virtual void notifyCtrlReqState(bool /*allow*/) {}
    virtual void notifyStartScreenShare(const Bridgeon::ScreenShareInfo& /*info*/) {}
    virtual void notifyStopScreenShare(short /*termId*/) {}
    // Every byte of the picture, zeros included.
    virtual void GetSharerSrcPicRsp(const ZString& /*bytes*/, const ZSize& /*size*/) {}
    virtual void notifyRequestCtrlRight(short /*termId*/) {}
    virtual void notifyCancelCtrlReq(short /*termId*/) {}
    virtual void notifyRejctCtrlReq(short /*operatorId*/, short /*termId*/, int /*reason*/) {}
    virtual void notifyGiveCtrlRight(short /*operatorId*/, short /*termId*/) {}
    virtual void notifyReleaseCtrlRight(short /*operatorId*/, short /*termId*/) {}
    virtual void notifyTmpSetRemoteCtrlState(short /*termId*/, bool /*on*/) {}
    virtual void notifyRequestMark(short /*termId*/) {}
    virtual void notifyCancelMarkReq(short /*termId*/) {}
    virtual void notifyStartMark(short /*termId*/) {}
    virtual void notifyStopMark(short /*termId*/) {}
    virtual void notifyMarkData(Bridgeon::MarkData /*mark*/) {}
    // Never called.
    virtual void notifyRemoveMarkData(short /*termId*/, const ZArray<Bridgeon::RemoveMarkData>& /*marks*/) {}
    virtual void sendAllMarkData(const ZArray<Bridgeon::MarkData>& /*marks*/) {}
    virtual void notifyClearAllMarks() {}
    virtual void notifyEnableOtherMarked(short /*termId*/, bool /*on*/) {}
    virtual void notifyMousePos(short /*termId*/, int /*x*/, int /*y*/) {}
    // The changed region.
    virtual void notifyFameData(short /*termId*/, const ZRect& /*rect*/) {}
    virtual void frameRate(float /*sent*/, float /*shown*/) {}
    // Never called.
    virtual void notifySendBuf(int /*size*/) {}
    virtual void notifyCatchScreen() {}
    virtual void notifyIndicator(int /*a*/, int /*b*/) {}
    virtual void onCallSuccess(int /*command*/) {}
    virtual void onCallFailure(int /*command*/, int /*error*/) {}
    virtual void carvoConnectReq(const ZString& /*text*/, int /*value*/) {}
    virtual void carvoClientOffline() {}

protected:
    ~IScreenShareCallback() = default;
};
