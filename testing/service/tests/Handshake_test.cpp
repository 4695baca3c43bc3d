// The token handshake against a hand-written client: the full login, the reconnect with a known
// token, every error code and the scripted step actions.
#include <gtest/gtest.h>

#include <gloox/tag.h>

#include "RawClient.h"
#include "service/ScriptedService.h"

using namespace vt::svc;
using rawclient::Connection;
using rawclient::Key;
using rawclient::Md5;

namespace {

const char* kLogin = "13800000001";
const char* kPassword = "s3cret&<pw>";
const char* kDevice = "0123456789ABCDEF0123456789AB";
const char* kVersionInfo =
    "<version-info><version>1.0.2.3</version><channel-id>guanwang</channel-id></version-info>";

std::string Between(const std::string& s, const std::string& open, const std::string& close) {
    size_t a = s.find(open);
    size_t b = s.find(close);
    return a == std::string::npos || b == std::string::npos ? std::string()
                                                            : s.substr(a + open.size(), b - a - open.size());
}

std::string Escaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

struct Granted {
    std::string token, jid, sequenceId;
};

class HandshakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(svc.Start());
        svc.AddAccount({kLogin, kPassword, "u1001", "pc_win"});
    }

    std::string TokenGet(const std::string& tType = "1") {
        return "<token-get><c-pkey>" + key.PemBody() + "</c-pkey><t-type>" + tType + "</t-type></token-get>";
    }

    std::string ServicePem(const std::string& challenge) {
        return "-----BEGIN PUBLIC KEY-----\n" + Between(challenge, "<s-pkey>", "</s-pkey>") +
               "\n-----END PUBLIC KEY-----\n";
    }

    std::string TokenResponse(const std::string& challenge, const std::string& plain) {
        return "<token-response>" + Key::Encrypt(ServicePem(challenge), plain) + "</token-response>";
    }

    static std::string Plain(const std::string& login, const std::string& password) {
        return "<t-type>1</t-type><params><tel>" + Escaped(login) + "</tel><pwd>" + Escaped(password) +
               "</pwd><res>pc_win</res></params>";
    }

    static std::string TAuth(const std::string& seq, const std::string& jid, const std::string& token) {
        const std::string s = "<sequence-id>" + seq + "</sequence-id>";
        const std::string d = std::string("<device-token>") + kDevice + "</device-token>";
        const std::string j = "<jid>" + jid + "</jid>";
        const std::string sign = Md5(d + j + s + kVersionInfo + "<token>" + token + "</token>");
        return "<t-auth>" + s + d + j + kVersionInfo + "<sign>" + sign + "</sign></t-auth>";
    }

    // token-get, challenge, token-response; the decrypted token result.
    std::optional<Granted> GetToken(Connection& c, const std::string& plain) {
        EXPECT_TRUE(c.Send(TokenGet()));
        auto challenge = c.Next();
        if (!challenge)
            return std::nullopt;
        EXPECT_TRUE(c.Send(TokenResponse(*challenge, plain)));
        auto result = c.Next();
        if (!result)
            return std::nullopt;
        auto tag = rawclient::Parse(*result);
        if (!tag || tag->name() != "token-result" || tag->findAttribute("type") != "result") {
            ADD_FAILURE() << *result;
            return std::nullopt;
        }
        auto text = key.Decrypt(tag->cdata());
        if (!text)
            return std::nullopt;
        return Granted{Between(*text, "<token>", "</token>"), Between(*text, "<jid>", "</jid>"),
                       Between(*text, "<sequence-id>", "</sequence-id>")};
    }

    Key key;
    ScriptedService svc;
};

TEST_F(HandshakeTest, FullLoginByteForByte) {
    Connection c(svc.xmppPort());
    ASSERT_TRUE(c.ok());
    ASSERT_TRUE(c.Send(TokenGet()));
    auto challenge = c.Next();
    ASSERT_TRUE(challenge);
    EXPECT_EQ(ServicePem(*challenge), svc.publicKeyPem());
    EXPECT_EQ(*challenge,
              "<token-challenge><s-pkey>" + Between(*challenge, "<s-pkey>", "</s-pkey>") +
                  "</s-pkey><need-params>tel,pwd,res</need-params><t-type>1</t-type></token-challenge>");

    ASSERT_TRUE(c.Send(TokenResponse(*challenge, Plain(kLogin, kPassword))));
    auto result = c.Next();
    ASSERT_TRUE(result);
    auto tag = rawclient::Parse(*result);
    ASSERT_TRUE(tag);
    EXPECT_EQ(*result, "<token-result type='result'>" + tag->cdata() + "</token-result>");
    EXPECT_EQ(tag->cdata().find('\n'), std::string::npos);
    auto text = key.Decrypt(tag->cdata());
    ASSERT_TRUE(text);
    const std::string token = Between(*text, "<token>", "</token>");
    const std::string seq = Between(*text, "<sequence-id>", "</sequence-id>");
    EXPECT_EQ(*text,
              "<token>" + token + "</token><jid>u1001@z/pc_win</jid><sequence-id>" + seq + "</sequence-id>");
    EXPECT_FALSE(token.empty());
    EXPECT_FALSE(seq.empty());

    ASSERT_TRUE(c.Send(TAuth(seq, "u1001@z/pc_win", token)));
    auto authResult = c.Next();
    ASSERT_TRUE(authResult);
    const std::string newSeq = Between(*authResult, "<sequence-id>", "</sequence-id>");
    EXPECT_EQ(*authResult,
              "<t-auth-result type='result'><sequence-id>" + newSeq + "</sequence-id></t-auth-result>");
    EXPECT_NE(newSeq, seq);

    EXPECT_TRUE(svc.WaitForOnline("u1001@z", Millis(3000)));
    auto grant = svc.GrantFor(kLogin);
    ASSERT_TRUE(grant);
    EXPECT_EQ(grant->token, token);
    EXPECT_EQ(grant->sequenceId, newSeq);
    EXPECT_TRUE(svc.Violations().empty()) << svc.Violations().front();

    auto got = svc.AllReceived();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].raw, TokenGet());
    EXPECT_EQ(got[2].raw, TAuth(seq, "u1001@z/pc_win", token));
    ASSERT_TRUE(got[2].tag);
    EXPECT_EQ(got[2].tag->findChild("jid")->cdata(), "u1001@z/pc_win");
}

TEST_F(HandshakeTest, ReconnectWithKnownTokenStartsWithTAuth) {
    std::string token, seq;
    {
        Connection c(svc.xmppPort());
        auto g = GetToken(c, Plain(kLogin, kPassword));
        ASSERT_TRUE(g);
        token = g->token;
        seq = g->sequenceId;
    }
    std::string lastSign;
    for (int round = 0; round < 2; ++round) {
        Connection c(svc.xmppPort());
        const std::string auth = TAuth(seq, "u1001@z/pc_win", token);
        ASSERT_TRUE(c.Send(auth));
        auto r = c.Next();
        ASSERT_TRUE(r);
        auto tag = rawclient::Parse(*r);
        ASSERT_TRUE(tag && tag->findAttribute("type") == "result") << *r;
        seq = tag->findChild("sequence-id")->cdata();
        const std::string sign = Between(auth, "<sign>", "</sign>");
        EXPECT_NE(sign, lastSign);  // same token, new sequence id
        lastSign = sign;
    }
    EXPECT_TRUE(svc.Violations().empty());
}

TEST_F(HandshakeTest, TokenResponseErrors) {
    struct Case {
        const char* what;
        std::string plain;
        const char* code;
    } cases[] = {
        {"wrong password", Plain(kLogin, "nope"), "0210101"},
        {"unknown user", Plain("13999999999", kPassword), "0210101"},
        {"not the params", "<hello/>", "0210104"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Connection conn(svc.xmppPort());
        ASSERT_TRUE(conn.Send(TokenGet()));
        auto challenge = conn.Next();
        ASSERT_TRUE(challenge);
        ASSERT_TRUE(conn.Send(TokenResponse(*challenge, c.plain)));
        EXPECT_EQ(conn.Next(),
                  std::string("<token-result type='error'><error code='") + c.code + "'/></token-result>");
    }
}

TEST_F(HandshakeTest, TAuthErrorCodes) {
    Connection first(svc.xmppPort());
    auto g = GetToken(first, Plain(kLogin, kPassword));
    ASSERT_TRUE(g);
    const std::string oldSeq = g->sequenceId;
    ASSERT_TRUE(first.Send(TAuth(g->sequenceId, g->jid, g->token)));
    auto ok = rawclient::Parse(*first.Next());
    ASSERT_TRUE(ok && ok->findChild("sequence-id"));
    const std::string seq = ok->findChild("sequence-id")->cdata();

    struct Case {
        const char* what;
        std::string auth;
        const char* code;
        bool expire = false;
    } cases[] = {
        {"unknown sequence id", TAuth("FFFF", g->jid, g->token), "0210201"},
        {"wrong token in sign", TAuth(seq, g->jid, "not-the-token"), "0210202"},
        {"superseded sequence id", TAuth(oldSeq, g->jid, g->token), "0210203"},
        {"other jid", TAuth(seq, "u1001@z/other", g->token), "0210204"},
        {"expired token", TAuth(seq, g->jid, g->token), "0210205", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.expire)
            svc.ExpireGrant(kLogin);
        Connection conn(svc.xmppPort());
        ASSERT_TRUE(conn.Send(c.auth));
        EXPECT_EQ(conn.Next(),
                  std::string("<t-auth-result type='error'><error code='") + c.code + "'/></t-auth-result>");
        // 02102xx: the client asks for a new token on the same connection
        ASSERT_TRUE(conn.Send(TokenGet()));
        auto challenge = conn.Next();
        ASSERT_TRUE(challenge);
        EXPECT_EQ(challenge->rfind("<token-challenge>", 0), 0u);
    }
}

TEST_F(HandshakeTest, ChallengeScriptAndPlainTextChecks) {
    svc.SetNeedParams("tel, pwd,code,res,tel");
    svc.SetChallengeTType(std::nullopt, true);
    Connection c(svc.xmppPort());
    ASSERT_TRUE(c.Send(TokenGet("3")));
    auto challenge = c.Next();
    ASSERT_TRUE(challenge);
    EXPECT_EQ(challenge->find("<t-type>"), std::string::npos);
    EXPECT_NE(challenge->find("<need-params>tel, pwd,code,res,tel</need-params>"), std::string::npos);
    // " pwd" matches nothing; a missing t-type gives an empty one
    const std::string plain = "<t-type/><params><tel>" + std::string(kLogin) + "</tel><code>" +
                              Escaped(kPassword) + "</code><res>pc_win</res><tel>" + kLogin +
                              "</tel></params>";
    ASSERT_TRUE(c.Send(TokenResponse(*challenge, plain)));
    auto result = rawclient::Parse(*c.Next());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->findAttribute("type"), "result");
    EXPECT_TRUE(svc.Violations().empty());

    // the same answers in another order log in but are reported
    Connection d(svc.xmppPort());
    ASSERT_TRUE(d.Send(TokenGet("3")));
    auto challenge2 = d.Next();
    ASSERT_TRUE(challenge2);
    ASSERT_TRUE(d.Send(TokenResponse(*challenge2, "<t-type/><params><code>" + Escaped(kPassword) +
                                                      "</code><tel>" + kLogin + "</tel></params>")));
    ASSERT_TRUE(d.Next());
    EXPECT_EQ(svc.Violations().size(), 1u);
}

TEST_F(HandshakeTest, LongPlainTextInSeveralBlocksAndWrappedTokenResult) {
    const std::string longPassword(150, 'p');
    svc.AddAccount({"longname", longPassword, "", "pc_win"});
    svc.SetTokenResultLineBreaks(true);
    Connection c(svc.xmppPort());
    ASSERT_TRUE(c.Send(TokenGet()));
    auto challenge = c.Next();
    ASSERT_TRUE(challenge);
    ASSERT_TRUE(c.Send(TokenResponse(*challenge, Plain("longname", longPassword))));
    auto result = rawclient::Parse(*c.Next());
    ASSERT_TRUE(result);
    EXPECT_NE(result->cdata().find('\n'), std::string::npos);
    auto text = key.Decrypt(result->cdata());
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("<jid>longname@z/pc_win</jid>"), std::string::npos);
}

// What the service puts after the token-result's whole blocks: the grant's block stays readable, a
// bad block does not decipher, the remainder is as long as asked.
TEST_F(HandshakeTest, TokenResultTail) {
    const struct {
        TokenResultTail tail;
        size_t size;
    } cases[] = {{{false, 44}, 128 + 44}, {{true, 0}, 256}, {{true, 44}, 256 + 44}, {{false, 0}, 128}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tail.badBlock) + " " + std::to_string(c.tail.remainder));
        svc.SetTokenResultTail(c.tail);
        Connection conn(svc.xmppPort());
        ASSERT_TRUE(conn.Send(TokenGet()));
        auto challenge = conn.Next();
        ASSERT_TRUE(challenge);
        ASSERT_TRUE(conn.Send(TokenResponse(*challenge, Plain(kLogin, kPassword))));
        auto result = rawclient::Parse(*conn.Next());
        ASSERT_TRUE(result);
        auto cipher = rawclient::UnB64(result->cdata());
        ASSERT_TRUE(cipher);
        ASSERT_EQ(cipher->size(), c.size);
        auto grant = key.Decrypt(rawclient::B64(cipher->substr(0, 128)));
        ASSERT_TRUE(grant);
        EXPECT_EQ(Between(*grant, "<jid>", "</jid>"), "u1001@z/pc_win");
        if (c.tail.badBlock) {
            EXPECT_FALSE(key.Decrypt(rawclient::B64(cipher->substr(128, 128))));
        }
    }
}

TEST_F(HandshakeTest, KnownGrantLetsTheFirstConnectionStartWithTAuth) {
    svc.SetGrant({kLogin, "T0KEN", "SEQ1", "u1001@z/pc_win"});
    Connection c(svc.xmppPort());
    ASSERT_TRUE(c.Send(TAuth("SEQ1", "u1001@z/pc_win", "T0KEN")));
    auto r = rawclient::Parse(*c.Next());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->findAttribute("type"), "result");
    EXPECT_TRUE(svc.WaitForOnline("u1001@z", Millis(3000)));
}

TEST_F(HandshakeTest, ScriptedStepActions) {
    svc.SetGrant({kLogin, "T0KEN", "SEQ1", "u1001@z/pc_win"});
    const std::string auth = TAuth("SEQ1", "u1001@z/pc_win", "T0KEN");
    struct Case {
        const char* what;
        Step step;
        StepAction::Kind kind;
        std::string code, raw;
        std::optional<std::string> answer;  // nullopt: none
        bool closed = false, reset = false;
    } cases[] = {
        {"error to token-get", Step::TokenGet, StepAction::Kind::Error, "0210201", "",
         "<token-result type='error'><error code='0210201'/></token-result>"},
        {"error to t-auth", Step::TAuth, StepAction::Kind::Error, "0210104", "",
         "<t-auth-result type='error'><error code='0210104'/></t-auth-result>"},
        {"raw", Step::TAuth, StepAction::Kind::Raw, "", "<t-auth-result type='result'/>",
         "<t-auth-result type='result'/>"},
        {"silent", Step::TokenGet, StepAction::Kind::Silent, "", "", std::nullopt},
        {"drop", Step::TAuth, StepAction::Kind::Drop, "", "", std::nullopt, true, false},
        {"reset", Step::TokenGet, StepAction::Kind::Reset, "", "", std::nullopt, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StepAction a;
        a.kind = c.kind;
        a.code = c.code;
        a.raw = c.raw;
        svc.QueueStepAction(c.step, a);
        Connection conn(svc.xmppPort());
        ASSERT_TRUE(conn.Send(c.step == Step::TAuth ? auth : TokenGet()));
        if (c.closed) {
            bool reset = false;
            EXPECT_TRUE(conn.WaitClosed(Millis(3000), &reset));
            EXPECT_EQ(reset, c.reset);
        } else {
            EXPECT_EQ(conn.Next(Millis(c.answer ? 3000 : 300)), c.answer);
        }
    }
    // the queue is used up: the next t-auth is answered normally
    Connection conn(svc.xmppPort());
    ASSERT_TRUE(conn.Send(auth));
    auto r = rawclient::Parse(*conn.Next());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->findAttribute("type"), "result");
}

TEST_F(HandshakeTest, LateAnswer) {
    StepAction a;
    a.kind = StepAction::Kind::Error;
    a.code = "0210202";
    a.delay = Millis(400);
    svc.QueueStepAction(Step::TokenGet, a);
    Connection conn(svc.xmppPort());
    ASSERT_TRUE(conn.Send(TokenGet()));
    EXPECT_FALSE(conn.Next(Millis(100)));
    EXPECT_TRUE(conn.Next(Millis(3000)));
}

// A late step takes its element only after the delay: a stanza sent meanwhile comes before the
// login, and the login then succeeds as usual.
TEST_F(HandshakeTest, ALateStepTakesItsElementAfterTheDelay) {
    svc.SetGrant({kLogin, "T0KEN", "SEQ1", "u1001@z/pc_win"});
    StepAction a;
    a.kind = StepAction::Kind::Late;
    a.delay = Millis(400);
    svc.QueueStepAction(Step::TAuth, a);
    Connection conn(svc.xmppPort());
    ASSERT_TRUE(conn.Send(TAuth("SEQ1", "u1001@z/pc_win", "T0KEN")));
    ASSERT_TRUE(conn.Send("<iq type='get' id='p1' to='z'><ping xmlns='urn:xmpp:ping'/></iq>"));
    const auto answer = conn.Next(Millis(3000));
    ASSERT_TRUE(answer);
    auto r = rawclient::Parse(*answer);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->name(), "t-auth-result");
    EXPECT_EQ(r->findAttribute("type"), "result");
    EXPECT_TRUE(svc.WaitForOnline("u1001@z", Millis(3000)));
    EXPECT_EQ(svc.Violations(), std::vector<std::string>{"element before login: iq"});
}

TEST_F(HandshakeTest, FaultyClientElementsAreViolations) {
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"stanza before login", "<message to='a@z'><body>x</body></message>"},
        {"key without its line feeds", "<token-get><c-pkey>" +
                                           [&] {
                                               std::string b = key.PemBody();
                                               return b.substr(1, b.size() - 2);
                                           }() +
                                           "</c-pkey><t-type>1</t-type></token-get>"},
        {"t-type 0", TokenGet("0")},
        {"children swapped",
         "<token-get><t-type>1</t-type><c-pkey>" + key.PemBody() + "</c-pkey></token-get>"},
        {"token-response without challenge", "<token-response>AAAA</token-response>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = svc.Violations().size();
        Connection conn(svc.xmppPort());
        ASSERT_TRUE(conn.Send(c.text));
        EXPECT_TRUE(svc.WaitFor([&] { return svc.Violations().size() > before; }, Millis(3000)));
    }
}

}  // namespace
