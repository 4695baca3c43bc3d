/*
 * Passes screen-share events to the registered listener, converting SDK strings, marks and share
 * data into the program's own types. Most handlers wrap the listener call in a lambda and give it
 * to toListener(), which moves it to the right thread. Starting, stopping and failed calls do the
 * thread check themselves, because they have work to do besides the listener call. Terminal ids
 * become member ids only when the call is delivered.
 */
#include "ConvertScreenShareCallback.h"

#include "IMeetingSide.h"
#include "kernova_data/KernovaLog.h"
#include "MediaValues.h"
#include "PlatformEvent.h"
#include "ScreenShareValues.h"
#include "Tasks/TaskStartScreenShare.h"

using namespace kernova::media;

namespace {
// Called from inside the report lambdas, so the lookup runs at delivery and not on the thread the
// event came in on.
std::string member(short idTerminal) { return meetingSide().memberOf(idTerminal); }
}  // namespace

ConvertScreenShareCallback& ConvertScreenShareCallback::instance() {
    static ConvertScreenShareCallback converter;
    return converter;
}

// Runs report with the listener, or posts itself with a copy of report and does so on the second
// pass. The listener is read only at delivery, so one set or cleared in between is respected, and
// with none set the event is dropped. Reports must own what they use, which is why the callers
// capture by value.
template <class Fn>
void ConvertScreenShareCallback::toListener(Fn report) {
    if (!handleHereOrPost([this, report] { toListener(report); }))
        return;
    if (m_listener)
        report(m_listener);
}

void ConvertScreenShareCallback::notifyCtrlReqState(bool allow) {
    toListener([=](IScreenShareListener* l) { l->notifyCtrlReqState(allow); });
}

void ConvertScreenShareCallback::notifyStartScreenShare(const Bridgeon::ScreenShareInfo& info) {
    // The posted call holds this copy, since the SDK's reference need not outlive the callback. On
    // the second pass info refers to the copy kept in the task.
    Bridgeon::ScreenShareInfo copy(info);
    if (!handleHereOrPost([this, copy] { notifyStartScreenShare(copy); }))
        return;
    // The flag is set and the pending start task completed before the listener hears of the share,
    // so it finds both up to date. Both steps happen even when no listener is set.
    meetingSide().setDemonstrating(true);
    TaskStartScreenShare::instance().onSuccess();
    if (m_listener)
        m_listener->notifyStartScreenShare(fromSdkShareInfo(info));
}

void ConvertScreenShareCallback::notifyStopScreenShare(short idOperator) {
    if (!handleHereOrPost([this, idOperator] { notifyStopScreenShare(idOperator); }))
        return;
    // Reverse order of the start: the listener is told while the demonstrating flag is still set,
    // and the flag is cleared afterwards even without a listener.
    if (m_listener)
        m_listener->notifyStopScreenShare(member(idOperator));
    meetingSide().setDemonstrating(false);
}

void ConvertScreenShareCallback::GetSharerSrcPicRsp(const ZString& bytes, const ZSize& size) {
    // Converted before posting, so the queued report carries its own std::string of the picture
    // bytes and not the SDK's string.
    std::string picture = fromZString(bytes);
    toListener([=](IScreenShareListener* l) { l->GetSharerSrcPicRsp(picture, size); });
}

void ConvertScreenShareCallback::notifyRequestCtrlRight(short idOperator) {
    toListener([=](IScreenShareListener* l) { l->notifyRequestCtrlRight(member(idOperator)); });
}

void ConvertScreenShareCallback::notifyCancelCtrlReq(short idOperator) {
    toListener([=](IScreenShareListener* l) { l->notifyCancelCtrlReq(member(idOperator)); });
}

void ConvertScreenShareCallback::notifyRejctCtrlReq(short idOperator, short idTarget, int reason) {
    toListener([=](IScreenShareListener* l) {
        l->notifyRejctCtrlReq(member(idOperator), member(idTarget), reason);
    });
}

void ConvertScreenShareCallback::notifyGiveCtrlRight(short idOperator, short idTarget) {
    toListener(
        [=](IScreenShareListener* l) { l->notifyGiveCtrlRight(member(idOperator), member(idTarget)); });
}

void ConvertScreenShareCallback::notifyReleaseCtrlRight(short idOperator, short idTarget) {
    toListener(
        [=](IScreenShareListener* l) { l->notifyReleaseCtrlRight(member(idOperator), member(idTarget)); });
}

void ConvertScreenShareCallback::notifyTmpSetRemoteCtrlState(short idOperator, bool tmpStop) {
    toListener([=](IScreenShareListener* l) { l->notifyTmpSetRemoteCtrlState(member(idOperator), tmpStop); });
}

void ConvertScreenShareCallback::notifyRequestMark(short idOperator) {
    toListener([=](IScreenShareListener* l) { l->notifyRequestMark(member(idOperator)); });
}

void ConvertScreenShareCallback::notifyCancelMarkReq(short idOperator) {
    toListener([=](IScreenShareListener* l) { l->notifyCancelMarkReq(member(idOperator)); });
}

void ConvertScreenShareCallback::notifyStartMark(short idOperator) {
    toListener([=](IScreenShareListener* l) { l->notifyStartMark(member(idOperator)); });
}

void ConvertScreenShareCallback::notifyStopMark(short idOperator) {
    toListener([=](IScreenShareListener* l) { l->notifyStopMark(member(idOperator)); });
}

void ConvertScreenShareCallback::notifyMarkData(Bridgeon::MarkData mark) {
    toListener([=](IScreenShareListener* l) { l->notifyMarkData(fromSdkMark(mark)); });
}

void ConvertScreenShareCallback::notifyRemoveMarkData(short idOperator,
                                                      const ZArray<Bridgeon::RemoveMarkData>& marks) {
    // The report may run after the SDK call has returned, so it works on its own array; the
    // conversion to mark ids waits until delivery.
    ZArray<Bridgeon::RemoveMarkData> copy(marks);
    toListener(
        [=](IScreenShareListener* l) { l->notifyRemoveMarkData(member(idOperator), fromSdkMarkIds(copy)); });
}

void ConvertScreenShareCallback::sendAllMarkData(const ZArray<Bridgeon::MarkData>& marks) {
    ZArray<Bridgeon::MarkData> copy(marks);
    toListener([=](IScreenShareListener* l) { l->sendAllMarkData(fromSdkMarks(copy)); });
}

void ConvertScreenShareCallback::notifyClearAllMarks() {
    toListener([](IScreenShareListener* l) { l->notifyClearAllMarks(); });
}

void ConvertScreenShareCallback::notifyEnableOtherMarked(short idOperator, bool enable) {
    toListener([=](IScreenShareListener* l) { l->notifyEnableOtherMarked(member(idOperator), enable); });
}

void ConvertScreenShareCallback::notifyMousePos(short idSharer, int x, int y) {
    toListener([=](IScreenShareListener* l) { l->notifyMousePos(member(idSharer), x, y); });
}

void ConvertScreenShareCallback::notifyFameData(short idSharer, const ZRect& rect) {
    toListener([=](IScreenShareListener* l) { l->notifyFameData(member(idSharer), rect); });
}

void ConvertScreenShareCallback::frameRate(float sent, float shown) {
    toListener([=](IScreenShareListener* l) { l->frameRate(sent, shown); });
}

void ConvertScreenShareCallback::notifySendBuf(int size) {
    toListener([=](IScreenShareListener* l) { l->notifySendBuf(size); });
}

void ConvertScreenShareCallback::notifyCatchScreen() {
    toListener([](IScreenShareListener* l) { l->notifyCatchScreen(); });
}

void ConvertScreenShareCallback::onCallSuccess(int command) {
    toListener([=](IScreenShareListener* l) { l->onCallSucceed(command); });
}

void ConvertScreenShareCallback::onCallFailure(int command, int error) {
    // Checks the thread itself instead of using toListener(), so the log line is written once, at
    // delivery, and also when no listener is set.
    if (!handleHereOrPost([this, command, error] { onCallFailure(command, error); }))
        return;
    KLOG(0, "cmd = " << command << ",error = " << error);
    if (m_listener)
        m_listener->onCallFailure(command, error);
}

void ConvertScreenShareCallback::carvoConnectReq(const ZString& text, int value) {
    // As with the picture bytes, the text is turned into an owned string before the report can be
    // queued.
    std::string code = fromZString(text);
    toListener([=](IScreenShareListener* l) { l->carvoConnectReq(code, value); });
}

void ConvertScreenShareCallback::carvoClientOffline() {
    toListener([](IScreenShareListener* l) { l->carvoClientOffline(); });
}
