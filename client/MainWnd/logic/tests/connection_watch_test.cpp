// The main window's heartbeat and reconnect decisions, step by step.
#include <gtest/gtest.h>

#include "MainWndLogic/ConnectionWatch.h"

namespace {

constexpr LPARAM kStreamError = 1;
constexpr LPARAM kStreamClosed = 3;
constexpr LPARAM kIoError = 7;
constexpr LPARAM kRefused = 4;

}  // namespace

TEST(ConnectionWatch, TwoUnansweredPingsMakeALoginAndReportTheNetworkDown) {
    CConnectionWatch w;
    const stWatchAction opened = w.OnOpened();
    EXPECT_EQ(opened.heartbeatMs, 181000);
    // the window opens on a fresh login: the session service says which conversations moved on
    EXPECT_TRUE(opened.querySessions);
    for (int i = 1; i <= 2; ++i) {
        stWatchAction a = w.OnHeartbeat();
        EXPECT_TRUE(a.ping);
        EXPECT_FALSE(a.login);
        EXPECT_EQ(w.Unanswered(), i);
    }
    stWatchAction a = w.OnHeartbeat();
    EXPECT_FALSE(a.ping);
    EXPECT_TRUE(a.login);
    EXPECT_TRUE(a.postNetworkDown);
    // while that login has not answered, later ticks make no second one
    a = w.OnHeartbeat();
    EXPECT_FALSE(a.login);
    EXPECT_TRUE(a.postNetworkDown);
    a = w.OnNetstateChanged(false);
    EXPECT_EQ(a.onlineFlag, 0);
    EXPECT_FALSE(w.ShowsOnline());
}

TEST(ConnectionWatch, DataFromTheServiceResetsTheWatchAndShowsOnlineAgain) {
    CConnectionWatch w;
    w.OnOpened();
    w.OnHeartbeat();
    w.OnNetstateChanged(false);
    ASSERT_FALSE(w.ShowsOnline());
    stWatchAction a = w.OnServiceDataSeen();
    EXPECT_EQ(a.heartbeatMs, 181000);
    EXPECT_EQ(a.onlineFlag, 1);
    EXPECT_EQ(w.Unanswered(), 0);
    EXPECT_TRUE(w.ShowsOnline());
    // already online: the flag is left alone
    EXPECT_EQ(w.OnServiceDataSeen().onlineFlag, -1);
}

TEST(ConnectionWatch, NetworkBackPingsAndChecksEveryThreeSeconds) {
    CConnectionWatch w;
    w.OnOpened();
    stWatchAction a = w.OnNetstateChanged(true);
    EXPECT_TRUE(a.ping);
    EXPECT_EQ(a.heartbeatMs, 3000);
    EXPECT_EQ(a.onlineFlag, 1);
    EXPECT_EQ(w.Unanswered(), 1);
}

TEST(ConnectionWatch, EachConnectionReportHasItsDecision) {
    const struct {
        const char* name;
        WPARAM flag;
        LPARAM error;
        bool login;
        int loginAfterMs;
        bool handBack;
        bool resend;  // also asks the session service again
        int onlineFlag;
        int heartbeatMs;
        bool showsOnline;
    } cases[] = {
        {"connected", 0, 0, false, 0, false, true, 1, 181000, true},
        {"replaced by another login", 0, kStreamError, false, 0, true, false, -1, 0, true},
        {"stream closed by the service", 0, kStreamClosed, false, 3000, false, false, 0, 0, false},
        {"refused", 0, kRefused, true, 0, false, false, -1, 0, false},
        {"i/o error, network down", 0, kIoError, true, 0, false, false, 0, 0, false},
        {"i/o error, network answers", 1, kIoError, true, 0, false, false, 1, 3000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CConnectionWatch w;
        w.OnOpened();
        stWatchAction a = w.OnConnectState(c.flag, c.error, 1000);
        EXPECT_EQ(a.login, c.login);
        EXPECT_EQ(a.loginAfterMs, c.loginAfterMs);
        EXPECT_EQ(a.handBack, c.handBack);
        EXPECT_EQ(a.resendPending, c.resend);
        EXPECT_EQ(a.querySessions, c.resend);
        EXPECT_EQ(a.onlineFlag, c.onlineFlag);
        EXPECT_EQ(a.heartbeatMs, c.heartbeatMs);
        EXPECT_EQ(w.ShowsOnline(), c.showsOnline);
    }
}

TEST(ConnectionWatch, AFailingReconnectIsRetriedAfterAPauseNotAtOnce) {
    CConnectionWatch w;
    w.OnOpened();
    ASSERT_TRUE(w.OnConnectState(0, kIoError, 10000).login);
    // the new connect is refused right away: the next login waits for the retry timer
    stWatchAction a = w.OnConnectState(0, kRefused, 10050);
    EXPECT_FALSE(a.login);
    EXPECT_EQ(a.loginAfterMs, 2950);
    // more reports while the timer runs add nothing
    a = w.OnConnectState(0, kRefused, 10100);
    EXPECT_FALSE(a.login);
    EXPECT_EQ(a.loginAfterMs, 0);
    a = w.OnRetryTimer(13000);
    EXPECT_TRUE(a.login);
    EXPECT_TRUE(w.LoginPending());
    // back online: the next loss reconnects at once again
    EXPECT_TRUE(w.OnConnectState(0, 0, 13100).resendPending);
    EXPECT_TRUE(w.ShowsOnline());
    EXPECT_TRUE(w.OnConnectState(0, kIoError, 13200).login);
}

TEST(ConnectionWatch, ARetryTimerAfterComingBackOnlineDoesNothing) {
    CConnectionWatch w;
    w.OnOpened();
    w.OnConnectState(0, kIoError, 0);
    w.OnConnectState(0, kRefused, 10);
    w.OnServiceDataSeen();
    stWatchAction a = w.OnRetryTimer(3000);
    EXPECT_FALSE(a.login);
    EXPECT_EQ(a.loginAfterMs, 0);
}

TEST(ConnectionWatch, ALoginWithoutAServerWaitsForTheLookup) {
    const struct {
        bool found;
        bool login;
        int afterMs;
    } cases[] = {{true, true, 0}, {false, false, 3000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.found);
        CConnectionWatch w;
        w.OnOpened();
        ASSERT_TRUE(w.OnConnectState(0, kIoError, 5000).login);
        w.OnLoginRefused();
        stWatchAction a = w.OnLookupDone(c.found, 5100);
        EXPECT_EQ(a.login, c.login);
        EXPECT_EQ(a.loginAfterMs, c.afterMs);
        // a second answer of the lookup is not waited for
        a = w.OnLookupDone(true, 5200);
        EXPECT_FALSE(a.login);
    }
}
