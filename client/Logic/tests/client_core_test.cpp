// The client core's connection life cycle against the scripted service: start-up to online, the
// ends of a connection and what they report, logout, the login mutex and pings.
#include <condition_variable>
#include <filesystem>
#include <future>
#include <mutex>

#include <gloox/gloox.h>
#include <gloox/presencehandler.h>

#include "testing/CoreFixture.h"
#include "Common/UploadTask.h"
#include "Logic/LoginMutex.h"
#include "Logic/xmpp/GxClient.h"

using namespace coretest;
using namespace vt::svc;

namespace {

TEST_F(CoreTest, StartUpReachesOnlineThroughLookupHandshakeAndDatabase) {
    MakeCore();
    EXPECT_FALSE(core->IsOnline());
    EXPECT_EQ(core->PostTask([](void*) {}, nullptr), -1) << "no send queue before the first connect";
    Online();
    ASSERT_FALSE(svc.LookupRequests().empty());
    auto items = svc.ReceivedFrom(LastConnection());
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items[0].name, "token-get");
    EXPECT_EQ(items[2].name, "t-auth");
    EXPECT_TRUE(std::filesystem::exists(env.path("appdata/Veltis/u1001/Veltis.db")));
    EXPECT_EQ(core->GetClientJid(), "u1001@z/pc_win");
    EXPECT_EQ(core->GetLoginUserName(), kUser);
    EXPECT_EQ(core->GetSessionString(), kPassword);
    EXPECT_EQ(core->PostTask([](void*) {}, nullptr), 0);
    // 0x9001 (0, 0) went to every registered window, the main window among them
    EXPECT_EQ(OnlineCount(), 1u);
    EXPECT_TRUE(svc.Violations().empty()) << testing::PrintToString(svc.Violations());
}

TEST_F(CoreTest, SecondInitDoesNothing) {
    MakeCore();
    CGxClient* client = core->GetJabberClient();
    CLoadServer* lookup = core->GetLoadServer();
    core->Init();
    EXPECT_EQ(core->GetJabberClient(), client);
    EXPECT_EQ(core->GetLoadServer(), lookup);
}

// How the service ends a connection, and what reaches the windows; every reconnection signs with
// the token it has.
TEST_F(CoreTest, AnEndedConnectionIsReportedAndALoginReconnectsWithTAuth) {
    struct Case {
        const char* name;
        bool reset;
        bool network;
        int error;
        WPARAM flag;
        bool accountStaysHeld;
    };
    const Case cases[] = {
        {"close", false, true, gloox::ConnStreamClosed, 0, true},
        {"reset, network answers", true, true, gloox::ConnIoError, 1, false},
        {"reset, network down", true, false, gloox::ConnIoError, 0, false},
    };
    Online();
    size_t disconnects = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        networkAnswers = c.network;
        const int conn = LastConnection();
        if (c.reset)
            svc.Reset(conn);
        else
            svc.Drop(conn);
        RecordingWnd::Seen last;
        ASSERT_TRUE(WaitForDisconnect(++disconnects, &last));
        EXPECT_EQ(last.l, c.error);
        EXPECT_EQ(last.w, c.flag);
        EXPECT_FALSE(core->IsOnline());
        EXPECT_EQ(CLoginMutex::IsHeld(kUser), c.accountStaysHeld);

        // the windows log in again; the name comes back as a window sets it
        core->SetLoginUser(kUser);
        const size_t before = OnlineCount();
        ASSERT_TRUE(core->Login());
        ASSERT_TRUE(vt::test::PumpUntil([&] { return OnlineCount() > before; }));
        auto items = svc.ReceivedFrom(LastConnection());
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items[0].name, "t-auth");
    }
    EXPECT_TRUE(svc.Violations().empty()) << testing::PrintToString(svc.Violations());
}

// A login server that refuses the connect is forgotten: the next login asks the balancers again and
// reaches the server they name now (a service started again on other ports).
TEST_F(CoreTest, ALoginServerThatRefusesIsForgottenAndTheBalancersAreAskedAgain) {
    ScriptedService gone;
    ASSERT_TRUE(gone.Start());
    gone.AddAccount({kUser, kPassword, "u1001"});
    svc.SetLoginServers({{"127.0.0.1", gone.xmppPort()}});
    MakeCore();
    core->LoginWithAccount(kUser, kPassword, 1);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return OnlineCount() == 1; }));
    ASSERT_FALSE(gone.Connections().empty());
    gone.Stop();  // its port refuses from now on
    RecordingWnd::Seen last;
    ASSERT_TRUE(WaitForDisconnect(1, &last));
    svc.SetLoginServers({{"127.0.0.1", svc.xmppPort()}});
    const size_t asked = svc.LookupRequests().size();

    // the windows log in again: the cached server refuses
    core->SetLoginUser(kUser);
    ASSERT_TRUE(core->Login());
    ASSERT_TRUE(WaitForDisconnect(2, &last));
    EXPECT_EQ(last.l, gloox::ConnConnectionRefused);
    // the next login finds no server and looks up again; its end lets the window log in
    core->SetLoginUser(kUser);
    EXPECT_FALSE(core->Login());
    ASSERT_TRUE(vt::test::PumpUntil([&] { return main.Count(MSG_SERVER_LOOKUP_DONE) > 0; }));
    EXPECT_EQ(main.Of(MSG_SERVER_LOOKUP_DONE).back().w, 1u);
    EXPECT_GT(svc.LookupRequests().size(), asked);
    const size_t connections = svc.Connections().size();
    ASSERT_TRUE(core->Login());
    ASSERT_TRUE(vt::test::PumpUntil([&] { return OnlineCount() == 2; }));
    EXPECT_GT(svc.Connections().size(), connections);
    EXPECT_TRUE(core->IsOnline());
}

// The login window is a registered window while no main window exists.
TEST_F(CoreTest, WithNoMainWindowTheEndOfAConnectionReachesTheRegisteredWindows) {
    Online();
    notify->SetMainWnd(nullptr);
    svc.Drop(LastConnection());
    RecordingWnd::Seen last;
    ASSERT_TRUE(WaitForDisconnect(1, &last));
    EXPECT_EQ(last.l, gloox::ConnStreamClosed);
}

TEST_F(CoreTest, TheAccountIsHeldWhileOnlineAndALogoutFreesItAndItsSecrets) {
    EXPECT_FALSE(CLoginMutex::IsHeld(kUser));
    Online();
    // a second login of the account, also from this process, finds it held
    EXPECT_TRUE(CLoginMutex::IsHeld(kUser));
    EXPECT_TRUE(CLoginMutex::IsHeld(kUser)) << "the probe must not take the account";
    EXPECT_FALSE(CLoginMutex::IsHeld("13800000002"));
    EXPECT_EQ(core->GetLoginPassword(), kPassword);

    core->Logout();
    RecordingWnd::Seen last;
    ASSERT_TRUE(WaitForDisconnect(1, &last));
    EXPECT_EQ(last.l, gloox::ConnUserDisconnected);
    EXPECT_FALSE(CLoginMutex::IsHeld(kUser));
    EXPECT_EQ(core->GetLoginPassword(), "");
    EXPECT_EQ(core->GetSessionString(), "");
    EXPECT_EQ(core->GetLoginUserName(), "");
    EXPECT_EQ(core->PostTask([](void*) {}, nullptr), -1) << "the send queue ends with the logout";

    // a login after the logout starts from the beginning
    Online();
    auto items = svc.ReceivedFrom(LastConnection());
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items[0].name, "token-get");
    EXPECT_TRUE(CLoginMutex::IsHeld(kUser));
}

// Holds the receive thread in a presence whose status is "hold" and notes gloox's credentials
// before and after the hold.
class CredentialWatch : public gloox::PresenceHandler {
public:
    explicit CredentialWatch(CGxClient* client) : m_client(client) {}
    void handlePresence(const gloox::Presence& presence) override {
        if (presence.status() != "hold")
            return;
        std::unique_lock lock(m_mutex);
        before = Credentials();
        entered = true;
        m_changed.notify_all();
        m_changed.wait_for(lock, 10s, [&] { return released; });
        after = Credentials();
    }
    bool WaitEntered() {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, 10s, [&] { return entered; });
    }
    void Release() {
        std::lock_guard lock(m_mutex);
        released = true;
        m_changed.notify_all();
    }
    std::string Credentials() const { return m_client->username() + "/" + m_client->password(); }

    std::string before, after;

private:
    CGxClient* m_client;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool entered = false;
    bool released = false;
};

// The window's logout while the receive thread hands on a stanza: gloox's user name and password,
// which that thread reads without a lock, change on the connection's thread once its loop has ended.
TEST_F(CoreTest, ALogoutLeavesGlooxsCredentialsToTheConnectionsThread) {
    MakeCore();
    CGxClient* client = core->GetJabberClient();
    CredentialWatch watch(client);
    client->registerPresenceHandler(&watch);  // before any receive loop runs
    Online();
    ASSERT_TRUE(svc.Push(kOwn, "<presence from='u1002@z/pc_win'><status>hold</status></presence>"));
    ASSERT_TRUE(watch.WaitEntered());
    core->Logout();
    watch.Release();
    RecordingWnd::Seen last;
    ASSERT_TRUE(WaitForDisconnect(1, &last));
    EXPECT_EQ(watch.before, "u1001/secret");
    EXPECT_EQ(watch.after, watch.before);
    // read on "Veltis_IM" too, after the logout's own task there
    std::promise<std::string> seen;
    ASSERT_TRUE(core->RunImTask([&] { seen.set_value(watch.Credentials()); }));
    EXPECT_EQ(seen.get_future().get(), "/");
    client->removePresenceHandler(&watch);
}

// The window signs out with a logout and then removes the handlers: a reply the receive loop is
// still handing on must never meet a handler map that changes under it.
TEST_F(CoreTest, HandlersGoAfterALogoutOnlyOnceItsReceiveLoopHasEnded) {
    Online();
    core->Logout();
    core->UnregisterHandlers();
    EXPECT_FALSE(core->IsOnline());
}

TEST_F(CoreTest, ALoginWhileTheReceiveLoopRunsConnectsAfterItEnds) {
    Online();
    const size_t connections = svc.Connections().size();  // the lookup's probe and the login
    // queued behind the running loop: the new connect waits until the connection ends
    EXPECT_TRUE(core->Login());
    EXPECT_EQ(svc.Connections().size(), connections);
    EXPECT_TRUE(core->IsOnline());
    svc.Drop(LastConnection());
    ASSERT_TRUE(svc.WaitFor(
        [&] {
            auto c = svc.Connections();
            return c.size() == connections + 1 && c.back().online;
        },
        5000ms));
}

TEST_F(CoreTest, AnsweredPingsShowTheConnectionAlive) {
    Online();
    const size_t before = main.Count(MSG_SERVICE_DATA_SEEN);
    core->PingServer();
    EXPECT_TRUE(vt::test::PumpUntil([&] { return main.Count(MSG_SERVICE_DATA_SEEN) > before; }));
    EXPECT_TRUE(svc.WaitForReceived(
        [](const Received& r) { return r.name == "iq" && r.tag && r.tag->findChild("ping"); }, 1000ms));
    // pings sent while the answers to earlier ones are read: each is answered once
    const size_t seen = main.Count(MSG_SERVICE_DATA_SEEN);
    constexpr size_t kPings = 300;
    for (size_t i = 0; i < kPings; ++i)
        core->PingServer();
    EXPECT_TRUE(vt::test::PumpUntil([&] { return main.Count(MSG_SERVICE_DATA_SEEN) >= seen + kPings; }));
    EXPECT_EQ(main.Count(MSG_SERVICE_DATA_SEEN), seen + kPings);
}

TEST_F(CoreTest, LookupsAtStartUpPostNothingAndThoseOfALoginPostTheirResult) {
    MakeCore();
    EXPECT_EQ(main.Count(MSG_SERVER_LOOKUP_DONE), 0u);
    core->OnServerLookupDone(true, 5);
    core->OnServerLookupDone(false, 5);
    core->OnServerLookupDone(true, 1);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return main.Count(MSG_SERVER_LOOKUP_DONE) == 2; }));
    auto done = main.Of(MSG_SERVER_LOOKUP_DONE);
    EXPECT_EQ(done[0].w, 1u);
    EXPECT_EQ(done[1].w, 0u);
}

TEST_F(CoreTest, DestroyingAnOnlineCoreEndsEveryThreadFirst) {
    Online();
    core->ReSendMsgAsync();
    config->SetSoundTip(false);
    core.reset();
    EXPECT_EQ(CNimbrelPCClient::GetInstance(), nullptr);
    EXPECT_TRUE(config->GetSoundTip()) << "the settings no longer ask a core that is gone for the account";
    EXPECT_TRUE(svc.WaitFor([&] { return !svc.Connections()[0].open; }, 5000ms));
}

TEST_F(CoreTest, PendingSendsAreForgottenOneAtATime) {
    MakeCore();
    core->AddPendingSend("m1");
    core->AddPendingSend("m2");
    core->AddPendingSend("m1");
    core->ForgetPendingSend("m1");
    EXPECT_EQ(core->GetPendingSends(), (std::vector<std::string>{"m2", "m1"}));
    core->ForgetPendingSend("absent");
    core->ForgetPendingSend("m1");
    core->ForgetPendingSend("m1");
    EXPECT_EQ(core->GetPendingSends(), (std::vector<std::string>{"m2"}));
    core->AddUploadTask(nullptr);  // ignored, online or not
    Online();
    core->AddUploadTask(nullptr);
    EXPECT_TRUE(core->IsOnline());
}

}  // namespace
