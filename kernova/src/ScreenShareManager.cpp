/*
 * Passes screen-share calls on to the SDK's interface, turning member ids, texts, marks and
 * configurations into SDK values on the way in and back on the way out. Two calls take another
 * path: the listener is handed to the callback converter on the platform thread, and start goes to
 * a task that gets the caller's result object. The other calls run directly on the caller's
 * thread, and nothing is cached between them.
 */
#include "ScreenShareManager.h"

#include "kernova_data/KernovaLog.h"
#include "PlatformHop.h"
#include "Plenova/ConvertScreenShareCallback.h"
#include "Plenova/IMeetingSide.h"
#include "Plenova/MediaValues.h"
#include "Plenova/ScreenShareValues.h"
#include "Tasks/TaskStartScreenShare.h"
#include "bridgeon/Bridgeon.h"
#include "bridgeon/IScreenShare.h"

using namespace kernova::media;

namespace {
// Fetched anew at each call, so no reference to the SDK's interface is kept here.
IScreenShare& sdk() { return getScreenShare(); }
short terminalOf(const std::string& idMember) { return meetingSide().terminalOf(idMember); }
}  // namespace

ScreenShareManager& ScreenShareManager::instance() {
    static ScreenShareManager manager;
    return manager;
}

void ScreenShareManager::setScreenShareListener(IScreenShareListener* listener) {
    KLOG(1, "listener = " << static_cast<const void*>(listener));
    // The pointer is captured by value, and the false means that the call does not wait. The
    // listener may therefore not be in place yet on return, and it must stay alive for as long as
    // the converter can use it.
    kernova::runOnPlatformThread([listener] { ConvertScreenShareCallback::instance().setListener(listener); },
                                 false);
}

bool ScreenShareManager::isAllowCtrlReq() { return sdk().IsAllowCtrlReq(); }
void ScreenShareManager::setAllowCtrlReq(bool allow) { sdk().SetAllowCtrlReq(allow); }
void ScreenShareManager::cfg(const ScreenShareCfg& config) { sdk().Cfg(toSdkConfig(config)); }

void ScreenShareManager::getConfig(ScreenShareCfg& config) {
    // The SDK fills its own record type first; the caller's config is then overwritten as a whole.
    Bridgeon::SSCFG record;
    sdk().getConfig(record);
    config = fromSdkConfig(record);
}

bool ScreenShareManager::isStarted() { return sdk().IsStarted(); }

void ScreenShareManager::start(CVT::OnResult* result) {
    KLOG(0, "try to share screen");
    // The SDK is not called here: the task decides when sharing begins, and result is passed on
    // unchanged. A return from this method thus does not mean that sharing has started; isStarted
    // asks the SDK for that.
    TaskStartScreenShare::instance().start(result);
}

void ScreenShareManager::stop() { sdk().Stop(); }
void ScreenShareManager::pause() { sdk().pause(); }
void ScreenShareManager::resume() { sdk().resume(); }
// The SDK names the sharer by terminal id; the meeting side turns it into a member id, which is
// empty while no side is installed.
std::string ScreenShareManager::getSharer() { return meetingSide().memberOf(sdk().GetSharer()); }
void ScreenShareManager::getSharerSrcPic() { sdk().GetSharerSrcPic(); }
void ScreenShareManager::requestCtrlRight() { sdk().requestCtrlRight(); }
void ScreenShareManager::cancelCtrlReq() { sdk().cancelCtrlReq(); }
// In this call and the next two the member id is looked up at the moment of the call, so the
// request goes to the terminal that the member has now.
void ScreenShareManager::rejectCtrlReq(const std::string& idMember, uint8_t reason) {
    sdk().rejectCtrlReq(terminalOf(idMember), reason);
}
void ScreenShareManager::giveCtrlRight(const std::string& idMember) {
    sdk().giveCtrlRight(terminalOf(idMember));
}
void ScreenShareManager::releaseCtrlRight(const std::string& idMember) {
    sdk().releaseCtrlRight(terminalOf(idMember));
}
// Control data may hold zero bytes; toZString passes the size along, so they are kept.
void ScreenShareManager::ctrlMsg(const std::string& data) { sdk().ctrlMsg(toZString(data)); }
std::string ScreenShareManager::getController() { return meetingSide().memberOf(sdk().GetController()); }
bool ScreenShareManager::isPauseControl() { return sdk().isPauseControl(); }
void ScreenShareManager::requestMarked() { sdk().requestMarked(); }
void ScreenShareManager::cancelMarkedReq() { sdk().cancelMarkedReq(); }
void ScreenShareManager::startMarked() { sdk().startMarked(); }
void ScreenShareManager::stopMarked() { sdk().stopMarked(); }
void ScreenShareManager::enableOtherMark(bool enable) { sdk().enableOtherMark(enable); }
bool ScreenShareManager::isMarkedState() { return sdk().IsMarkedState(); }
bool ScreenShareManager::isEnableOtherMark() { return sdk().IsEnableOtherMark(); }
void ScreenShareManager::syncGetAllMarkData() { sdk().syncGetAllMarkData(); }
// The owner is the member named in the mark, not necessarily the local one; toSdkMark looks up
// that member's terminal.
void ScreenShareManager::sendMarkData(const MarkData& mark) { sdk().sendMarkData(toSdkMark(mark)); }
// Each id names one mark by owner and number, and the whole list goes to the SDK in a single call,
// in the caller's order.
void ScreenShareManager::removeMarkDatas(const std::vector<MarkID>& ids) {
    sdk().removeMarkDatas(toSdkMarkIds(ids));
}
void ScreenShareManager::clearAllMarks() { sdk().clearAllMarks(); }

void ScreenShareManager::sendMouseMsg(int msgType, int keyType, const CVT::ScreenPoint* position) {
    Bridgeon::Point point;
    // The fields are read only when there is a position, since null is a valid argument here.
    if (position) {
        point.x = position->x;
        point.y = position->y;
    }
    // A missing position stays null for the SDK and is not turned into the point 0, 0. The point
    // is a local variable, so its address is valid only until this call returns.
    sdk().sendMouseMsg(msgType, keyType, position ? &point : nullptr);
}

std::string ScreenShareManager::getMouseMsgName(int msgType, int keyType) {
    return fromZString(sdk().getMouseMsgName(msgType, keyType));
}
void ScreenShareManager::sendKeyMsg(int msgType, unsigned short key, bool extended) {
    sdk().sendKeyMsg(msgType, key, extended);
}
bool ScreenShareManager::isLineOffWhenScreenShare() { return sdk().IsLineOffWhenScreenShare(); }
void ScreenShareManager::getSupportMaxScreenSize(int* width, int* height) {
    // Both pointers go to the SDK as given, with no null check on this side.
    sdk().getSupportMaxScreenSize(width, height);
}
bool ScreenShareManager::getDecodeImg(ZImage& image) { return sdk().getDecodeImg(image); }
void ScreenShareManager::customizeCatchScreen(bool on) { sdk().customizeCatchScreen(on); }
bool ScreenShareManager::isCustomizeCatchScreen() { return sdk().isCustomizeCatchScreen(); }
// The picture is binary data in a string, so it is converted with its full length and not up to
// the first zero; its dimensions travel separately in size.
void ScreenShareManager::setCustomizeScreenImage(const std::string& picture, const ZSize& size) {
    sdk().setCustomizeScreenImage(toZString(picture), size);
}
