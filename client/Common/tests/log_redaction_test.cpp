// What the XMPP library writes to the log loses its secrets.
#include <gtest/gtest.h>

#include <string>

#include "Common/LogRedaction.h"

namespace {

TEST(LogRedactionTest, SecretsAreReplacedAndTheRestKept) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Names match whole: <pwd> is hidden while <pwdx> is kept, and <code> is hidden as an element
    // while code='0210101' stays as an attribute. In a table, the header's position picks the
    // values: "mobile,password,vc" turns "138,p w,1234" into "138,***,***". The header stops
    // counting at </table>, and an empty value such as the one in "2," stays empty.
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
        // an organisation's verification code in a join request
        {"<table><h>key-code,org-id,profile-id</h><r>ABC123,7,9</r></table>",
         "<table><h>key-code,org-id,profile-id</h><r>***,7,9</r></table>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RedactLogText(c.in), c.out) << c.in;
        // Text may pass through redaction twice, so the "***" marks must not grow or change.
        EXPECT_EQ(RedactLogText(c.out), c.out) << "a redacted text stays as it is";
    }
    // a long stanza goes through in one pass
    const std::string longText =
        "<message><body>" + std::string(1 << 20, 'a') + "</body><sign>s</sign></message>";
    // The only secret is the one-character "s"; as "***" it adds two characters, so this size also
    // shows that the body of 1 << 20 characters was kept in full.
    EXPECT_EQ(RedactLogText(longText).size(), longText.size() + 2);
}

}  // namespace
