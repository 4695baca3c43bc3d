/*
 * Forwards the SDK's login callbacks as signals, turning raw character pointers into strings on
 * the way. The constructor wires two of these signals, network state and system drop, straight to
 * the platform object; the other signals are left for receivers to connect themselves. The two
 * handlers that must run on the platform thread post themselves there and start over.
 */
#include "Plenova/ConvertLoginCallback.h"

#include <QMetaType>

#include "kernova_data/KernovaLog.h"
#include "UniversalPlatform.h"
#include "bridgeon/Bridgeon.h"

Q_DECLARE_METATYPE(std::string)

ConvertLoginCallback& ConvertLoginCallback::instance() {
    static ConvertLoginCallback converter;
    return converter;
}

ConvertLoginCallback::ConvertLoginCallback() {
    // Queued delivery stores arguments by registered type, so std::string has to be known to Qt
    // before s_beenKickout can cross threads.
    qRegisterMetaType<std::string>("std::string");
    UniversalPlatform& platform = UniversalPlatform::instance();
    moveToThread(&platform);
    connect(this, &ConvertLoginCallback::s_netState, &platform, &UniversalPlatform::slot_netState);
    connect(this, &ConvertLoginCallback::s_systemDropped, &platform, &UniversalPlatform::slot_systemDropped);
}

void ConvertLoginCallback::needUpdateClient(const char* version) { KLOG(0, (version ? version : "")); }

void ConvertLoginCallback::onLoginSuccess() {
    KLOG(0, "isLiving = " << (getBroadcastInterface().isBroadcasting() ? 1 : 0));
    emit s_loginSuccess();
}

void ConvertLoginCallback::loginFailure(int code) { emit s_loginFailure(code); }

void ConvertLoginCallback::meetingStoped() { emit s_meetingStoped(); }

void ConvertLoginCallback::beenKickout(short idOperator, const char* reason) {
    // Building a std::string from a null pointer is undefined, so a null reason is sent as empty
    // text. The string also owns its characters, so a queued delivery does not depend on the
    // caller's buffer.
    emit s_beenKickout(idOperator, std::string(reason ? reason : ""));
}

void ConvertLoginCallback::onConfirmAutoEnd(int nSeconds) {
    KLOG(0, "nSeconds = " << nSeconds);
    emit s_confirmAutoEnd(nSeconds);
}

void ConvertLoginCallback::cancelAutoEndResult(int code) { emit s_cancelAutoEndResult(code); }

void ConvertLoginCallback::cancelledAutoEnd() { emit s_cancelledAutoEnd(); }

void ConvertLoginCallback::netState(int state) { emit s_netState(state); }

void ConvertLoginCallback::onSystemDropped() {
    UniversalPlatform& platform = UniversalPlatform::instance();
    if (!platform.onPlatformThread()) {
        platform.postTask([this] { onSystemDropped(); });
        return;
    }
    KLOG(2, "meeting sdk offline");
    emit s_systemDropped();
}

void ConvertLoginCallback::onLoginStateChange() {
    UniversalPlatform& platform = UniversalPlatform::instance();
    if (!platform.onPlatformThread()) {
        platform.postTask([this] { onLoginStateChange(); });
        return;
    }
    KLOG(0, "login status is " << getLoginInterface().getState());
    emit s_loginStateChange();
}
