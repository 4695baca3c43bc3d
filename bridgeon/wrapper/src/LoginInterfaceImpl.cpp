/*
 * Relays login and meeting-end traffic between an ILoginCallback and the engine's CLoginMgr. The
 * constructor connects the manager's signals to lambdas that hand each event to the stored
 * callback. Requests travel the other way: arguments are converted to engine types first, then
 * SdkCall or SdkAsk runs the manager's method, and text answers come back through ToZ. login,
 * logout and endMeet return nothing, so a caller that wants to follow their events should set the
 * callback beforehand.
 */
#include "LoginInterfaceImpl.h"

#include "plenova/Plenova.h"

using bridgeon::SdkAsk;
using bridgeon::SdkCall;
using bridgeon::ToZ;

namespace {

// The manager is looked up again for each request; this class keeps no pointer to it.
CLoginMgr* Mgr() { return getLoginMgrInstance(); }

}  // namespace

// Connects before a callback can exist. Each lambda therefore tests m_callback when its event
// arrives, and an event that comes while none is set is dropped, not queued for later.
LoginInterfaceImpl::LoginInterfaceImpl() {
    CLoginMgr* mgr = Mgr();
    OnEvent(mgr, &CLoginMgr::s_needUpdateClientVer, "LoginInterfaceImpl::slot_needUpdateClientVer",
            [this](const QString& version) {
                // toUtf8() makes a temporary that lives until the end of this statement, so a
                // callback that wants to keep the version text has to copy it.
                if (m_callback)
                    m_callback->needUpdateClient(version.toUtf8().constData());
            });
    OnEvent(mgr, &CLoginMgr::s_loginSuccess, "LoginInterfaceImpl::slot_loginSuccess", [this] {
        if (m_callback)
            m_callback->onLoginSuccess();
    });
    OnEvent(mgr, &CLoginMgr::s_loginFailed, "LoginInterfaceImpl::slot_loginFailed",
            [this](PLENOVA_ERR_DEF code) {
                // Logged ahead of the callback test, so a failed login leaves a trace even when no
                // callback is set.
                BRIDGEON_LOG(2, "LoginInterfaceImpl::slot_loginFailed",
                             "errCode = " + std::to_string(code) + ",sdk login error");
                if (m_callback)
                    m_callback->loginFailure(code);
            });
    OnEvent(mgr, &CLoginMgr::s_endMeetResult, "LoginInterfaceImpl::slot_endMeetResult",
            [this](PLENOVA_ERR_DEF code) {
                if (m_callback)
                    m_callback->endMeetResult(code);
            });
    OnEvent(mgr, &CLoginMgr::s_meetStoped, "LoginInterfaceImpl::slot_meetStoped", [this] {
        if (m_callback)
            m_callback->meetingStoped();
    });
    OnEvent(mgr, &CLoginMgr::s_beenKickout, "LoginInterfaceImpl::slot_beenKickout",
            [this](short value, const std::string& text) {
                // The pointer reaches into the signal's own string and is good only while this
                // slot runs.
                if (m_callback)
                    m_callback->beenKickout(value, text.c_str());
            });
    OnEvent(mgr, &CLoginMgr::s_confirmAutoEnd, "LoginInterfaceImpl::slot_confirmAutoEnd", [this](int value) {
        if (m_callback)
            m_callback->onConfirmAutoEnd(value);
    });
    OnEvent(mgr, &CLoginMgr::s_cancelAutoEndRslt, "LoginInterfaceImpl::slot_cancelAutoEndResult",
            [this](PLENOVA_ERR_DEF code) {
                if (m_callback)
                    m_callback->cancelAutoEndResult(code);
            });
    OnEvent(mgr, &CLoginMgr::s_autoEndCancelled, "LoginInterfaceImpl::slot_autoEndCancelled", [this] {
        BRIDGEON_LOG(0, "LoginInterfaceImpl::slot_autoEndCancelled", "auto end cancelled");
        if (m_callback)
            m_callback->cancelledAutoEnd();
    });
    OnEvent(mgr, &CLoginMgr::s_systemDropped, "LoginInterfaceImpl::slot_systemDropped", [this] {
        if (m_callback)
            m_callback->onSystemDropped();
    });
    OnEvent(mgr, &CLoginMgr::s_netState, "LoginInterfaceImpl::slot_netState", [this](int state) {
        if (m_callback)
            m_callback->netState(state);
    });
    OnEvent(mgr, &CLoginMgr::s_voiceState, "LoginInterfaceImpl::slot_voiceState", [this](int state) {
        if (m_callback)
            m_callback->voiceState(state);
    });
    OnEvent(mgr, &CLoginMgr::s_loginStateChanged, "LoginInterfaceImpl::slot_loginStateChanged", [this] {
        if (m_callback)
            m_callback->onLoginStateChange();
    });
}

void LoginInterfaceImpl::setCallback(ILoginCallback* callback) { StoreCallback(callback); }

// The wrapper and the engine have separate ProxyDat types, so the fields are carried over one by
// one; a field added to both needs a line here too. The lambda refers to the local engine record,
// which works because the answer is awaited before this method returns.
bool LoginInterfaceImpl::setProxy(const Bridgeon::ProxyDat& proxy) {
    Plenova::ProxyDat engine;
    engine.type = proxy.type;
    engine.s1 = bridgeon::ToStd(proxy.s1);
    engine.s2 = bridgeon::ToStd(proxy.s2);
    engine.s3 = bridgeon::ToStd(proxy.s3);
    engine.s4 = bridgeon::ToStd(proxy.s4);
    return SdkAsk(this, "LoginInterfaceImpl::setProxy", false, [&] { return Mgr()->setProxy(engine); });
}

// A null token is turned into an empty string, since the engine takes a QString. Token and
// properties are both converted before the call, so the lambda touches only engine types.
void LoginInterfaceImpl::login(const char* token, const ZMap<ZString, ZString>& props) {
    std::map<std::string, std::string> map;
    bridgeon::ToStd(props, map);
    const QString text(token ? token : "");
    SdkCall(this, "LoginInterfaceImpl::login", [&] { Mgr()->login(text, map); });
}

ZString LoginInterfaceImpl::getCurrentNBMT() {
    return ToZ(SdkAsk(this, "LoginInterfaceImpl::getCurrentNBMT", QString(),
                      [] { return Mgr()->getCurrentNBMT(); }));
}

void LoginInterfaceImpl::logout() {
    SdkCall(this, "LoginInterfaceImpl::logout", [] { Mgr()->logout(); });
}

void LoginInterfaceImpl::endMeet() {
    SdkCall(this, "LoginInterfaceImpl::endMeet", [] { Mgr()->endMeet(); });
}

void LoginInterfaceImpl::cancelAutoEnd() {
    SdkCall(this, "LoginInterfaceImpl::cancelAutoEnd", [] { Mgr()->cancelAutoEnd(); });
}

ZString LoginInterfaceImpl::GetMeetStopperName() {
    return ToZ(SdkAsk(this, "LoginInterfaceImpl::GetMeetStopperName", QString(),
                      [] { return Mgr()->GetMeetStopperName(); }));
}

// The fallback is a std::string here but a QString in GetMeetStopperName, each following the text
// type used for that answer; ToZ accepts both.
ZString LoginInterfaceImpl::getMeetStopReason() {
    return ToZ(SdkAsk(this, "LoginInterfaceImpl::getMeetStopReason", std::string(),
                      [] { return Mgr()->getMeetStopReason(); }));
}

// Defines one getter without arguments. LOGIN_ASK(int, getState) becomes int
// LoginInterfaceImpl::getState(), with "LoginInterfaceImpl::getState" as its label and int(),
// which is 0, as its fallback; for bool the fallback is false. The engine's answer is cast to the
// declared type inside the lambda, so it agrees with the fallback.
#define LOGIN_ASK(type, name)                                                                          \
    type LoginInterfaceImpl::name() {                                                                  \
        return SdkAsk(this, "LoginInterfaceImpl::" #name, type(), [] { return type(Mgr()->name()); }); \
    }

// Each name must exist both in the class declaration and in CLoginMgr, and the type must be the
// one declared in the header.
LOGIN_ASK(int, getState)
LOGIN_ASK(int, getMeetingID)
LOGIN_ASK(int, getCurrentSvrTime)
LOGIN_ASK(int, getNetType)
LOGIN_ASK(bool, IsWirelessNet)
LOGIN_ASK(int, getConnectedAccessID)
LOGIN_ASK(bool, IsLoginChangeToVisitor)
LOGIN_ASK(bool, isLoginAsMeetingBridge)
LOGIN_ASK(bool, isLoginAsMonitorBridge)
LOGIN_ASK(int, getConnectionType)
LOGIN_ASK(int, loginSuccessCount)
