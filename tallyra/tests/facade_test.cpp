// The facade as the client uses it, through libtallyra.so's exports, against the scripted service.
#include <gtest/gtest.h>

#include "FakeAccountDatabase.h"
#include "XmppSession.h"
#include "tallyra/Tallyra.h"
#include "tallyra/services/AccountService.h"

using tytest::RecordingWnd;

namespace {

// Builds a facade over a fake host and a fake database, with window callbacks that count their
// calls and keep the service they are given. A test may drop the facade early to see what outlives
// it.
class FacadeTest : public vt::test::TempEnvTest {
protected:
    FacadeTest() : session(env), db(env.path("acct")) {
        host = session.NewHost();
        Tallyra::AccountWindowFactory windows;
        windows.create = [this](std::shared_ptr<Tallyra::IAccountService> given) {
            ++created;
            service = std::move(given);
            return window.hwnd;
        };
        windows.raise = [this](HWND) { ++raised; };
        facade = std::make_unique<CTallyra>(host, new tytest::FakeAccountDatabase(db), std::move(windows));
    }
    // The facade goes while the session's driver still runs; resetting one that a test has already
    // dropped does nothing.
    ~FacadeTest() override {
        facade.reset();
        session.driver.Stop();
    }
    // Waits until the host heard n things.
    bool HostHeard(size_t n) {
        return vt::test::WaitUntil([&] { return host->Seen_().size() >= n; }, std::chrono::seconds(10));
    }

    tytest::XmppSession session;
    tytest::SharedDatabase db;
    // A plain pointer the fixture does not delete; the copy test clears it once the last facade
    // has gone.
    tytest::FakeAccountClient* host;
    std::unique_ptr<CTallyra> facade;
    RecordingWnd window;
    std::shared_ptr<Tallyra::IAccountService> service;
    int created = 0, raised = 0;
};

TEST_F(FacadeTest, TheSpendingAccountIsSetAndReadBack) {
    ASSERT_TRUE(session.ok);
    facade->QueryCurAccount();
    // The query returns before its answer has come, so the test polls the account instead of
    // reading it once.
    ASSERT_TRUE(vt::test::WaitUntil([&] { return host->GetPhoneAccount().kind == "private"; }));
    EXPECT_EQ(host->GetPhoneAccount().id, "u1001");

    facade->SetCurAccount("org", "42");
    ASSERT_TRUE(HostHeard(1));
    auto seen = host->Seen_();
    // This being the first thing heard also shows that the query above told the host nothing.
    EXPECT_EQ(seen[0].op, "A118");
    EXPECT_EQ(seen[0].w, 1u);
    EXPECT_EQ(tytest::FakeAccountClient::As<std::string>(seen[0]), "设置成功");
    ASSERT_TRUE(vt::test::WaitUntil([&] { return host->GetPhoneAccount().kind == "org"; }));
    EXPECT_EQ(host->GetPhoneAccount().id, "42");
    EXPECT_TRUE(session.svc.Violations().empty()) << testing::PrintToString(session.svc.Violations());
}

TEST_F(FacadeTest, TheAccountWindowIsCreatedOnceRaisedThenAskedToClose) {
    facade->ShowAccountWnd(true);  // no window yet: nothing
    // The first show finds no window and creates one; the second finds the handle that create
    // returned and raises it, so both counters end at 1.
    facade->ShowAccountWnd(false);
    facade->ShowAccountWnd(false);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(raised, 1);
    facade->ShowAccountWnd(true);
    ASSERT_TRUE(window.WaitFor(1));
    auto m = window.Messages()[0];
    EXPECT_EQ(m.msg, static_cast<UINT>(WM_CLOSE));
    EXPECT_EQ(m.w, 3u);
}

TEST_F(FacadeTest, TheWindowsServiceAsksTheModuleWhileItLives) {
    ASSERT_TRUE(session.ok);
    facade->ShowAccountWnd(false);
    ASSERT_TRUE(service);
    EXPECT_FALSE(service->GetSelfId().empty());
    // Taken before the query, so the predicate can pass over earlier stanzas by their index.
    const size_t sent = session.svc.AllReceived().size();
    service->QueryOrderCount(0);
    EXPECT_TRUE(session.svc.WaitForReceived(
        [&](const vt::svc::Received& r) {
            return r.index >= sent && r.name == "iq" && r.raw.find("qryordercount") != std::string::npos;
        },
        std::chrono::seconds(5)));

    facade.reset();  // the window outlives the module: its service asks nothing and knows no one
    EXPECT_EQ(service->GetSelfId(), "");
    EXPECT_EQ(service->GetCurAccount().id, "");
    EXPECT_TRUE(service->GetOrgIds().empty());
    // Nothing is checked after these two calls: they only have to return with the manager gone.
    service->QueryOrderCount(0);
    service->LoadOrderPage("", true);
}

TEST_F(FacadeTest, WithoutAFactoryShowingDoesNothing) {
    CTallyra plain(session.NewHost(), new tytest::FakeAccountDatabase(db));
    facade.reset();
    plain.ShowAccountWnd(false);
    plain.ShowAccountWnd(true);
    // The counter belongs to the fixture's factory, which the plain facade was never given.
    EXPECT_EQ(created, 0);
}

TEST_F(FacadeTest, ACopyKeepsTheModuleAliveAndTheLastOneEndsIt) {
    ASSERT_TRUE(session.ok);
    // The copy holds its own share of the manager, so the query below still reaches it after the
    // original is dropped.
    auto copy = std::make_unique<CTallyra>(*facade);
    facade.reset();
    copy->QueryCurAccount();
    ASSERT_TRUE(vt::test::WaitUntil([&] { return host->GetPhoneAccount().kind == "private"; }));
    copy.reset();  // the host facades go with the module
    host = nullptr;
    const size_t sent = session.svc.AllReceived().size();
    // A second module with its own host. The copy made and destroyed in the braces below must
    // release only its own share.
    CTallyra gone = CTallyra(session.NewHost(), new tytest::FakeAccountDatabase(db));
    { CTallyra temporary(gone); }
    gone.GetCurAccountConsume();  // still alive through gone itself
    EXPECT_TRUE(session.svc.WaitForReceived(
        [&](const vt::svc::Received& r) { return r.index >= sent && r.name == "iq"; },
        std::chrono::seconds(5)));
}

}  // namespace
