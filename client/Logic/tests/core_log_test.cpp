// What the client core lets into the run log: stanza text at debug level only, and never a
// password, token, sign or meeting password at any level.
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "LogFile/LogFile.h"
#include "LogFile/LogLevel.h"
#include "Logic/LogRedaction.h"
#include "Logic/NormalBody.h"

using namespace coretest;

namespace {

TEST(LogRedactionTest, SecretsAreReplacedAndTheRestKept) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"<params><tel>138</tel><pwd>p w</pwd><code>4711</code></params>",
         "<params><tel>138</tel><pwd>***</pwd><code>***</code></params>"},
        {"<t-auth><sign>abc</sign><token>T</token></t-auth>",
         "<t-auth><sign>***</sign><token>***</token></t-auth>"},
        {"<token-response>QUJD</token-response>", "<token-response>***</token-response>"},
        {"<x conf-userpwd='1' call-orgpwd=\"2\" name='n'/>",
         "<x conf-userpwd='***' call-orgpwd=\"***\" name='n'/>"},
        {"<pwd><b>x</b></pwd><pwdx>kept</pwdx>", "<pwd>***</pwd><pwdx>kept</pwdx>"},
        {"<a><token>never closed", "<a><token>***"},
        {"<x pwd = 'a>b' y='1'>", "<x pwd = '***' y='1'>"},
        {"<conf-userpwd><![CDATA[a<b]]></conf-userpwd>", "<conf-userpwd>***</conf-userpwd>"},
        {"GET /up?fileName=a&token=abc&orgId=1", "GET /up?fileName=a&token=***&orgId=1"},
        {"<error code='0210101'/><version>1.0</version>", "<error code='0210101'/><version>1.0</version>"},
        {"<item><table><h>mobile,password,vc</h><r>138,p w,1234</r></table></item><h>a</h><r>x,y</r>",
         "<item><table><h>mobile,password,vc</h><r>138,***,***</r></table></item><h>a</h><r>x,y</r>"},
        {"<table><h>member-id,conf-userpwd</h><r>1,s1</r><r>2,</r></table>",
         "<table><h>member-id,conf-userpwd</h><r>1,***</r><r>2,</r></table>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RedactLogText(c.in), c.out) << c.in;
        EXPECT_EQ(RedactLogText(c.out), c.out) << "a redacted text stays as it is";
    }
    // a long stanza goes through in one pass
    const std::string longText =
        "<message><body>" + std::string(1 << 20, 'a') + "</body><sign>s</sign></message>";
    EXPECT_EQ(RedactLogText(longText).size(), longText.size() + 2);
}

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
        return m && m->state == 3;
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
        return m && m->state == 3;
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
