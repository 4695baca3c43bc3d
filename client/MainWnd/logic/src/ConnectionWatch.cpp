/*
 * Decides when to ping, log in again or report the network down; the caller feeds in events and
 * carries out the returned action. m_unanswered counts pings since the service was last heard.
 * m_loginPending and m_retryScheduled keep a second login or retry from being started beside an
 * outstanding one. No clock is read here: times arrive as nowMs.
 */
#include "MainWndLogic/ConnectionWatch.h"

namespace {

constexpr LPARAM kStreamError = 1;   // replaced by another login, or refused by the service
constexpr LPARAM kStreamClosed = 3;  // the service closed the stream
constexpr LPARAM kIoError = 7;

}  // namespace

stWatchAction CConnectionWatch::OnOpened() {
    m_online = true;
    m_unanswered = 0;
    stWatchAction a;
    a.heartbeatMs = kWatchMs;
    a.onlineFlag = 1;
    a.querySessions = true;
    return a;
}

stWatchAction CConnectionWatch::OnHeartbeat() {
    stWatchAction a;
    // The count is not reset here, so once the limit is reached each further heartbeat reports the
    // network down until the service is heard or a connect succeeds.
    if (m_unanswered < kMaxUnanswered) {
        ++m_unanswered;
        a.ping = true;
        return a;
    }
    // one login in flight at a time: a second one would queue a connect behind the first
    if (!m_loginPending && !m_retryScheduled) {
        a.login = true;
        m_loginPending = true;
        m_everTried = true;
    }
    a.postNetworkDown = true;
    return a;
}

stWatchAction CConnectionWatch::OnServiceDataSeen() {
    m_unanswered = 0;
    stWatchAction a;
    a.heartbeatMs = kWatchMs;
    // The flag is reported only on the change to online, not for every piece of data.
    if (!m_online) {
        m_online = true;
        a.onlineFlag = 1;
    }
    return a;
}

stWatchAction CConnectionWatch::OnNetstateChanged(bool up) {
    stWatchAction a;
    a.onlineFlag = up ? 1 : 0;
    if (up) {
        a.ping = true;
        // The ping asked for here counts as unanswered too, and the kCheckMs heartbeat follows it
        // up; m_online waits for a sign from the service.
        ++m_unanswered;
        a.heartbeatMs = kCheckMs;
    } else {
        m_online = false;
    }
    return a;
}

stWatchAction CConnectionWatch::OnConnectState(WPARAM networkFlag, LPARAM error, int64_t nowMs) {
    // Success or failure, the login in flight is over. This must come before Reconnect, which does
    // nothing while one is pending.
    m_loginPending = false;
    if (error == 0) {
        m_online = true;
        m_unanswered = 0;
        m_everTried = false;
        m_waitingForLookup = false;
        stWatchAction a;
        a.resendPending = true;
        a.querySessions = true;
        a.onlineFlag = 1;
        a.heartbeatMs = kWatchMs;
        return a;
    }
    if (error == kStreamError) {
        stWatchAction a;
        a.handBack = true;
        return a;
    }
    m_online = false;
    if (error == kStreamClosed) {
        // the service ended the stream: no login at once, one after a pause
        stWatchAction a;
        a.onlineFlag = 0;
        if (!m_retryScheduled && !m_loginPending) {
            a.loginAfterMs = kRetryMs;
            m_retryScheduled = true;
        }
        return a;
    }
    stWatchAction a = Reconnect(nowMs);
    if (error == kIoError) {
        a.onlineFlag = 0;
        // The network itself is up, so the ping and the kCheckMs heartbeat join whatever login
        // Reconnect chose, and the flag goes back to 1.
        if (networkFlag == 1) {
            stWatchAction up = OnNetstateChanged(true);
            a.ping = up.ping;
            a.heartbeatMs = up.heartbeatMs;
            a.onlineFlag = 1;
        }
    }
    return a;
}

stWatchAction CConnectionWatch::Reconnect(int64_t nowMs) {
    stWatchAction a;
    if (m_retryScheduled || m_loginPending)
        return a;
    const int64_t since = nowMs - m_lastLoginMs;
    if (m_everTried && since < kRetryMs) {
        // Only the rest of the pause is waited: 2000 ms after the last login this gives kRetryMs -
        // 2000.
        a.loginAfterMs = static_cast<int>(kRetryMs - since);
        m_retryScheduled = true;
        return a;
    }
    a.login = true;
    m_loginPending = true;
    m_everTried = true;
    m_lastLoginMs = nowMs;
    return a;
}

stWatchAction CConnectionWatch::OnRetryTimer(int64_t nowMs) {
    m_retryScheduled = false;
    if (m_online)
        return {};
    // The pause has already been waited out; clearing this lets Reconnect log in at once instead
    // of measuring it again.
    m_everTried = false;
    return Reconnect(nowMs);
}

stWatchAction CConnectionWatch::OnLookupDone(bool found, int64_t nowMs) {
    if (!m_waitingForLookup)
        return {};
    m_waitingForLookup = false;
    m_loginPending = false;
    if (found) {
        m_everTried = false;
        return Reconnect(nowMs);
    }
    // A failed lookup counts as an attempt made now, so Reconnect finds 0 ms elapsed and waits the
    // full kRetryMs.
    m_everTried = true;
    m_lastLoginMs = nowMs;
    return Reconnect(nowMs);
}
