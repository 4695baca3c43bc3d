// The client's receiver of screen-share events; every call comes on the core's platform thread.
#pragma once

#include <string>
#include <vector>

#include "kernova/ScreenShareRecords.h"

class IScreenShareListener {
public:
    virtual void notifyCtrlReqState(bool allow) = 0;
    virtual void notifyStartScreenShare(const CVT::ScreenShareInfo& info) = 0;
    virtual void notifyStopScreenShare(const std::string& operID) = 0;
    virtual void GetSharerSrcPicRsp(const std::string& picDat, const ZSize& picSZ) = 0;
    virtual void notifyRequestCtrlRight(const std::string& operID) = 0;
    virtual void notifyCancelCtrlReq(const std::string& operID) = 0;
    virtual void notifyRejctCtrlReq(const std::string& operID, const std::string& target, int reason) = 0;
    virtual void notifyGiveCtrlRight(const std::string& operID, const std::string& target) = 0;
    virtual void notifyReleaseCtrlRight(const std::string& operID, const std::string& target) = 0;
    virtual void notifyTmpSetRemoteCtrlState(const std::string& operID, bool bTmpStop) = 0;
    virtual void notifyRequestMark(const std::string& operID) = 0;
    virtual void notifyCancelMarkReq(const std::string& operID) = 0;
    virtual void notifyStartMark(const std::string& operID) = 0;
    virtual void notifyStopMark(const std::string& operID) = 0;
    virtual void notifyMarkData(const CVT::ScreenMarkData& mkdat) = 0;
    virtual void notifyRemoveMarkData(const std::string& member,
                                      const std::vector<CVT::ScreenMarkID>& ids) = 0;
    virtual void sendAllMarkData(const std::vector<CVT::ScreenMarkData>& marks) = 0;
    virtual void notifyClearAllMarks() = 0;
    virtual void notifyEnableOtherMarked(const std::string& operID, bool bEnable) = 0;
    virtual void notifyMousePos(const std::string& shareID, int x, int y) = 0;
    virtual void notifyFameData(const std::string& shareID, const ZRect& rtChanged) = 0;
    virtual void frameRate(float fRate, float dataKBRate) = 0;
    virtual void notifySendBuf(int size) = 0;
    virtual void notifyCatchScreen() = 0;
    virtual void onCallSucceed(int cmd) = 0;
    virtual void onCallFailure(int cmd, int err) = 0;
    virtual void carvoConnectReq(const std::string& connCode, int timeout) = 0;
    virtual void carvoClientOffline() = 0;

protected:
    ~IScreenShareListener() = default;
};
