// What the client core lets into the run log: stanza text at debug level only, and never a
// password, token, sign or meeting password at any level.
#include <gtest/gtest.h>

#include "testing/CoreFixture.h"
#include "LogFile/LogFile.h"
#include "LogFile/LogLevel.h"
#include "Bodies/NormalBody.h"

using namespace coretest;

namespace {

class CoreLogTest : public CoreTest {
protected:
    std::string Log() { return vt::test::ReadFile(CLogFile::GetInstance()->GetPath()); }
};

// One test: the run log is opened once per process, in this test's folder.
TEST_F(CoreLogTest, StanzasReachTheLogAtDebugLevelOnlyAndNeverWithTheirSecrets) {
    vtlog::SetLogLevel(vtlog::LOG_LEVEL_INFO);
    Online();
    stMsgToSend msg;
    auto s = std::make_shared<stSection>();
    s->text = "a line at info level";
    msg.sections.push_back(s);
    core->SendChatMessage(msg, kPeer);
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        auto m = Stored(msg.msgId);
        return m && m->state == MessageState::Sent;
    }));
    std::string log = Log();
    ASSERT_NE(log.find("username = u1001"), std::string::npos) << log;
    EXPECT_EQ(log.find("<message"), std::string::npos) << "stanza text at info level:\n" << log;
    EXPECT_EQ(log.find("a line at info level"), std::string::npos);

    vtlog::SetLogLevel(vtlog::LOG_LEVEL_DEBUG);
    core->Logout();
    RecordingWnd::Seen last;
    ASSERT_TRUE(WaitForDisconnect(1, &last));
    Online();  // a whole handshake written at debug level
    stMsgToSend second;
    auto t = std::make_shared<stSection>();
    t->text = "a line at debug level";
    second.sections.push_back(t);
    core->SendChatMessage(second, kPeer);
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        auto m = Stored(second.msgId);
        return m && m->state == MessageState::Sent;
    }));
    core.reset();
    vtlog::SetLogLevel(vtlog::LOG_LEVEL_INFO);
    log = Log();
    EXPECT_NE(log.find("a line at debug level"), std::string::npos) << "stanzas at debug level";
    EXPECT_NE(log.find("<token-response>***</token-response>"), std::string::npos) << log;
    std::vector<std::string> secrets{kPassword};
    auto grant = svc.GrantFor(kUser);
    ASSERT_TRUE(grant);
    secrets.push_back(grant->token);
    for (const vt::svc::Received& r : svc.AllReceived()) {
        if (r.name == "t-auth" && r.tag && r.tag->findChild("sign"))
            secrets.push_back(r.tag->findChild("sign")->cdata());
        if (r.name == "token-response" && r.tag)
            secrets.push_back(r.tag->cdata());
    }
    ASSERT_GE(secrets.size(), 6u);
    for (const std::string& secret : secrets) {
        ASSERT_FALSE(secret.empty());
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << " is in the log";
    }
}

}  // namespace
