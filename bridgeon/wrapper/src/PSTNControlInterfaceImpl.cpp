/*
 * Controls the telephone side of a meeting through the engine's VPstnCtrol, which may be absent.
 * The constructor fetches the engine object once and connects its signals to the
 * PSTNControlCallback. Every request goes through Call, which does nothing without an engine
 * object, so the class can be used the same way in both cases and queries then return their
 * initial values.
 */
#include "PSTNControlInterfaceImpl.h"

#include "plenova/Plenova.h"

using bridgeon::ToZ;
using C = PSTNControlCallback;

PSTNControlInterfaceImpl::PSTNControlInterfaceImpl() : m_engine(getPSTNCtlInstance()) {
    VPstnCtrol* m = m_engine;
    // Without an engine object there is nothing to connect to, so the constructor logs this and
    // stops. The object stays usable: setCallback still stores, but no event will come.
    if (!m) {
        BRIDGEON_LOG(0, "PSTNControlInterfaceImpl::PSTNControlInterfaceImpl",
                     "get meeting sdk interface error");
        return;
    }
    Forward(m, &VPstnCtrol::s_pstnMeetData, "PSTNControlInterfaceImpl::slot_pstnMeetData",
            &C::onPstnMeetData);
    Forward(m, &VPstnCtrol::s_conferenceBegin, "PSTNControlInterfaceImpl::slot_conferenceBegin",
            &C::onConferenceBegin);
    Forward(m, &VPstnCtrol::s_beginConferenceFail, "PSTNControlInterfaceImpl::slot_beginConferenceFail",
            &C::onBeginConferenceFailure);
    // s_cancelCountdown has two overloads with different meanings here: the one with a bool
    // reports the result of a cancel request, the one without arguments reports the cancelling
    // itself. QOverload keeps them apart, and swapping them would call the wrong callback method.
    OnEvent(m, QOverload<bool>::of(&VPstnCtrol::s_cancelCountdown),
            "PSTNControlInterfaceImpl::slot_cancelCountdown",
            [this](bool ok) { Notify([&](C* c) { c->onCancelCountdownResult(ok); }); });
    OnEvent(m, &VPstnCtrol::s_setPSTNHostFail, "PSTNControlInterfaceImpl::slot_setPSTNHostFail",
            [this](const Plenova::Contact& contact) {
                Notify([&](C* c) { c->onSetPSTNHostFailure(ToZ(contact)); });
            });
    OnEvent(m, &VPstnCtrol::s_PSTNHostChanged, "PSTNControlInterfaceImpl::slot_PSTNHostChanged",
            [this](const QString& old, const QString& now) {
                Notify([&](C* c) { c->onPSTNHostChanged(ToZ(old), ToZ(now)); });
            });
    OnEvent(m, QOverload<>::of(&VPstnCtrol::s_cancelCountdown),
            "PSTNControlInterfaceImpl::slot_cancelCountdown",
            [this] { Notify([](C* c) { c->onCancelCountdown(); }); });
    OnEvent(m, &VPstnCtrol::s_beginConferenceRsp, "PSTNControlInterfaceImpl::slot_beginConferenceRsp",
            [this](Plenova::ContactIdType id, const QString& text) {
                // The wrapper's id is built in place from the engine's id and kind, in that order.
                Notify([&](C* c) { c->onBeginConferenceResponse({id.id, id.kind}, ToZ(text)); });
            });
}

// The engine pointer is tested here so that the callers need no test of their own. Nothing tells
// them that fn was skipped, so a query must give its result a sensible value before calling.
template <class Fn>
void PSTNControlInterfaceImpl::Call(const char* where, Fn fn) {
    if (m_engine)
        bridgeon::SdkCall(this, where, [&] { fn(m_engine); });
}

void PSTNControlInterfaceImpl::setCallback(PSTNControlCallback* callback) { StoreCallback(callback); }

bool PSTNControlInterfaceImpl::isPSTNBegin() {
    // Set first because Call may skip the lambda; without an engine object the answer is false.
    bool begun = false;
    Call("PSTNControlInterfaceImpl::isPSTNBegin", [&](VPstnCtrol* e) { begun = e->isPSTNBegin(); });
    return begun;
}

void PSTNControlInterfaceImpl::beginConference(const Bridgeon::Contact& contact) {
    // The contact is converted inside the lambda, so no conversion takes place when the engine
    // object is absent.
    Call("PSTNControlInterfaceImpl::beginConference",
         [&](VPstnCtrol* e) { e->beginConference(bridgeon::ToEngine(contact)); });
}

void PSTNControlInterfaceImpl::syncSetPSTNHost(const Bridgeon::Contact& contact) {
    Call("PSTNControlInterfaceImpl::syncSetPSTNHost",
         [&](VPstnCtrol* e) { e->syncSetPSTNHost(bridgeon::ToEngine(contact)); });
}

ZString PSTNControlInterfaceImpl::getPSTNHost() {
    ZString host;
    // The text is converted inside the call, and host keeps its default value if the lambda does
    // not run.
    Call("PSTNControlInterfaceImpl::getPSTNHost", [&](VPstnCtrol* e) { host = ToZ(e->getPSTNHost()); });
    return host;
}

void PSTNControlInterfaceImpl::syncGetBalance() {
    Call("PSTNControlInterfaceImpl::syncGetBalance", [](VPstnCtrol* e) { e->syncGetBalance(); });
}

void PSTNControlInterfaceImpl::syncCancelCountdown() {
    Call("PSTNControlInterfaceImpl::syncCancelCountdown", [](VPstnCtrol* e) { e->syncCancelCountdown(); });
}
