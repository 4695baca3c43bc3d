// The main window's watch over the connection while it is open: the heartbeat, the 181000 ms
// watch that every stanza from the service restarts, and what to do on each connection report
// (0x9001). The core never reconnects by itself; these decisions do. Plain state, no window: the
// main window runs the actions it gets back. UI thread only.
#pragma once

#include <cstdint>

#include "win/WinDef.h"

struct stWatchAction {
    bool ping = false;             // ping the server
    bool login = false;            // call the core's Login now
    int loginAfterMs = 0;          // > 0: call Login when this much time has passed (one-shot)
    bool postNetworkDown = false;  // post 0x9020 (0, 0) to the main window itself
    int heartbeatMs = 0;           // > 0: restart the heartbeat timer with this period
    bool resendPending = false;    // queue the resend of messages left unsent
    bool querySessions = false;    // ask the session service which conversations moved on
    bool handBack = false;         // log out, close and give the login window the same report
    int onlineFlag = -1;           // 0 or 1: set the process's online flag; -1: leave it
};

class CConnectionWatch {
public:
    static constexpr int kWatchMs = 181000;   // heartbeat period while the service answers
    static constexpr int kCheckMs = 3000;     // heartbeat period after the network came back
    static constexpr int kMaxUnanswered = 2;  // pings without an answer before a new login
    // Logins after a failed one are this far apart, so a refused connect cannot spin; a stream
    // the service closed is logged into again after this pause too.
    static constexpr int kRetryMs = 3000;

    // The window opened on a live connection.
    stWatchAction OnOpened();
    // A tick of the heartbeat timer.
    stWatchAction OnHeartbeat();
    // 0x9021: a stanza from the service arrived.
    stWatchAction OnServiceDataSeen();
    // 0x9020, or a change the connection report implies: up is the network flag.
    stWatchAction OnNetstateChanged(bool up);
    // 0x9001: networkFlag the wParam, error the connection error (0 connected); nowMs a monotonic
    // time.
    stWatchAction OnConnectState(WPARAM networkFlag, LPARAM error, int64_t nowMs);
    // The one-shot login timer fired.
    stWatchAction OnRetryTimer(int64_t nowMs);
    // 0xA131: a lookup started by a login ended.
    stWatchAction OnLookupDone(bool found, int64_t nowMs);
    // Login returned false: no login server is known; the lookup it started answers with 0xA131.
    void OnLoginRefused() { m_waitingForLookup = true; }

    bool ShowsOnline() const { return m_online; }
    int Unanswered() const { return m_unanswered; }
    bool LoginPending() const { return m_loginPending; }

private:
    stWatchAction Reconnect(int64_t nowMs);

    bool m_online = true;
    int m_unanswered = 0;
    bool m_loginPending = false;    // a Login was made and no report has come back
    bool m_retryScheduled = false;  // the one-shot login timer runs
    bool m_waitingForLookup = false;
    bool m_everTried = false;
    int64_t m_lastLoginMs = 0;
};
