// Sharing the local screen, remote control and marks of a shared screen. start asks for the
// presenter right first and reports once to its result object; the other operations go straight
// to the SDK on the caller's thread.
#pragma once

#include <string>
#include <vector>

#include "kernova/IScreenShareListener.h"
#include "kernova/OnResult.h"
#include "kernova/ScreenShareRecords.h"
#include "zutils/ZImage.h"

class IScreenShareManager {
public:
    typedef CVT::ScreenMarkData MarkData;
    typedef CVT::ScreenMarkID MarkID;
    typedef CVT::ScreenShareInfo ScreenShareInfo;
    typedef CVT::ScreenShareCfg ScreenShareCfg;
    typedef int SC_CMD_DEF;

    // Not owned; null stops the events. Installed on the platform thread (the call does not wait).
    virtual void setScreenShareListener(IScreenShareListener* listener) = 0;
    virtual bool isAllowCtrlReq() = 0;
    virtual void setAllowCtrlReq(bool allow) = 0;
    virtual void cfg(const ScreenShareCfg& config) = 0;
    virtual void getConfig(ScreenShareCfg& config) = 0;
    virtual bool isStarted() = 0;
    // Success once the SDK confirms the share; failures 21 (a start is pending), 24, 25 (presenter
    // right refused) and 3 (no answer).
    virtual void start(CVT::OnResult* result) = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual std::string getSharer() = 0;
    virtual void getSharerSrcPic() = 0;
    virtual void requestCtrlRight() = 0;
    virtual void cancelCtrlReq() = 0;
    virtual void rejectCtrlReq(const std::string& idMember, uint8_t reason) = 0;
    virtual void giveCtrlRight(const std::string& idMember) = 0;
    virtual void releaseCtrlRight(const std::string& idMember) = 0;
    virtual void ctrlMsg(const std::string& data) = 0;
    virtual std::string getController() = 0;
    virtual bool isPauseControl() = 0;
    virtual void requestMarked() = 0;
    virtual void cancelMarkedReq() = 0;
    virtual void startMarked() = 0;
    virtual void stopMarked() = 0;
    virtual void enableOtherMark(bool enable) = 0;
    virtual bool isMarkedState() = 0;
    virtual bool isEnableOtherMark() = 0;
    virtual void syncGetAllMarkData() = 0;
    virtual void sendMarkData(const MarkData& mark) = 0;
    virtual void removeMarkDatas(const std::vector<MarkID>& ids) = 0;
    virtual void clearAllMarks() = 0;
    virtual void sendMouseMsg(int msgType, int keyType, const CVT::ScreenPoint* position) = 0;
    virtual std::string getMouseMsgName(int msgType, int keyType) = 0;
    virtual void sendKeyMsg(int msgType, unsigned short key, bool extended) = 0;
    virtual bool isLineOffWhenScreenShare() = 0;
    virtual void getSupportMaxScreenSize(int* width, int* height) = 0;
    virtual bool getDecodeImg(ZImage& image) = 0;
    virtual void customizeCatchScreen(bool on) = 0;
    virtual bool isCustomizeCatchScreen() = 0;
    virtual void setCustomizeScreenImage(const std::string& picture, const ZSize& size) = 0;

protected:
    ~IScreenShareManager() = default;
};
