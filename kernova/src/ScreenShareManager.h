// The screen-share manager behind getScreenShareManager: start goes through the presenter-gated
// start task, everything else to the SDK's screen-share interface with member ids turned into
// terminal ids. Keeps only the listener (platform thread).
#pragma once

#include "kernova/IScreenShareManager.h"

// The class has no data members. Sharing state is read from the SDK at each call, and the listener
// is held by the callback converter, so two getters called in a row may reflect different moments.
class ScreenShareManager : public IScreenShareManager {
public:
    // The constructor is private, so this is how other code reaches the manager; it is created at
    // the first call.
    static ScreenShareManager& instance();

    // May be called from any thread; the change is made on the platform thread and may take effect
    // after the return.
    void setScreenShareListener(IScreenShareListener* listener) override;
    bool isAllowCtrlReq() override;
    void setAllowCtrlReq(bool allow) override;
    void cfg(const ScreenShareCfg& config) override;
    void getConfig(ScreenShareCfg& config) override;
    bool isStarted() override;
    // The outcome is reported through result, which is handed to the start task, so it must stay
    // valid beyond this call.
    void start(CVT::OnResult* result) override;
    void stop() override;
    void pause() override;
    void resume() override;
    std::string getSharer() override;
    void getSharerSrcPic() override;
    void requestCtrlRight() override;
    void cancelCtrlReq() override;
    // Members are named by member id throughout this interface; terminal ids do not leave the
    // implementation.
    void rejectCtrlReq(const std::string& idMember, uint8_t reason) override;
    void giveCtrlRight(const std::string& idMember) override;
    void releaseCtrlRight(const std::string& idMember) override;
    void ctrlMsg(const std::string& data) override;
    std::string getController() override;
    bool isPauseControl() override;
    void requestMarked() override;
    void cancelMarkedReq() override;
    void startMarked() override;
    void stopMarked() override;
    void enableOtherMark(bool enable) override;
    bool isMarkedState() override;
    bool isEnableOtherMark() override;
    void syncGetAllMarkData() override;
    void sendMarkData(const MarkData& mark) override;
    void removeMarkDatas(const std::vector<MarkID>& ids) override;
    void clearAllMarks() override;
    // A null position is allowed and reaches the SDK as null.
    void sendMouseMsg(int msgType, int keyType, const CVT::ScreenPoint* position) override;
    std::string getMouseMsgName(int msgType, int keyType) override;
    void sendKeyMsg(int msgType, unsigned short key, bool extended) override;
    bool isLineOffWhenScreenShare() override;
    void getSupportMaxScreenSize(int* width, int* height) override;
    bool getDecodeImg(ZImage& image) override;
    void customizeCatchScreen(bool on) override;
    bool isCustomizeCatchScreen() override;
    void setCustomizeScreenImage(const std::string& picture, const ZSize& size) override;

private:
    ScreenShareManager() = default;
};
