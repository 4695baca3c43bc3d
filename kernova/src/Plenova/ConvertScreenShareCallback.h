// Receives the SDK's screen-share events on the SDK thread and reports them on the platform thread
// to the screen-share listener, member ids for terminal ids. The start notice marks the meeting as
// demonstrating and completes a pending local start before the listener hears of it; the stop
// notice clears the flag after telling the listener.
#pragma once

#include "bridgeon/IScreenShareCallback.h"
#include "kernova/IScreenShareListener.h"

class ConvertScreenShareCallback : public IScreenShareCallback {
public:
    static ConvertScreenShareCallback& instance();

    // Platform thread (or before it runs).
    void setListener(IScreenShareListener* listener) { m_listener = listener; }

    void notifyCtrlReqState(bool allow) override;
    void notifyStartScreenShare(const Bridgeon::ScreenShareInfo& info) override;
    void notifyStopScreenShare(short idOperator) override;
    void GetSharerSrcPicRsp(const ZString& bytes, const ZSize& size) override;
    void notifyRequestCtrlRight(short idOperator) override;
    void notifyCancelCtrlReq(short idOperator) override;
    void notifyRejctCtrlReq(short idOperator, short idTarget, int reason) override;
    void notifyGiveCtrlRight(short idOperator, short idTarget) override;
    void notifyReleaseCtrlRight(short idOperator, short idTarget) override;
    void notifyTmpSetRemoteCtrlState(short idOperator, bool tmpStop) override;
    void notifyRequestMark(short idOperator) override;
    void notifyCancelMarkReq(short idOperator) override;
    void notifyStartMark(short idOperator) override;
    void notifyStopMark(short idOperator) override;
    void notifyMarkData(Bridgeon::MarkData mark) override;
    void notifyRemoveMarkData(short idOperator, const ZArray<Bridgeon::RemoveMarkData>& marks) override;
    void sendAllMarkData(const ZArray<Bridgeon::MarkData>& marks) override;
    void notifyClearAllMarks() override;
    void notifyEnableOtherMarked(short idOperator, bool enable) override;
    void notifyMousePos(short idSharer, int x, int y) override;
    void notifyFameData(short idSharer, const ZRect& rect) override;
    void frameRate(float sent, float shown) override;
    void notifySendBuf(int size) override;
    void notifyCatchScreen() override;
    void onCallSuccess(int command) override;
    void onCallFailure(int command, int error) override;
    void carvoConnectReq(const ZString& text, int value) override;
    void carvoClientOffline() override;

private:
    ConvertScreenShareCallback() = default;
    // Runs report(listener) on the platform thread when a listener is set; off that thread the
    // call is posted with the copies report holds.
    template <class Fn>
    void toListener(Fn report);

    IScreenShareListener* m_listener = nullptr;
};
