// IScreenShare over the engine's VScreenShare; its events reach the registered IScreenShareCallback.
#pragma once

#include "InterfaceObject.h"
#include "bridgeon/IScreenShare.h"

// SdkCall takes this object as a QObject and runs the functors on its thread, so the thread it
// belongs to decides where the manager is used.
class ScreenShareInterfaceImpl : public bridgeon::InterfaceObject<IScreenShareCallback>, public IScreenShare {
public:
    // Connects the events at once, before a callback can have been set through setCallback.
    ScreenShareInterfaceImpl();

    void setCallback(IScreenShareCallback* callback) override;
    bool toggleCarvoServer(bool on) override;
    bool IsAllowCtrlReq() override;
    void SetAllowCtrlReq(bool allow) override;
    void Cfg(const Bridgeon::SSCFG& cfg) override;
    // cfg keeps its old content when the call is refused.
    void getConfig(Bridgeon::SSCFG& cfg) override;
    bool IsStarted() override;
    void Start() override;
    void Stop() override;
    void pause() override;
    void resume() override;
    // Also 0 when the SDK thread cannot take the call; GetController behaves alike.
    short GetSharer() override;
    void GetSharerSrcPic() override;
    void requestCtrlRight() override;
    void cancelCtrlReq() override;
    void rejectCtrlReq(short termId, uint8_t reason) override;
    void giveCtrlRight(short termId) override;
    void releaseCtrlRight(short termId) override;
    void ctrlMsg(const ZString& message) override;
    short GetController() override;
    bool isPauseControl() override;
    void requestMarked() override;
    void cancelMarkedReq() override;
    void startMarked() override;
    void stopMarked() override;
    void enableOtherMark(bool on) override;
    bool IsMarkedState() override;
    bool IsEnableOtherMark() override;
    void syncGetAllMarkData() override;
    void sendMarkData(const Bridgeon::MarkData& mark) override;
    void removeMarkDatas(const ZArray<Bridgeon::RemoveMarkData>& marks) override;
    void clearAllMarks() override;
    // point may be null; the manager then gets a default one.
    void sendMouseMsg(int type, int key, const Bridgeon::Point* point) override;
    ZString getMouseMsgName(int type, int key) override;
    void sendKeyMsg(int type, Bridgeon::KeyCode key, bool extended) override;
    bool IsLineOffWhenScreenShare() override;
    // Neither value is written when the call is refused.
    void getSupportMaxScreenSize(int* width, int* height) override;
    // Fills image even when it returns false, so the result has to be checked first.
    bool getDecodeImg(ZImage& image) override;
    void customizeCatchScreen(bool on) override;
    bool isCustomizeCatchScreen() override;
    void setCustomizeScreenImage(const ZString& bytes, const ZSize& size) override;
};
