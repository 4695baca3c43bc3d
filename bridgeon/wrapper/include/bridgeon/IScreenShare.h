// Sharing the local screen, remote control of a shared screen and marks drawn over it
// (getScreenShare). Any thread; calls run on the SDK thread while the caller waits. Before
// initialize or after uninit a call returns its default. Outcomes come as IScreenShareCallback
// events; a failed command as onCallFailure. Enumeration values are the engine's.
#pragma once

#include "bridgeon/IScreenShareCallback.h"
#include "bridgeon/ScreenShareRecords.h"

class IScreenShare {
public:
    typedef int SC_CMD_DEF;

    virtual void setCallback(IScreenShareCallback* callback) = 0;
    // Always false: no projection-box server here.
    virtual bool toggleCarvoServer(bool on) = 0;
    virtual bool IsAllowCtrlReq() = 0;
    virtual void SetAllowCtrlReq(bool allow) = 0;
    virtual void Cfg(const Bridgeon::SSCFG& cfg) = 0;
    virtual void getConfig(Bridgeon::SSCFG& cfg) = 0;
    virtual bool IsStarted() = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual short GetSharer() = 0;
    // The picture comes as IScreenShareCallback::GetSharerSrcPicRsp.
    virtual void GetSharerSrcPic() = 0;
    virtual void requestCtrlRight() = 0;
    virtual void cancelCtrlReq() = 0;
    virtual void rejectCtrlReq(short termId, uint8_t reason) = 0;
    virtual void giveCtrlRight(short termId) = 0;
    virtual void releaseCtrlRight(short termId) = 0;
    // Any bytes, by length.
    virtual void ctrlMsg(const ZString& message) = 0;
    virtual short GetController() = 0;
    virtual bool isPauseControl() = 0;
    virtual void requestMarked() = 0;
    virtual void cancelMarkedReq() = 0;
    virtual void startMarked() = 0;
    virtual void stopMarked() = 0;
    virtual void enableOtherMark(bool on) = 0;
    virtual bool IsMarkedState() = 0;
    // Whether other terminals may mark.
    virtual bool IsEnableOtherMark() = 0;
    // The marks come as IScreenShareCallback::sendAllMarkData.
    virtual void syncGetAllMarkData() = 0;
    virtual void sendMarkData(const Bridgeon::MarkData& mark) = 0;
    virtual void removeMarkDatas(const ZArray<Bridgeon::RemoveMarkData>& marks) = 0;
    virtual void clearAllMarks() = 0;
    // point may be null (taken as 0, 0).
    virtual void sendMouseMsg(int type, int key, const Bridgeon::Point* point) = 0;
    virtual ZString getMouseMsgName(int type, int key) = 0;
    virtual void sendKeyMsg(int type, Bridgeon::KeyCode key, bool extended) = 0;
    virtual bool IsLineOffWhenScreenShare() = 0;
    virtual void getSupportMaxScreenSize(int* width, int* height) = 0;
    // The shared screen as 32-bit RGB; the image is filled whatever the answer.
    virtual bool getDecodeImg(ZImage& image) = 0;
    virtual void customizeCatchScreen(bool on) = 0;
    virtual bool isCustomizeCatchScreen() = 0;
    virtual void setCustomizeScreenImage(const ZString& bytes, const ZSize& size) = 0;

protected:
    ~IScreenShare() = default;
};
