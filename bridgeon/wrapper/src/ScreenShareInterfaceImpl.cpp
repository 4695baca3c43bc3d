/*
 * Bridges the engine's screen share manager to callers that use Z types. Arguments are turned into
 * engine records on the calling thread, then a functor crosses to the SDK thread through SdkCall
 * or SdkAsk, and results are turned back after it returns. Because that crossing blocks, the
 * functors can capture locals and parameters by reference. Events travel the other way: the
 * constructor ties the manager's signals to slots that convert the arguments and call the stored
 * callback through Notify. The only state a caller sets here is that callback; the rest lives in
 * the manager.
 */
#include "ScreenShareInterfaceImpl.h"

#include "plenova/Plenova.h"

using bridgeon::SdkAsk;
using bridgeon::SdkCall;
using bridgeon::ToZ;
using C = IScreenShareCallback;

namespace {

// Passed to the BRIDGEON_ macros as their accessor. The operations call it inside the functor, so
// the manager is looked up on the SDK thread; the constructor calls it directly.
VScreenShare* Mgr() { return getScreenShareInstance(); }

// This overload and the set one below join the ToZ functions brought in from bridgeon, so the
// members pick a conversion by argument type alone. The byte count is passed along with the
// pointer because mark data is binary and need not end in a zero byte.
Bridgeon::MarkData ToZ(const Plenova::MarkData& mark) {
    Bridgeon::MarkData out;
    out.id1 = mark.id1;
    out.id2 = mark.id2;
    out.value = mark.value;
    out.data = ZString(reinterpret_cast<const char*>(mark.data.data()), int(mark.data.size()));
    return out;
}

// The way back for sendMarkData. The payload becomes an engine byte sequence, so the engine record
// does not depend on the caller's ZString.
Plenova::MarkData ToEngine(const Bridgeon::MarkData& mark) {
    Plenova::MarkData out;
    out.id1 = mark.id1;
    out.id2 = mark.id2;
    out.value = mark.value;
    out.data = bridgeon::ToBytes(mark.data);
    return out;
}

// Replaces what the array held. A std::set iterates in ascending order, so the result is sorted
// whatever order the values were inserted in.
void ToZ(const std::set<int>& from, ZArray<int>& to) {
    to.clear();
    for (int v : from)
        to.push_back(v);
}

// Duplicates collapse and the caller's order is lost: 3, 1, 3 becomes {1, 3}, which the ToZ above
// would hand back as 1, 3.
std::set<int> ToEngine(const ZArray<int>& from) {
    std::set<int> out;
    for (int i = 0; i < from.size(); ++i)
        out.insert(from[i]);
    return out;
}

}  // namespace

// Forward names a callback method directly where no conversion is written here; OnEvent takes a
// lambda where arguments must be converted or dropped. The string with each connection is its
// slot's name, in the "Class::slot_name" form that SlotName builds for logged calls.
ScreenShareInterfaceImpl::ScreenShareInterfaceImpl() {
    VScreenShare* m = Mgr();
    Forward(m, &VScreenShare::s_notifyCtrlReqState, "ScreenShareInterfaceImpl::slot_notifyCtrlReqState",
            &C::notifyCtrlReqState);
    OnEvent(m, &VScreenShare::s_notifyStartScreenShare,
            "ScreenShareInterfaceImpl::slot_notifyStartScreenShare",
            [this](const Plenova::ScreenShareInfo& info) {
                // The functor refers to info by reference, so it has to run before this slot
                // returns. The same holds for the other Notify functors below.
                Notify([&](C* c) {
                    Bridgeon::ScreenShareInfo record;
                    record.s1 = ToZ(info.s1);
                    record.s2 = ToZ(info.s2);
                    record.b1 = info.b1;
                    record.b2 = info.b2;
                    record.v1 = info.v1;
                    record.v2 = info.v2;
                    record.b3 = info.b3;
                    c->notifyStartScreenShare(record);
                });
            });
    Forward(m, &VScreenShare::s_notifyStopScreenShare, "ScreenShareInterfaceImpl::slot_notifyStopScreenShare",
            &C::notifyStopScreenShare);
    OnEvent(m, &VScreenShare::s_GetSharerSrcPicRsp, "ScreenShareInterfaceImpl::slot_GetSharerSrcPicRsp",
            [this](const QByteArray& bytes, const QSize& size) {
                // Picture bytes go through ToZWhole instead of the ToZ used for text; only the
                // size uses the ordinary overload.
                Notify([&](C* c) { c->GetSharerSrcPicRsp(bridgeon::ToZWhole(bytes), ToZ(size)); });
            });
    Forward(m, &VScreenShare::s_notifyRequestCtrlRight,
            "ScreenShareInterfaceImpl::slot_notifyRequestCtrlRight", &C::notifyRequestCtrlRight);
    Forward(m, &VScreenShare::s_notifyCancelCtrlReq, "ScreenShareInterfaceImpl::slot_notifyCancelCtrlReq",
            &C::notifyCancelCtrlReq);
    Forward(m, &VScreenShare::s_notifyRejctCtrlReq, "ScreenShareInterfaceImpl::slot_notifyRejctCtrlReq",
            &C::notifyRejctCtrlReq);
    Forward(m, &VScreenShare::s_notifyGiveCtrlRight, "ScreenShareInterfaceImpl::slot_notifyGiveCtrlRight",
            &C::notifyGiveCtrlRight);
    Forward(m, &VScreenShare::s_notifyReleaseCtrlRight,
            "ScreenShareInterfaceImpl::slot_notifyReleaseCtrlRight", &C::notifyReleaseCtrlRight);
    Forward(m, &VScreenShare::s_notifyTmpSetRemoteCtrlState,
            "ScreenShareInterfaceImpl::slot_notifyTmpSetRemoteCtrlState", &C::notifyTmpSetRemoteCtrlState);
    Forward(m, &VScreenShare::s_notifyRequestMark, "ScreenShareInterfaceImpl::slot_notifyRequestMark",
            &C::notifyRequestMark);
    Forward(m, &VScreenShare::s_notifyCancelMarkReq, "ScreenShareInterfaceImpl::slot_notifyCancelMarkReq",
            &C::notifyCancelMarkReq);
    Forward(m, &VScreenShare::s_notifyStartMark, "ScreenShareInterfaceImpl::slot_notifyStartMark",
            &C::notifyStartMark);
    Forward(m, &VScreenShare::s_notifyStopMark, "ScreenShareInterfaceImpl::slot_notifyStopMark",
            &C::notifyStopMark);
    OnEvent(m, &VScreenShare::s_notifyMarkData, "ScreenShareInterfaceImpl::slot_notifyMarkData",
            [this](const Plenova::MarkData& mark) { Notify([&](C* c) { c->notifyMarkData(ToZ(mark)); }); });
    OnEvent(m, &VScreenShare::s_sendAllMarkData, "ScreenShareInterfaceImpl::slot_sendAllMarkData",
            [this](const Plenova::MarkDataSeq& marks) {
                Notify([&](C* c) {
                    // The batch is delivered in one callback in the engine's order. An empty
                    // sequence still produces a call, with an empty array.
                    ZArray<Bridgeon::MarkData> array;
                    for (const Plenova::MarkData& mark : marks)
                        array.push_back(ToZ(mark));
                    c->sendAllMarkData(array);
                });
            });
    Forward(m, &VScreenShare::s_notifyClearAllMarks, "ScreenShareInterfaceImpl::slot_notifyClearAllMarks",
            &C::notifyClearAllMarks);
    Forward(m, &VScreenShare::s_notifyEnableOtherMarked,
            "ScreenShareInterfaceImpl::slot_notifyEnableOtherMarked", &C::notifyEnableOtherMarked);
    Forward(m, &VScreenShare::s_notifyMousePos, "ScreenShareInterfaceImpl::slot_notifyMousePos",
            &C::notifyMousePos);
    // The signal also carries a QSize, which the slot must accept to match the signature but does
    // not pass on: the callback gets the id and the rectangle.
    OnEvent(m, &VScreenShare::s_notifyFameData, "ScreenShareInterfaceImpl::slot_notifyFameData",
            [this](short id, const QRect& rect, const QSize&) {
                Notify([&](C* c) { c->notifyFameData(id, ToZ(rect)); });
            });
    Forward(m, &VScreenShare::s_frameRate, "ScreenShareInterfaceImpl::slot_frameRate", &C::frameRate);
    // The names differ on the two sides here: s_callFailed arrives as onCallFailure.
    Forward(m, &VScreenShare::s_callFailed, "ScreenShareInterfaceImpl::slot_callFailed", &C::onCallFailure);
    OnEvent(m, &VScreenShare::s_carvoConnectReq, "ScreenShareInterfaceImpl::slot_carvoConnectReq",
            [this](const QString& text, int value) {
                Notify([&](C* c) { c->carvoConnectReq(ToZ(text), value); });
            });
    Forward(m, &VScreenShare::s_carvoClientOffline, "ScreenShareInterfaceImpl::slot_carvoClientOffline",
            &C::carvoClientOffline);
}

void ScreenShareInterfaceImpl::setCallback(IScreenShareCallback* callback) { StoreCallback(callback); }

bool ScreenShareInterfaceImpl::toggleCarvoServer(bool) {
    SdkCall(this, "ScreenShareInterfaceImpl::toggleCarvoServer", [] {});
    return false;
}

bool ScreenShareInterfaceImpl::IsAllowCtrlReq() {
    // The fallback 0 makes SdkAsk work in int, so the manager's answer is widened and then
    // compared with 0. A refused call therefore reads as false, the same as a real "no".
    return SdkAsk(this, "ScreenShareInterfaceImpl::IsAllowCtrlReq", 0,
                  [] { return Mgr()->IsAllowCtrlReq(); }) != 0;
}

bool ScreenShareInterfaceImpl::IsStarted() {
    return SdkAsk(this, "ScreenShareInterfaceImpl::IsStarted", 0, [] { return Mgr()->IsStarted(); }) != 0;
}

// Each macro uses one name for the member, the manager's method and the log label, so renaming a
// method on one side alone stops the build here. BRIDGEON_ASK yields the type's zero value when
// the call is refused: GetSharer gives 0 and isPauseControl gives false, which the caller cannot
// tell from the same answer by the manager.
BRIDGEON_DO1(ScreenShareInterfaceImpl, SetAllowCtrlReq, bool, Mgr)
BRIDGEON_DO(ScreenShareInterfaceImpl, pause, Mgr)
BRIDGEON_DO(ScreenShareInterfaceImpl, resume, Mgr)
BRIDGEON_ASK(ScreenShareInterfaceImpl, short, GetSharer, Mgr)
BRIDGEON_DO(ScreenShareInterfaceImpl, GetSharerSrcPic, Mgr)
BRIDGEON_DO(ScreenShareInterfaceImpl, requestCtrlRight, Mgr)
BRIDGEON_DO(ScreenShareInterfaceImpl, cancelCtrlReq, Mgr)
BRIDGEON_DO1(ScreenShareInterfaceImpl, giveCtrlRight, short, Mgr)
BRIDGEON_DO1(ScreenShareInterfaceImpl, releaseCtrlRight, short, Mgr)
BRIDGEON_ASK(ScreenShareInterfaceImpl, short, GetController, Mgr)
BRIDGEON_ASK(ScreenShareInterfaceImpl, bool, isPauseControl, Mgr)
BRIDGEON_DO(ScreenShareInterfaceImpl, requestMarked, Mgr)
BRIDGEON_DO(ScreenShareInterfaceImpl, cancelMarkedReq, Mgr)
BRIDGEON_DO(ScreenShareInterfaceImpl, startMarked, Mgr)
BRIDGEON_DO(ScreenShareInterfaceImpl, stopMarked, Mgr)
BRIDGEON_DO1(ScreenShareInterfaceImpl, enableOtherMark, bool, Mgr)
BRIDGEON_ASK(ScreenShareInterfaceImpl, bool, IsMarkedState, Mgr)
BRIDGEON_ASK(ScreenShareInterfaceImpl, bool, IsEnableOtherMark, Mgr)
BRIDGEON_DO(ScreenShareInterfaceImpl, syncGetAllMarkData, Mgr)
BRIDGEON_DO(ScreenShareInterfaceImpl, clearAllMarks, Mgr)
BRIDGEON_ASK(ScreenShareInterfaceImpl, bool, IsLineOffWhenScreenShare, Mgr)
BRIDGEON_DO1(ScreenShareInterfaceImpl, customizeCatchScreen, bool, Mgr)
BRIDGEON_ASK(ScreenShareInterfaceImpl, bool, isCustomizeCatchScreen, Mgr)

void ScreenShareInterfaceImpl::Cfg(const Bridgeon::SSCFG& cfg) {
    // The engine record is completed on the calling thread, so the SDK thread never reads the
    // caller's cfg.
    VScreenShare::SSCFG record;
    record.first = cfg.first;
    record.encodeType = cfg.encodeType;
    for (int i = 0; i < cfg.rects.size(); ++i) {
        const ZRect& r = cfg.rects[i];
        // ZRect stores edges while QRect takes a width and height: left 10, top 20, right 110,
        // bottom 70 becomes QRect(10, 20, 100, 50). QRect's own right() is then 109, since it
        // counts the last column inside.
        record.rects.append(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
    }
    record.set1 = ToEngine(cfg.set1);
    record.set2 = ToEngine(cfg.set2);
    record.value5 = cfg.value5;
    record.value6 = cfg.value6;
    record.value7 = cfg.value7;
    record.value11 = cfg.value11;
    SdkCall(this, "ScreenShareInterfaceImpl::Cfg", [&] { Mgr()->Cfg(record); });
}

void ScreenShareInterfaceImpl::getConfig(Bridgeon::SSCFG& cfg) {
    VScreenShare::SSCFG record;
    // A refused call leaves cfg exactly as the caller passed it. False stands for refusal; an
    // exception from the manager is logged by Guarded instead.
    if (!SdkCall(this, "ScreenShareInterfaceImpl::getConfig", [&] { Mgr()->getConfig(record); }))
        return;
    cfg.first = record.first;
    cfg.encodeType = record.encodeType;
    // The caller may pass a record that is already filled, and push_back only appends, so old
    // rectangles are removed first. The set conversions below clear their own arrays.
    cfg.rects.clear();
    for (const QRect& r : record.rects)
        cfg.rects.push_back(ToZ(r));
    ToZ(record.set1, cfg.set1);
    ToZ(record.set2, cfg.set2);
    cfg.value5 = record.value5;
    cfg.value6 = record.value6;
    cfg.value7 = record.value7;
    cfg.value11 = record.value11;
}

void ScreenShareInterfaceImpl::Start() {
    // The text is logged on the SDK thread as "ScreenShareInterfaceImpl::slot_Start" before the
    // manager starts, so the line is there even if Start throws, but not when the call is refused.
    bridgeon::SdkCallLogged(this, "ScreenShareInterfaceImpl::Start", "start screen share",
                            [] { Mgr()->Start(); });
}

void ScreenShareInterfaceImpl::Stop() {
    bridgeon::SdkCallLogged(this, "ScreenShareInterfaceImpl::Stop", "stop screen share",
                            [] { Mgr()->Stop(); });
}

void ScreenShareInterfaceImpl::rejectCtrlReq(short termId, uint8_t reason) {
    SdkCall(this, "ScreenShareInterfaceImpl::rejectCtrlReq", [&] { Mgr()->rejectCtrlReq(termId, reason); });
}

void ScreenShareInterfaceImpl::ctrlMsg(const ZString& message) {
    const Plenova::ByteSeq bytes = bridgeon::ToBytes(message);
    // The manager receives the address of a local, which stays valid because the call blocks, and
    // only until this method returns.
    SdkCall(this, "ScreenShareInterfaceImpl::ctrlMsg", [&] { Mgr()->ctrlMsg(&bytes); });
}

void ScreenShareInterfaceImpl::sendMarkData(const Bridgeon::MarkData& mark) {
    const Plenova::MarkData record = ToEngine(mark);
    SdkCall(this, "ScreenShareInterfaceImpl::sendMarkData", [&] { Mgr()->sendMarkData(record); });
}

void ScreenShareInterfaceImpl::removeMarkDatas(const ZArray<Bridgeon::RemoveMarkData>& marks) {
    Plenova::RemoveMarkDataSeq list;
    // Just the two ids identify a mark to remove. Order and duplicates are kept, and an empty list
    // is still sent to the manager.
    for (int i = 0; i < marks.size(); ++i)
        list.push_back({marks[i].id1, marks[i].id2});
    SdkCall(this, "ScreenShareInterfaceImpl::removeMarkDatas", [&] { Mgr()->removeMarkDatas(list); });
}

void ScreenShareInterfaceImpl::sendMouseMsg(int type, int key, const Bridgeon::Point* point) {
    // The manager gets a pointer to this copy in either case, so a null point arrives as a default
    // Point and not as null.
    Plenova::Point copy;
    if (point)
        copy = {point->x, point->y};
    SdkCall(this, "ScreenShareInterfaceImpl::sendMouseMsg", [&] {
        // Both ints are cast by value, so the caller's numbers must be those of the engine's
        // enums.
        Mgr()->sendMouseMsg(VScreenShare::MOUSE_MSG_TYPE(type), VScreenShare::MOUSE_KEY_TYPE(key), &copy);
    });
}

ZString ScreenShareInterfaceImpl::getMouseMsgName(int type, int key) {
    return ToZ(SdkAsk(this, "ScreenShareInterfaceImpl::getMouseMsgName", QString(), [&] {
        return Mgr()->getMouseMsgName(VScreenShare::MOUSE_MSG_TYPE(type), VScreenShare::MOUSE_KEY_TYPE(key));
    }));
}

void ScreenShareInterfaceImpl::sendKeyMsg(int type, Bridgeon::KeyCode key, bool extended) {
    SdkCall(this, "ScreenShareInterfaceImpl::sendKeyMsg",
            [&] { Mgr()->sendKeyMsg(VScreenShare::KEY_MSG_TYPE(type), key, extended); });
}

void ScreenShareInterfaceImpl::getSupportMaxScreenSize(int* width, int* height) {
    // The manager writes through the caller's pointers while the caller waits. A refused call
    // writes neither, so set both values beforehand.
    SdkCall(this, "ScreenShareInterfaceImpl::getSupportMaxScreenSize",
            [&] { Mgr()->getSupportMaxScreenSize(width, height); });
}

bool ScreenShareInterfaceImpl::getDecodeImg(ZImage& image) {
    QByteArray bytes;
    QSize size;
    // bytes and size are declared outside the functor because they are read after it ends. The
    // offset is needed for the manager's call alone and is dropped with it.
    const bool ok = SdkAsk(this, "ScreenShareInterfaceImpl::getDecodeImg", false, [&] {
        QPoint offset(0, 0);
        return Mgr()->getDecodeImg(bytes, size, offset, 0);
    });
    // The image is overwritten whatever the result. After a refused call it gets no bytes and the
    // -1 by -1 of a default QSize, so test the returned value before using it.
    image.setFormat(ZImage::FormatRGB32);
    image.setData(bytes.constData(), bytes.size());
    image.setWidth(size.width());
    image.setHeight(size.height());
    return ok;
}

void ScreenShareInterfaceImpl::setCustomizeScreenImage(const ZString& bytes, const ZSize& size) {
    // This constructor makes a deep copy of the given length, so zero bytes inside the picture do
    // not cut it short.
    const QByteArray data(bytes.data(), bytes.size());
    const QSize qsize(size.width, size.height);
    SdkCall(this, "ScreenShareInterfaceImpl::setCustomizeScreenImage",
            [&] { Mgr()->setCustomizeScreenImage(data, qsize); });
}
