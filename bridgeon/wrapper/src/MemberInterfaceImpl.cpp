/*
 * Gives access to the members of a meeting, their roles, rights and audio and video states, on top
 * of the engine's CMemberMgr. The constructor routes the manager's signals to the IMemberCallback,
 * converting records and text on the way. Queries run through SdkAsk, or through SdkCall with a
 * local result that the lambda fills, and engine records are converted inside that call. Requests
 * for a change return nothing; their failures have callback methods of their own. The lambdas
 * refer to locals and parameters, so the code relies on SdkCall and SdkAsk finishing before they
 * return.
 */
#include "MemberInterfaceImpl.h"

#include "plenova/Plenova.h"

using bridgeon::SdkAsk;
using bridgeon::SdkCall;
using bridgeon::ToZ;
using C = IMemberCallback;

namespace {

CMemberMgr* Mgr() { return getMemberInstance(); }

}  // namespace

// Forward is used where the signal's arguments go to the callback method as they are, OnEvent
// where they must be converted, reordered or logged. The slot names are labels only and need not
// match the signal: s_roomStateChanged is labelled slot_roomLockChanged.
MemberInterfaceImpl::MemberInterfaceImpl() {
    CMemberMgr* m = Mgr();
    Forward(m, &CMemberMgr::s_actorTypeChanged, "MemberInterfaceImpl::slot_actorTypeChanged",
            &C::onActorChange);
    // The callback names the receiver before the former holder.
    OnEvent(m, &CMemberMgr::s_memberActorChanged, "MemberInterfaceImpl::slot_memberActorChanged",
            [this](short operatorId, short fromId, short toId, char actor) {
                // A signal of (1, 5, 7, actor), where 1 moves the role from 5 to 7, reaches the
                // callback as (1, 7, 5, actor). The ids are all of type short, so the compiler
                // would not notice a swap.
                Notify([&](C* c) { c->onMemberActorChange(operatorId, toId, fromId, actor); });
            });
    OnEvent(m, &CMemberMgr::s_nicknameChanged, "MemberInterfaceImpl::slot_nicknameChanged",
            [this](short a, short b, const std::string& name) {
                Notify([&](C* c) { c->onNicknameChange(a, b, ToZ(name)); });
            });
    Forward(m, &CMemberMgr::s_rightChanged, "MemberInterfaceImpl::slot_rightChanged", &C::onRightChange);
    Forward(m, &CMemberMgr::s_entered, "MemberInterfaceImpl::slot_entered", &C::onEnter);
    OnEvent(m, &CMemberMgr::s_left, "MemberInterfaceImpl::slot_left",
            [this](short id, const Plenova::Member& member, const std::string& reason) {
                // The signal carries the member's record along with the id, so the callback gets
                // the details without a lookup. The converted record is a local that ends with
                // this lambda.
                Notify([&](C* c) {
                    Bridgeon::Member record;
                    bridgeon::ToZ(member, record);
                    c->onLeft(id, record, ToZ(reason));
                });
            });
    Forward(m, &CMemberMgr::s_roomStateChanged, "MemberInterfaceImpl::slot_roomLockChanged",
            &C::onRoomLockChange);
    OnEvent(m, &CMemberMgr::s_videoStatus, "MemberInterfaceImpl::slot_videoStatus",
            [this](short op, short id, Plenova::VSTATUS o, Plenova::VSTATUS n) {
                // Logged before Notify, so the change is on record whether or not a callback is
                // set.
                BRIDGEON_LOG(0, "MemberInterfaceImpl::slot_videoStatus",
                             "idOperator = " + std::to_string(op) + ",idTerminal = " + std::to_string(id) +
                                 ",oldStatus = " + std::to_string(o) + ",newStatus = " + std::to_string(n));
                Notify([&](C* c) { c->onVideoStatus(op, id, o, n); });
            });
    Forward(m, &CMemberMgr::s_audioStatus, "MemberInterfaceImpl::slot_audioStatus", &C::onAudioStatus);
    Forward(m, &CMemberMgr::s_allAudioClose, "MemberInterfaceImpl::slot_allAudioClose", &C::onAllAudioClose);
    Forward(m, &CMemberMgr::s_setDemoFail, "MemberInterfaceImpl::slot_setDemoFail",
            &C::setDemonstratorFailure);
    Forward(m, &CMemberMgr::s_applyDemo, "MemberInterfaceImpl::slot_applyDemo", &C::onApplyDemonstrator);
    Forward(m, &CMemberMgr::s_applyDemoFailed, "MemberInterfaceImpl::slot_applyDemoFailed",
            &C::onApplyDemonstratorFailure);
    Forward(m, &CMemberMgr::s_allowDemoEx, "MemberInterfaceImpl::slot_allowDemoEx",
            &C::onAlloweDemonstratorFailure);
    Forward(m, &CMemberMgr::s_applyDemoReject, "MemberInterfaceImpl::slot_applyDemoReject",
            &C::onRejectApplyDemonstrator);
    Forward(m, &CMemberMgr::s_setHostFail, "MemberInterfaceImpl::slot_setHostFail", &C::setHostFailure);
    Forward(m, &CMemberMgr::s_setAssistantFail, "MemberInterfaceImpl::slot_setAssistantFail",
            &C::setAssistantFailure);
    Forward(m, &CMemberMgr::s_setOptionFail, "MemberInterfaceImpl::slot_setOptionFail", &C::setOptionFailure);
    Forward(m, &CMemberMgr::s_kickoutFail, "MemberInterfaceImpl::slot_kickoutFail", &C::kickoutFailure);
    Forward(m, &CMemberMgr::s_lockRoomFail, "MemberInterfaceImpl::slot_lockRoomFail", &C::lockRoomFailure);
    Forward(m, &CMemberMgr::s_setNicknameFail, "MemberInterfaceImpl::slot_setNicknameFail",
            &C::setNicknameFailure);
    // The signal has a text and a number overload, so QOverload has to name the one meant; a plain
    // member pointer would be ambiguous. Each is bound to the callback overload of the same kind,
    // and both share one label.
    OnEvent(m, QOverload<const QString&>::of(&CMemberMgr::s_serverNotifyUpdate),
            "MemberInterfaceImpl::slot_serverNotifyUpdate",
            [this](const QString& text) { Notify([&](C* c) { c->onServerNotifyUpdate(ToZ(text)); }); });
    OnEvent(m, QOverload<int>::of(&CMemberMgr::s_serverNotifyUpdate),
            "MemberInterfaceImpl::slot_serverNotifyUpdate",
            [this](int code) { Notify([&](C* c) { c->onServerNotifyUpdate(code); }); });
}

void MemberInterfaceImpl::setCallback(IMemberCallback* callback) { StoreCallback(callback); }

// Defines one getter without arguments. MEMBER_ASK(short, getMyTermId) yields a method with the
// label "MemberInterfaceImpl::getMyTermId" and the fallback short(), which is 0; for bool the
// fallback is false. Unlike the login getters, the engine's answer is passed on without a cast.
#define MEMBER_ASK(type, name)                                                                    \
    type MemberInterfaceImpl::name() {                                                            \
        return SdkAsk(this, "MemberInterfaceImpl::" #name, type(), [] { return Mgr()->name(); }); \
    }

// Adding a getter takes a line here and a declaration in the header; the name must be the same in
// CMemberMgr.
MEMBER_ASK(short, getMyTermId)
MEMBER_ASK(char, getMyActor)
MEMBER_ASK(bool, isNormalActor)
MEMBER_ASK(bool, isHost)
MEMBER_ASK(bool, isDemo)
MEMBER_ASK(bool, isAssistant)
MEMBER_ASK(int, getCompanyID)
MEMBER_ASK(bool, isRoomLocked)

Bridgeon::Contact MemberInterfaceImpl::getMyDetail() {
    Bridgeon::Contact out;
    // The engine answers with a pointer to its own record, so the copy is made inside the call and
    // the pointer never leaves it. A null pointer leaves out as a default Contact, which is then
    // the result.
    SdkCall(this, "MemberInterfaceImpl::getMyDetail", [&] {
        if (const Plenova::Contact* detail = Mgr()->getMyDetail())
            out = ToZ(*detail);
    });
    return out;
}

ZArray<unsigned char> MemberInterfaceImpl::getConferenceOptions() {
    // The engine's set is taken by value and then copied into an array. Since a std::set is sorted
    // and holds no duplicates, the array is ascending and free of repeats: options 7 and 2 come
    // out as 2, 7.
    const std::set<BYTE> options = SdkAsk(this, "MemberInterfaceImpl::getConferenceOptions", std::set<BYTE>(),
                                          [] { return Mgr()->getConferenceOptions(); });
    ZArray<unsigned char> out;
    for (BYTE option : options)
        out.push_back(option);
    return out;
}

bool MemberInterfaceImpl::getConferenceOption(unsigned char option) {
    return SdkAsk(this, "MemberInterfaceImpl::getConferenceOption", false,
                  [&] { return Mgr()->getConferenceOption(option); });
}

bool MemberInterfaceImpl::getMyRight(unsigned char right) {
    return SdkAsk(this, "MemberInterfaceImpl::getMyRight", false, [&] { return Mgr()->getMyRight(right); });
}

// Returns the whole table of meeting information, converted after the engine call has handed over
// its copy. The overload with a key asks the engine for a single entry instead of searching this
// table.
ZMap<ZString, ZString> MemberInterfaceImpl::getMeetInfo() {
    const Plenova::StringStringMap info =
        SdkAsk(this, "MemberInterfaceImpl::getMeetInfo", Plenova::StringStringMap(),
               [] { return Mgr()->getMeetInfo(); });
    ZMap<ZString, ZString> out;
    bridgeon::ToZ(info, out);
    return out;
}

ZString MemberInterfaceImpl::getMeetInfo(const ZString& key) {
    const QString text = bridgeon::ToQ(key);
    return ToZ(SdkAsk(this, "MemberInterfaceImpl::getMeetInfo", QString(),
                      [&] { return Mgr()->getMeetInfo(text); }));
}

// Uses the logged form of the call, with a log text built here. For terminal 7 and a password it
// reads "idTerminal = 7,hostPassword = ******"; for an empty password nothing follows the equals
// sign. The mask has a fixed width, so the log shows whether a password was given but not its
// length. Keep the clear text out of this string when changing it.
void MemberInterfaceImpl::setHostActorSync(short termId, const ZString& hostPassword) {
    const std::string password = bridgeon::ToStd(hostPassword);
    // The password goes to the engine only.
    bridgeon::SdkCallLogged(
        this, "MemberInterfaceImpl::setHostActorSync",
        "idTerminal = " + std::to_string(termId) + ",hostPassword = " + (password.empty() ? "" : "******"),
        [&] { Mgr()->setHostActorSync(termId, password); });
}

void MemberInterfaceImpl::setDemoActorSync(short termId) {
    SdkCall(this, "MemberInterfaceImpl::setDemoActorSync", [&] { Mgr()->setDemoActorSync(termId); });
}

void MemberInterfaceImpl::setAssistantSync(short termId, bool on) {
    SdkCall(this, "MemberInterfaceImpl::setAssistantSync", [&] { Mgr()->setAssistantSync(termId, on); });
}

void MemberInterfaceImpl::applyBecomeDemo() {
    SdkCall(this, "MemberInterfaceImpl::applyBecomeDemo", [] { Mgr()->applyBecomeDemo(); });
}

void MemberInterfaceImpl::allowDemoActor(short termId, bool allow) {
    SdkCall(this, "MemberInterfaceImpl::allowDemoActor", [&] { Mgr()->allowDemoActor(termId, allow); });
}

void MemberInterfaceImpl::applyBecomeAssistant() {
    SdkCall(this, "MemberInterfaceImpl::applyBecomeAssistant", [] { Mgr()->applyBecomeAssistant(); });
}

// The engine's map is converted within the call, so no engine record is used after it. If the call
// does not run, the result is an empty map. getAllMembers works the same way without the actor
// argument.
IMember::MemberMap MemberInterfaceImpl::getAllMember(char actor, bool flag) {
    MemberMap out;
    SdkCall(this, "MemberInterfaceImpl::getAllMember",
            [&] { bridgeon::ToZ(Mgr()->getAllMember(actor, flag), out); });
    return out;
}

IMember::MemberMap MemberInterfaceImpl::getAllMembers(bool flag) {
    MemberMap out;
    SdkCall(this, "MemberInterfaceImpl::getAllMembers",
            [&] { bridgeon::ToZ(Mgr()->getAllMembers(flag), out); });
    return out;
}

bool MemberInterfaceImpl::hasMember(short termId) {
    return SdkAsk(this, "MemberInterfaceImpl::hasMember", false, [&] { return Mgr()->hasMember(termId); });
}

// The fallback is written short(0) so that it has the same type as the result; a bare 0 would be
// an int.
short MemberInterfaceImpl::getMemberIDByActor(char actor) {
    return SdkAsk(this, "MemberInterfaceImpl::getMemberIDByActor", short(0),
                  [&] { return Mgr()->getMemberIDByActor(actor); });
}

char MemberInterfaceImpl::getMemberActorByID(short termId) {
    return SdkAsk(this, "MemberInterfaceImpl::getMemberActorByID", char(0),
                  [&] { return Mgr()->getMemberActorByID(termId); });
}

// Shared by the three getMemberInfo overloads, which differ only in the key their find looks up.
// find runs inside the call and its pointer is used there and then. A null pointer leaves out
// untouched and the result false; true is returned only once the conversion is done.
template <class Find>
bool MemberInterfaceImpl::MemberInfo(const char* where, Bridgeon::MemberLocalData& out, Find find) {
    bool found = false;
    SdkCall(this, where, [&] {
        if (const MemberLocalData* data = find()) {
            bridgeon::ToZ(*data, out);
            found = true;
        }
    });
    return found;
}

bool MemberInterfaceImpl::getMemberInfo(const Bridgeon::ContactIdType& id, Bridgeon::MemberLocalData& out) {
    // The engine has its own id type, so the key is rebuilt from both parts, id and kind.
    const Plenova::ContactIdType key{id.id, id.kind};
    return MemberInfo("MemberInterfaceImpl::getMemberInfo", out, [&] { return Mgr()->getMemberInfo(key); });
}

bool MemberInterfaceImpl::getMemberInfo(const ZString& key, Bridgeon::MemberLocalData& out) {
    // The engine overloads are told apart by the key's type, so the QString made here is also what
    // selects the lookup by text.
    const QString text(key.c_str());
    return MemberInfo("MemberInterfaceImpl::getMemberInfo", out, [&] { return Mgr()->getMemberInfo(text); });
}

bool MemberInterfaceImpl::getMemberInfo(short termId, Bridgeon::MemberLocalData& out) {
    return MemberInfo("MemberInterfaceImpl::getMemberInfo", out,
                      [&] { return Mgr()->getMemberInfo(termId); });
}

// The last lambda builds the log text from the answer, so it can run only after the lookup.
// Terminal 7 with the nickname Guest is logged as "7-Guest". The name is turned into UTF-8 for the
// log, while the caller receives it through ToZ.
ZString MemberInterfaceImpl::getNicknameById(short termId) {
    return ToZ(bridgeon::SdkAskLogged(
        this, "MemberInterfaceImpl::getNicknameById", QString(),
        [&] { return Mgr()->getNicknameById(termId); },
        [&](const QString& name) { return std::to_string(termId) + "-" + name.toUtf8().toStdString(); }));
}

ZString MemberInterfaceImpl::getNicknameByIDIncludeHistory(short termId) {
    return ToZ(SdkAsk(this, "MemberInterfaceImpl::getNicknameByIDIncludeHistory", QString(),
                      [&] { return Mgr()->getNicknameByIDIncludeHistory(termId); }));
}

// Both results are references given straight to the engine, and nothing is assigned to them here.
// A caller that needs defined values in every case should set them before the call.
void MemberInterfaceImpl::getMemberNetState(short termId, int& state, bool& flag) {
    SdkCall(this, "MemberInterfaceImpl::getMemberNetState",
            [&] { Mgr()->getMemberNetState(termId, state, flag); });
}

// found is passed on as received; it is for the engine to write, not for this method. It must stay
// valid for the length of the call.
ZString MemberInterfaceImpl::getMemberExtProperty(short termId, const ZString& key, bool* found) {
    const std::string name = bridgeon::ToStd(key);
    return ToZ(SdkAsk(this, "MemberInterfaceImpl::getMemberExtProperty", std::string(),
                      [&] { return Mgr()->getMemberExtProperty(termId, name, found); }));
}

void MemberInterfaceImpl::setNickname(short termId, const ZString& nickname) {
    const std::string name = bridgeon::ToStd(nickname);
    SdkCall(this, "MemberInterfaceImpl::setNickname", [&] { Mgr()->setNickname(termId, name); });
}

// The set is handed over by pointer without conversion or copy. It remains the caller's and must
// not change while the call runs.
void MemberInterfaceImpl::setOptionSync(const std::set<unsigned char>* options) {
    SdkCall(this, "MemberInterfaceImpl::setOptionSync", [&] { Mgr()->setOptionSync(options); });
}

void MemberInterfaceImpl::kickout(short termId) {
    SdkCall(this, "MemberInterfaceImpl::kickout", [&] { Mgr()->kickout(termId); });
}

void MemberInterfaceImpl::lockRoom(bool lock) {
    SdkCall(this, "MemberInterfaceImpl::lockRoom", [&] { Mgr()->lockRoom(lock); });
}

// The engine's status is cast to int inside the lambda, so it has the same type as the fallback 0;
// the conversion to the wrapper's status type happens on return. getAudioStatus follows the same
// pattern.
Bridgeon::VSTATUS MemberInterfaceImpl::getVideoStatus(short termId) {
    return SdkAsk(this, "MemberInterfaceImpl::getVideoStatus", 0,
                  [&] { return int(Mgr()->getVideoStatus(termId)); });
}

Bridgeon::ASTATUS MemberInterfaceImpl::getAudioStatus(short termId) {
    return SdkAsk(this, "MemberInterfaceImpl::getAudioStatus", 0,
                  [&] { return int(Mgr()->getAudioStatus(termId)); });
}
