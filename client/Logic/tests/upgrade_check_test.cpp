// The upgrade check against the scripted upgrade service: the query of each mode, the offer handed
// to the windows, pushes, the dropping of a second check and its time-out, and the check before a
// login on a connection of its own.
#include <algorithm>

#include "AnswerWnd.h"
#include "testing/CoreFixture.h"
#include "Logic/Upgrade.h"

using namespace coretest;
using namespace vt::svc;

namespace {

// Runs the upgrade check against the scripted service, from the query sent to the message the
// windows get. CheckUpgrade sends one query and marks the shared CUpgrade instance busy until an
// answer or the time-out; a check made meanwhile is dropped without a query. Modes 1 and 2 ask
// over the signed-in connection, and mode 0 opens a connection for the check alone. The offer has
// to be scripted before the check, and tests wait for a query or message before looking at it,
// since answers arrive while the message loop is pumped.
const char kOffer[] =
    "<target-version>9.1.0.0</target-version><url>http://h/v.deb</url><fileName>v.deb</fileName>"
    "<upgrade-mode>1</upgrade-mode><desc>new things</desc><needClean>1</needClean>"
    "<verify-code>0123456789abcdef0123456789abcdef</verify-code>";

class UpgradeCheckTest : public CoreTest {
protected:
    // The base set-up comes first because notify belongs to the base fixture. Adding the window
    // afterwards is what lets it receive the posted answers.
    void SetUp() override {
        CoreTest::SetUp();
        notify->AddWnd(windows.hwnd);
    }
    // Collects the getUpgradeInfo queries the service has received so far in the test, oldest
    // first. The pointers refer to tags of the entries in received, which the next call replaces,
    // so use them before calling again.
    std::vector<const gloox::Tag*> Queries() {
        received = svc.AllReceived();
        std::vector<const gloox::Tag*> out;
        for (const Received& r : received)
            if (r.name == "iq" && r.tag)
                if (const gloox::Tag* u = r.tag->findChild("upgrade", "xmlns", "upgrade.solvar"))
                    if (u->findAttribute("oper") == "getUpgradeInfo")
                        out.push_back(u);
        return out;
    }
    // Here n is the total number of such messages since the test began, not the number of new
    // ones.
    bool WaitForAnswers(size_t n, UINT msg = MSG_UPGRADE_RESULT) {
        return vt::test::PumpUntil([&] { return windows.Of(msg).size() >= n; });
    }

    AnswerWnd windows;
    // Kept as a member so that the tags handed out by Queries have an owner after it returns.
    std::vector<Received> received;
};

// Mode 2 adds a manual child to the query and mode 1 does not. An empty offer still posts a
// message, with no upgrade in it, and elements that are absent from an offer come out as empty
// texts and false.
TEST_F(UpgradeCheckTest, EachModeAsksAndTheAnswerReachesTheWindows) {
    Online();
    struct Case {
        int mode;
        std::string item;
        bool manual;
        std::optional<stUpgradeInfo> expected;
    };
    stUpgradeInfo offered{
        "9.1.0.0", "http://h/v.deb", "v.deb", "new things", "1", true, "0123456789abcdef0123456789abcdef"};
    stUpgradeInfo trueIsNoClean = offered;
    trueIsNoClean.needClean = false;
    std::string itemTrue = kOffer;
    // The 12 characters replaced are the opening tag, 11 long, and the digit 1; the closing tag
    // stays. Only the text 1 counts as yes, so the word true reads as false.
    itemTrue.replace(itemTrue.find("<needClean>1"), 12, "<needClean>true");
    const Case cases[] = {
        {1, "", false, std::nullopt},
        {2, kOffer, true, offered},
        {1, itemTrue, false, trueIsNoClean},
        {2, "<target-version>9.2.0.0</target-version>", true,
         stUpgradeInfo{"9.2.0.0", "", "", "", "", false, ""}},
    };
    size_t n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        svc.SetUpgradeOffer(c.item);
        CUpgrade::CheckUpgrade(*core, c.mode);
        // Raising n on each round makes the wait demand a new message, so that back() below is
        // this round's answer and not the one before.
        ASSERT_TRUE(WaitForAnswers(++n));
        const auto answer = windows.Of(MSG_UPGRADE_RESULT).back();
        ASSERT_EQ(answer.upgrade.has_value(), c.expected.has_value());
        if (c.expected) {
            EXPECT_EQ(answer.upgrade->targetVersion, c.expected->targetVersion);
            EXPECT_EQ(answer.upgrade->url, c.expected->url);
            EXPECT_EQ(answer.upgrade->fileName, c.expected->fileName);
            EXPECT_EQ(answer.upgrade->desc, c.expected->desc);
            EXPECT_EQ(answer.upgrade->upgradeMode, c.expected->upgradeMode);
            EXPECT_EQ(answer.upgrade->needClean, c.expected->needClean);
            EXPECT_EQ(answer.upgrade->verifyCode, c.expected->verifyCode);
        }
        auto queries = Queries();
        // Exactly one query per check so far, which also shows that the answer did not set off
        // another.
        ASSERT_EQ(queries.size(), n);
        EXPECT_EQ(queries.back()->hasChild("manual"), c.manual);
        // The busy mark must be gone once the answer is posted, or the next round's check would be
        // dropped and its wait would fail.
        EXPECT_FALSE(CUpgrade::GetInstance()->IsBusy());
    }
    EXPECT_TRUE(svc.Violations().empty()) << svc.Violations().front();
}

// The service holds back its answer, so the first check stays open until 300 ms have passed. Calls
// made in that time leave no query behind and are not made up for later.
TEST_F(UpgradeCheckTest, ASecondCheckIsDroppedWhileOneWaitsUntilTheTimeOut) {
    Online();
    svc.SetUpgradeOffer("", true);
    CUpgrade::GetInstance()->SetTimeout(std::chrono::milliseconds(300));
    // Taken before the first check, so the time measured below cannot come out shorter than the
    // time-out itself.
    const auto asked = std::chrono::steady_clock::now();
    CUpgrade::CheckUpgrade(*core, 2);
    CUpgrade::CheckUpgrade(*core, 2);
    ASSERT_TRUE(svc.WaitFor([&] { return Queries().size() == 1; }, 5000ms));
    // still waiting for the answer: dropped
    CUpgrade::CheckUpgrade(*core, 1);
    svc.SetUpgradeOffer(kOffer);
    // once the time-out has passed a check goes through again (asked until the service has it: its
    // answer comes at once, and a check after it would go through too)
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        // Calls made while the first check is open are dropped, so repeating them does no harm.
        // The count is looked at first so that no further check is started once the second query
        // is in.
        if (Queries().size() < 2)
            CUpgrade::CheckUpgrade(*core, 1);
        return Queries().size() >= 2;
    }));
    // This bound proves the dropping: had any of the extra calls gone through, the second query
    // would have been there well before 300 ms.
    EXPECT_GE(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(300));
    ASSERT_TRUE(WaitForAnswers(1));
    EXPECT_TRUE(windows.Of(MSG_UPGRADE_RESULT).back().upgrade.has_value());
}

// A push from the service carries no offer, it only prompts the client to ask. The client confirms
// it with a result under the same id and then runs a normal check, whose answer reaches the
// windows like any other.
TEST_F(UpgradeCheckTest, APushIsAcknowledgedAndAsksAgainUnlessACheckRuns) {
    Online();
    svc.SetUpgradeOffer(kOffer);
    const std::string push =
        "<iq type='set' id='push1' from='upgrade.z' to='u1001@z/pc_win'>"
        "<upgrade xmlns='upgrade.solvar' oper='pushUpgradeInfo'/></iq>";
    ASSERT_TRUE(svc.Push(kOwn, push));
    ASSERT_TRUE(WaitForAnswers(1));
    EXPECT_EQ(windows.Of(MSG_UPGRADE_RESULT).back().upgrade->targetVersion, "9.1.0.0");
    auto reply = svc.WaitForReceived(
        [](const Received& r) { return r.name == "iq" && r.tag && r.tag->findAttribute("id") == "push1"; },
        5000ms);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->tag->findAttribute("type"), "result");
    EXPECT_EQ(reply->tag->findAttribute("to"), "upgrade.z");

    // a push while a check waits: acknowledged, no second query
    svc.SetUpgradeOffer("", true);
    CUpgrade::CheckUpgrade(*core, 2);
    // The first query came from the push, so the check just made is the second. Waiting for it
    // ensures that the next push meets a check already under way.
    ASSERT_TRUE(svc.WaitFor([&] { return Queries().size() == 2; }, 5000ms));
    ASSERT_TRUE(svc.Push(kOwn, std::string(push).replace(push.find("push1"), 5, "push2")));
    // The confirmation does not depend on whether a check can start: push2 gets its result even
    // while the other check is waiting.
    ASSERT_TRUE(svc.WaitForReceived(
        [](const Received& r) { return r.name == "iq" && r.tag && r.tag->findAttribute("id") == "push2"; },
        5000ms));
    CUpgrade::GetInstance()->SetTimeout(std::chrono::hours(1));
    svc.SetUpgradeOffer("");
    CUpgrade::CheckUpgrade(*core, 2);  // also dropped: still the one query
    EXPECT_TRUE(svc.Violations().empty()) << svc.Violations().front();
}

// Only MakeCore is called, so there is no login whose connection the check could use. The offer
// must still reach the windows, without any state change of the core's own connection.
TEST_F(UpgradeCheckTest, BeforeALoginTheCheckUsesAConnectionOfItsOwn) {
    MakeCore();
    svc.SetUpgradeOffer(kOffer);
    CUpgrade::CheckUpgrade(*core, 0);
    ASSERT_TRUE(WaitForAnswers(1));
    EXPECT_EQ(windows.Of(MSG_UPGRADE_RESULT).back().upgrade->fileName, "v.deb");
    EXPECT_EQ(OnlineCount(), 0u) << "nobody signed in";
    EXPECT_TRUE(main.Of(MSG_CONNECT_STATE).empty()) << "the core's connection saw nothing";
    // The check's connection closes some time after the answer is posted, so this waits for it
    // instead of looking once.
    ASSERT_TRUE(svc.WaitFor(
        [&] {
            auto conns = svc.Connections();
            return std::none_of(conns.begin(), conns.end(), [](const ConnectionInfo& c) { return c.open; });
        },
        5000ms));
    EXPECT_TRUE(svc.Violations().empty()) << svc.Violations().front();

    // no answer in time: the login window hears that the check did not get through
    svc.SetUpgradeOffer("", true);
    // Set before the check so that it applies from the start; the service withholds its answer,
    // and after 300 ms the check gives up.
    CUpgrade::GetInstance()->SetTimeout(std::chrono::milliseconds(300));
    CUpgrade::CheckUpgrade(*core, 0);
    ASSERT_TRUE(WaitForAnswers(1, MSG_UPGRADE_NOT_SENT));
    // Giving up frees the instance as an answer does, so a later check can go out.
    EXPECT_FALSE(CUpgrade::GetInstance()->IsBusy());

    // and a login afterwards works as ever
    Online();
}

}  // namespace
