/*
 * Carries invitation requests to the engine's CInvite and its answers back to the registered
 * callback. Requests and queries run through SdkCall or SdkAsk, with wrapper records turned into
 * engine types on the way in and results copied out before the call ends. Events come from signals
 * connected in the constructor and are converted the other way just before the callback is called.
 */
#include "InviteInterfaceImpl.h"

#include "plenova/Plenova.h"

using bridgeon::SdkAsk;
using bridgeon::SdkCall;
using bridgeon::ToEngine;
using bridgeon::ToZ;
using C = IInviteCallback;
using Type = Plenova::INVITE_TYPE;

namespace {

CInvite* Mgr() { return getInviteInstance(); }

// Turns the fill-a-target form of ToZ into an expression, so that a converted list can be written
// directly as a callback argument.
Bridgeon::ContactSeq Seq(const Plenova::ContactSeq& contacts) {
    Bridgeon::ContactSeq seq;
    bridgeon::ToZ(contacts, seq);
    return seq;
}

}  // namespace

// The base constructor has already moved this object to the SDK thread, so the handlers connected
// here run there. Forward serves the signals whose arguments the callback takes as they are;
// OnEvent serves those that carry contacts or members and need converting first.
InviteInterfaceImpl::InviteInterfaceImpl() {
    CInvite* m = Mgr();
    Forward(m, &CInvite::s_getInviteMembers, "InviteInterfaceImpl::slot_getInviteMembers",
            &C::onInviteMembers);
    Forward(m, &CInvite::s_getSelfInviteInfo, "InviteInterfaceImpl::slot_getSelfInviteInfo",
            &C::onSelfInviteInfo);
    Forward(m, &CInvite::s_getSelfInviteInfoEx, "InviteInterfaceImpl::slot_getSelfInviteInfoEx",
            &C::onSelfInviteInfoEx);
    OnEvent(m, &CInvite::s_invitedFail, "InviteInterfaceImpl::slot_invitedFail",
            [this](Type type, const Plenova::ContactSeq& contacts, PLENOVA_ERR_DEF code) {
                // Converting inside Notify means that the contact list is not copied when nobody
                // is registered.
                Notify([&](C* c) { c->onInviteFailure(type, Seq(contacts), code); });
            });
    OnEvent(m, &CInvite::s_rspInviteID, "InviteInterfaceImpl::slot_rspInviteID",
            [this](Type type, const Plenova::ContactSeq& contacts) {
                Notify([&](C* c) { c->onInviteIDResponse(type, Seq(contacts)); });
            });
    OnEvent(m, &CInvite::s_inviteStateChanged, "InviteInterfaceImpl::slot_inviteStateChanged",
            [this](Type type, const Plenova::InvitedMember& member) {
                Notify([&](C* c) { c->onInviteStateChanged(type, ToZ(member)); });
            });
    OnEvent(m, &CInvite::s_removeInvitee, "InviteInterfaceImpl::slot_onRemoveInvitee",
            [this](Type type, const Plenova::Contact& contact) {
                Notify([&](C* c) { c->onRemoveInvitee(type, ToZ(contact)); });
            });
    OnEvent(m, &CInvite::s_removeInviteeFail, "InviteInterfaceImpl::slot_removeInviteeFail",
            [this](Type type, const Plenova::Contact& contact) {
                Notify([&](C* c) { c->onRemoveInviteeFailure(type, ToZ(contact)); });
            });
    OnEvent(m, &CInvite::s_modifyPSTNInvitee, "InviteInterfaceImpl::slot_modifyPSTNInvitee",
            [this](Type type, const Plenova::Contact& old, const Plenova::Contact& now) {
                // Both states of the contact are handed over, the old one first, so the receiver
                // can find its entry by the old data and replace it.
                Notify([&](C* c) { c->onModifyPSTNInvitee(type, ToZ(old), ToZ(now)); });
            });
    OnEvent(m, &CInvite::s_modifyPSTNInviteeFail, "InviteInterfaceImpl::slot_modifyPSTNInviteeFail",
            [this](Type type, const Plenova::Contact& contact) {
                Notify([&](C* c) { c->onModifyPSTNInviteeFailure(type, ToZ(contact)); });
            });
    OnEvent(
        m, &CInvite::s_hungupSuccess, "InviteInterfaceImpl::slot_hungupSuccess",
        [this](const Plenova::Contact& contact) { Notify([&](C* c) { c->onHungupSuccess(ToZ(contact)); }); });
    OnEvent(
        m, &CInvite::s_hungupFailed, "InviteInterfaceImpl::slot_hungupFailed",
        [this](const Plenova::Contact& contact) { Notify([&](C* c) { c->onHungupFailure(ToZ(contact)); }); });
}

// Null is accepted and turns notifications off, since Notify tests the pointer before each use.
void InviteInterfaceImpl::setCallback(IInviteCallback* callback) { StoreCallback(callback); }

void InviteInterfaceImpl::getAllInvitee() {
    SdkCall(this, "InviteInterfaceImpl::getAllInvitee", [] { Mgr()->getAllInvitee(); });
}

void InviteInterfaceImpl::getSelfInviteInfo() {
    SdkCall(this, "InviteInterfaceImpl::getSelfInviteInfo", [] { Mgr()->getSelfInviteInfo(); });
}

// The records are converted on the SDK thread, where the engine takes them.
void InviteInterfaceImpl::addPSTNInvite(const Bridgeon::ContactSeq& contacts, bool flag) {
    SdkCall(this, "InviteInterfaceImpl::addPSTNInvite",
            [&] { Mgr()->addPSTNInvite(ToEngine(contacts), flag); });
}

void InviteInterfaceImpl::callInvite(const Bridgeon::ContactSeq& contacts, bool flag) {
    SdkCall(this, "InviteInterfaceImpl::callInvite", [&] { Mgr()->callInvite(ToEngine(contacts), flag); });
}

void InviteInterfaceImpl::smsInvite(const Bridgeon::ContactSeq& contacts) {
    SdkCall(this, "InviteInterfaceImpl::smsInvite", [&] { Mgr()->smsInvite(ToEngine(contacts)); });
}

// The type is carried over by its number, so both INVITE_TYPE enums must give the same meaning to
// the same value. The same holds for the other methods here that cast it.
void InviteInterfaceImpl::removeInvitee(Bridgeon::INVITE_TYPE type, const Bridgeon::Contact& contact) {
    SdkCall(this, "InviteInterfaceImpl::removeInvitee",
            [&] { Mgr()->removeInvitee(static_cast<Type>(type), ToEngine(contact)); });
}

// Only the id and kind identify the call; no other contact data is needed. The key is a local
// captured by reference, so the call must be over before this returns.
void InviteInterfaceImpl::cancelCall(const Bridgeon::ContactIdType& id) {
    const Plenova::ContactIdType key{id.id, id.kind};
    SdkCall(this, "InviteInterfaceImpl::cancelCall", [&] { Mgr()->cancelCall(key); });
}

void InviteInterfaceImpl::callCustomerService() {
    SdkCall(this, "InviteInterfaceImpl::callCustomerService", [] { Mgr()->callCustomerService(); });
}

void InviteInterfaceImpl::modifyPSTNInviteeSync(Bridgeon::INVITE_TYPE type,
                                                const Bridgeon::Contact& contact) {
    SdkCall(this, "InviteInterfaceImpl::modifyPSTNInviteeSync",
            [&] { Mgr()->modifyPSTNInviteeSync(static_cast<Type>(type), ToEngine(contact)); });
}

bool InviteInterfaceImpl::authorizationCheck() {
    return SdkAsk(this, "InviteInterfaceImpl::authorizationCheck", false,
                  [] { return Mgr()->authorizationCheck(); });
}

bool InviteInterfaceImpl::hasRightCallOut() {
    return SdkAsk(this, "InviteInterfaceImpl::hasRightCallOut", false,
                  [] { return Mgr()->hasRightCallOut(); });
}

// Returns a copy made inside the call, while the engine's map is being read where the engine
// works. Later changes to the invitations do not show in it.
IInvite::InviteeMap InviteInterfaceImpl::getCallInvitee() {
    InviteeMap out;
    SdkCall(this, "InviteInterfaceImpl::getCallInvitee",
            [&] { bridgeon::ToZ(Mgr()->getCallInvitee(), out); });
    return out;
}

// An unknown key is not an error: the caller gets a record whose state is 0 and whose other fields
// are as default construction leaves them.
Bridgeon::InvitedMember InviteInterfaceImpl::findCallMember(const ZString& key) {
    const QString text = bridgeon::ToQ(key);
    Bridgeon::InvitedMember out;
    out.state = 0;
    SdkCall(this, "InviteInterfaceImpl::findCallMember", [&] {
        // The engine returns a pointer to its own entry, or null when there is none. It is
        // followed and copied within the call, so it never leaves the SDK thread.
        if (const Plenova::InvitedMember* member = Mgr()->findCallMember(text))
            out = ToZ(*member);
    });
    return out;
}

// The key is decoded as UTF-8 and ends at its first zero byte, as in findCallMember and
// isSmsInviting.
bool InviteInterfaceImpl::isCallInviting(const ZString& key) {
    const QString text = bridgeon::ToQ(key);
    return SdkAsk(this, "InviteInterfaceImpl::isCallInviting", false,
                  [&] { return Mgr()->isCallInviting(text); });
}

// Works like getCallInvitee, but on the engine's separate map of SMS invitations.
IInvite::InviteeMap InviteInterfaceImpl::getSmsInvitee() {
    InviteeMap out;
    SdkCall(this, "InviteInterfaceImpl::getSmsInvitee", [&] { bridgeon::ToZ(Mgr()->getSmsInvitee(), out); });
    return out;
}

bool InviteInterfaceImpl::isSmsInviting(const ZString& key) {
    const QString text = bridgeon::ToQ(key);
    return SdkAsk(this, "InviteInterfaceImpl::isSmsInviting", false,
                  [&] { return Mgr()->isSmsInviting(text); });
}

// ToEngine converts the member together with the contact nested in it, so the engine receives a
// complete record of its own type.
void InviteInterfaceImpl::addPSTNIviteToLocalCache(Bridgeon::INVITE_TYPE type,
                                                   const Bridgeon::InvitedMember& member) {
    SdkCall(this, "InviteInterfaceImpl::addPSTNIviteToLocalCache",
            [&] { Mgr()->addPSTNIviteToLocalCache(static_cast<Type>(type), ToEngine(member)); });
}
