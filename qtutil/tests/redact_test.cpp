// Secrets never reach a log line: keys, the meeting password, and URL commands inside texts.
#include <gtest/gtest.h>

#include <string>

#include "qtutil/CmdLineCoding.h"
#include "qtutil/Redact.h"

using namespace qtutil;

namespace {

// The command texts of these cases are ASCII, so the QString forms stand for the byte forms.
std::string encodeRedactCase(const std::string& prefix, const std::string& body) {
    return encodeCmdLine(QString::fromStdString(prefix), QString::fromStdString(body)).toStdString();
}

// Both output texts are written whatever the result, so a caller has to check the returned value
// before using them.
bool decodeRedactCase(const std::string& command, std::string& prefix, std::string& body) {
    QString prefixText, bodyText;
    const bool ok = decodeCmdLine(QString::fromStdString(command), prefixText, bodyText);
    prefix = prefixText.toStdString();
    body = bodyText.toStdString();
    return ok;
}

}  // namespace

// Keys count as secret in upper and mixed case alike. The second list guards against matching too
// much: -MEET is not a secret key although its value can hold a password, which redactValue hides
// on its own.
TEST(Redact, SecretKeys) {
    for (const char* key : {"-ACNT", "-TUNNEL", "-PWD", "-password", "-meetPswd", "-TOKEN", "-accessToken",
                            "-ACCKEY", "-SIGN", "-smsCode", "-SESSION", "-TICKET", "-AUTH"})
        EXPECT_TRUE(isSecretKey(key)) << key;
    for (const char* key : {"-MEETTYPE", "-MEET", "-WEBSVR", "-do", "-param", "-LOGCFG", "-DOMAIN", "-UPURL"})
        EXPECT_FALSE(isSecretKey(key)) << key;
}

// The value of a secret key is replaced as a whole, and an empty one stays empty. For -MEET just
// the second field is hidden, so 100;secret;NIMBREL becomes 100;***;NIMBREL and the meeting number
// can still be read in the log.
TEST(Redact, Values) {
    struct Case {
        std::string key, value, logged;
    } cases[] = {
        {"-ACNT", "12;4;alice;e5bca0e4b889;3", "***"},
        {"-TUNNEL", "1", "***"},
        {"-PWD", "", ""},
        {"-MEET", "100;secret;NIMBREL", "100;***;NIMBREL"},
        {"-MEET", "100;secret", "100;***"},
        {"-MEET", "100;;NIMBREL", "100;;NIMBREL"},
        {"-MEET", "100", "100"},
        {"-WEBSVR", "web.example:80", "web.example:80"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(redactValue(c.key, c.value), c.logged) << c.key << "=" << c.value;
}

TEST(Redact, CommandLinesAndUrlCommands) {
    std::string body =
        "-MEETTYPE=MEET\r\n-MEET=100;secret;NIMBREL\r\n-ACNT=12;4;alice\r\n-WEBSVR=w.example\r\n";
    std::string redactedBody =
        "-MEETTYPE=MEET\r\n-MEET=100;***;NIMBREL\r\n-ACNT=***\r\n-WEBSVR=w.example\r\n";
    std::string url = encodeRedactCase("NBLV.Tavlo:", body);
    // The expected command is the redacted body encoded again under the same prefix, so the logged
    // form must still be a command that decodes.
    std::string redactedUrl = encodeRedactCase("NBLV.Tavlo:", redactedBody);
    EXPECT_EQ(redactBody(body), redactedBody);
    EXPECT_EQ(redactUrlCommand(url), redactedUrl);
    EXPECT_EQ(redactCommandLine(url), redactedUrl);
    // A URL command inside -param is opened and redacted within, while -TOKEN beside it is
    // replaced outright.
    EXPECT_EQ(redactCommandLine("-do=start -param=" + url + " -TOKEN=abc -x"),
              "-do=start -param=" + redactedUrl + " -TOKEN=*** -x");
    // The double blank must survive: the line is edited in place, not split and joined again.
    EXPECT_EQ(redactCommandLine("-do=cfg  -ACNT=1;2"), "-do=cfg  -ACNT=***");
    EXPECT_EQ(redactCommandLine(""), "");

    // A secret whose value looks like a URL command is still a secret.
    struct Case {
        std::string line, logged;
    } const keyFirst[] = {
        {"-PWD=hunter2:LXg9MQ==", "-PWD=***"},
        {"-MEET=8800123;hunter2:LXg9MQ==", "-MEET=8800123;***"},
        {"-do=start -MEET=8800123;hunter2:LXg9MQ==;NIMBREL", "-do=start -MEET=8800123;***;NIMBREL"},
        {"-param=" + url, "-param=" + redactedUrl},
    };
    // The key has to be looked at before the form of the value. If hunter2:LXg9MQ== were first
    // taken for a prefix and an encoded body, the part before the colon would reach the log.
    for (const Case& c : keyFirst) {
        EXPECT_EQ(redactCommandLine(c.line), c.logged);
        // Lines with blanks are left out because a body separates its entries by line ends, not by
        // blanks.
        if (c.line.find(' ') == std::string::npos)
            EXPECT_EQ(redactBody(c.line), c.logged);
    }

    // What is not a command stays as it is.
    EXPECT_EQ(redactUrlCommand("NBLV.Tavlo:@@@@"), "NBLV.Tavlo:@@@@");
    EXPECT_EQ(redactCommandLine("http://x.example/a?b=c"), "http://x.example/a?b=c");

    std::string prefix, decoded;
    // The result is decoded first because a search of the encoded text would not find a secret
    // even if one were still in it.
    ASSERT_TRUE(decodeRedactCase(redactCommandLine(url), prefix, decoded));
    EXPECT_EQ(decoded.find("secret"), std::string::npos);
    EXPECT_EQ(decoded.find("alice"), std::string::npos);
}
