/*
 * Saves proxy settings, looks at the raw text stored for them and loads them back, with a
 * temporary ini file behind the settings object. The kind comes first in that text and decides the
 * rest: 2 carries host, port and encoded credentials, 1 takes host and port from the environment,
 * and 0 leaves the other fields alone.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "qtutil/Base64.h"
#include "qtutil/NBIniDatFile.h"
#include "qtutil/ProxyConfig.h"
#include "testing/TempEnv.h"

using namespace qtutil;

namespace {

class ProxyConfigTest : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        settings.setFile(QString::fromStdString(env.path("UserCfg.ini").string()));
        // A proxy variable set on the machine running the tests would otherwise change the
        // results.
        setProxyEnv(nullptr, nullptr);
    }
    void TearDown() override { setProxyEnv(nullptr, nullptr); }
    // Null removes a variable while an empty string sets it to nothing; the environment test uses
    // both states.
    static void setProxyEnv(const char* lower, const char* upper) {
        lower ? setenv("http_proxy", lower, 1) : unsetenv("http_proxy");
        upper ? setenv("HTTP_PROXY", upper, 1) : unsetenv("HTTP_PROXY");
    }
    // Returns the text as stored, so the tests check the format itself and not just that saving
    // and loading agree.
    QString stored() { return settings.readString("cfgProxy", "CFG"); }
    NBIniDatFile settings;  // the current settings object
};

// Base64 keeps a semicolon in a credential from ending its field: p;w=1 is stored as cDt3PTE=. The
// Chinese name shows that text outside ASCII survives as well.
TEST_F(ProxyConfigTest, HttpProxyRoundTrip) {
    struct Case {
        QString user, password;
    } cases[] = {{"alice", "p;w=1"}, {"", ""}, {QString::fromUtf8("张三"), "x"}};
    for (const Case& c : cases) {
        ProxyCfg in{2, "10.1.1.1", "8080", c.user, c.password};
        saveProxyConfig(in);
        QString u, p;
        encodeBase64Text(c.user, u);
        encodeBase64Text(c.password, p);
        EXPECT_EQ(stored(), "2;10.1.1.1;8080;" + u + ";" + p + ";");
        ProxyCfg out;
        EXPECT_EQ(loadProxyConfig(out), 0);
        EXPECT_EQ(out.kind, 2);
        EXPECT_EQ(out.host, "10.1.1.1");
        EXPECT_EQ(out.port, "8080");
        EXPECT_EQ(out.user, c.user);
        EXPECT_EQ(out.password, c.password);
    }
    saveProxyConfig(ProxyCfg{2, "10.1.1.1", "8080", "", ""});
    // Empty credentials encode to nothing, but their separators stay, so the field positions do
    // not shift.
    EXPECT_EQ(stored(), "2;10.1.1.1;8080;;;");
}

TEST_F(ProxyConfigTest, SystemProxyComesFromTheEnvironment) {
    saveProxyConfig(ProxyCfg{1, "ignored", "1", "u", "p"});
    // For kind 1 the host, port and credentials passed in are not written.
    EXPECT_EQ(stored(), "1;");
    struct Case {
        const char* lower;
        const char* upper;
        int result;
        const char* host;
        const char* port;
    } cases[] = {
        {"http://user:secret@h:3128/", nullptr, 0, "h", "3128"},
        {nullptr, "p:80", 0, "p", "80"},
        {"http://a:1", "http://b:2", 0, "a", "1"},
        {"https://s", nullptr, -2, nullptr, nullptr},
        {"", nullptr, 0, "", ""},  // no system proxy: a direct connection
        {nullptr, nullptr, 0, "", ""},
    };
    for (const Case& c : cases) {
        setProxyEnv(c.lower, c.upper);
        // The old contents show what gets overwritten: a successful load must clear even the
        // credentials, and the kind is set to 1 in the failing case too.
        ProxyCfg out{9, "old", "old", "user", "pw"};
        EXPECT_EQ(loadProxyConfig(out), c.result) << (c.lower ? c.lower : "-");
        EXPECT_EQ(out.kind, 1);
        if (c.result == 0) {
            EXPECT_EQ(out.host, c.host);
            EXPECT_EQ(out.port, c.port);
            EXPECT_TRUE(out.user.isEmpty());
            EXPECT_TRUE(out.password.isEmpty());
        }
    }
}

// With nothing stored the kind becomes 0. With "0;x;y;" stored the extra fields are ignored, and
// the caller's host and user remain.
TEST_F(ProxyConfigTest, NoProxyLeavesFieldsAlone) {
    ProxyCfg out{5, "h", "p", "u", "w"};
    EXPECT_EQ(loadProxyConfig(out), 0);  // nothing stored
    EXPECT_EQ(out.kind, 0);
    writeCfgProxy("0;x;y;");
    out = ProxyCfg{5, "h", "p", "u", "w"};
    EXPECT_EQ(loadProxyConfig(&out), 0);
    EXPECT_EQ(out.kind, 0);
    EXPECT_EQ(out.host, "h");
    EXPECT_EQ(out.user, "u");
    saveProxyConfig(ProxyCfg{0, "h", "p", "u", "w"});
    EXPECT_EQ(stored(), "0;");
    // A credential that is no Base64 leaves the field as it was.
    writeCfgProxy("2;h;1;!!;cA==;");
    out = ProxyCfg{};
    out.user = "before";
    EXPECT_EQ(loadProxyConfig(out), 0);
    EXPECT_EQ(out.user, "before");
    // The password is still decoded after the user field has failed, and the load as a whole
    // reports success.
    EXPECT_EQ(out.password, "p");
}

}  // namespace
