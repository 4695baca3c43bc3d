// What the login window keeps in config.ini, read back through the real configuration file.
#include <gtest/gtest.h>

#include "Common/ConfigMgr.h"
#include "Common/RememberedPassword.h"
#include "LoginLogic/LoginSettings.h"
#include "testing/TempEnv.h"

namespace {

// The list is one string with a comma before each entry and the latest sign-in last. For ",a,b"
// and "a", the old entry goes, leaving ",b", and ",a" is appended. Repeated entries of other
// accounts stay: ",a,b,a" with "b" gives ",a,a,b".
TEST(LoginSettings, AccountListAfterASignIn) {
    struct Case {
        const char* stored;
        const char* account;
        const char* result;
    };
    const Case cases[] = {
        {"", "a", ",a"},           {",a,b", "b", ",a,b"},  // already the last: unchanged
        {",a,b", "a", ",b,a"},                             // moved to the end
        {",ab,b", "a", ",ab,b,a"},                         // only a whole entry is the same account
        {",a,b,a", "b", ",a,a,b"},                         // every whole entry of it goes
        {",a,,b", "c", ",a,b,c"},                          // empty entries are dropped
    };
    for (const Case& c : cases)
        EXPECT_EQ(AccountsAfterSignIn(c.stored, c.account), c.result) << c.stored << " + " << c.account;
}

class LoginSettingsFile : public ::testing::Test {
protected:
    // Must be declared before config, whose path lies in it.
    vt::test::TempEnv env;
    CConfigMgr config{env.path("config.ini").string()};
};

TEST_F(LoginSettingsFile, RememberedPasswordIsStoredEncipheredAndReadBack) {
    SaveSignIn(config, "13800000001", "pass word", true, true);
    // Reads the raw file, past the configuration class, to see what is really on disk.
    std::string text = vt::test::ReadFile(env.path("config.ini").string());
    EXPECT_EQ(text.find("pass word"), std::string::npos) << "never in clear";
    std::string stored;
    // ReadString gives the value without the double quotes that surround it in the file, so it can
    // go straight to the decoder.
    config.ReadString("13800000001", stored, "Password");
    EXPECT_EQ(DecodeRememberedPassword(stored, DEFAULT_PASSWORD_KEY), "pass word");
    EXPECT_NE(text.find("\"" + stored + "\""), std::string::npos) << "Base64 in double quotes";

    stRememberedLogin login = ReadRememberedLogin(config, "13800000001");
    EXPECT_EQ(login.password, "pass word");
    EXPECT_TRUE(login.autoLogin);
    EXPECT_EQ(ReadSignedInAccounts(config), std::vector<std::string>{"13800000001"});
}

TEST_F(LoginSettingsFile, NotRememberedEmptiesTheEntryAndTheOption) {
    SaveSignIn(config, "13800000001", "secret", true, true);
    SaveSignIn(config, "13800000002", "other", true, false);
    // Signing in again without remembering clears this account's password and auto-login and moves
    // it to the end of the list; the other account keeps its entry.
    SaveSignIn(config, "13800000001", "secret", false, false);
    stRememberedLogin login = ReadRememberedLogin(config, "13800000001");
    EXPECT_EQ(login.password, "");
    EXPECT_FALSE(login.autoLogin);
    EXPECT_EQ(ReadRememberedLogin(config, "13800000002").password, "other");
    EXPECT_EQ(ReadSignedInAccounts(config), (std::vector<std::string>{"13800000002", "13800000001"}));
}

// An empty password is not taken as a new one, even with remembering switched on: "secret"
// survives the second save.
TEST_F(LoginSettingsFile, AnEmptyPasswordKeepsTheEntryBefore) {
    SaveSignIn(config, "13800000001", "secret", true, false);
    SaveSignIn(config, "13800000001", "", true, false);
    EXPECT_EQ(ReadRememberedLogin(config, "13800000001").password, "secret");
}

// The values are written directly, past SaveSignIn. Reading must give an empty password, not an
// error or the raw text.
TEST_F(LoginSettingsFile, AValueThatDoesNotDecipherGivesNoPassword) {
    const char* values[] = {"not base64 at all!", "YWJj", "\"\""};
    for (const char* v : values) {
        config.WriteString("13800000001", v, "Password");
        EXPECT_EQ(ReadRememberedLogin(config, "13800000001").password, "") << v;
    }
}

TEST_F(LoginSettingsFile, AvatarAndAutoLoginOfTheAccountBox) {
    config.WriteString("13800000001", "/pics/me.png", "avatar");
    config.WriteInt("13800000001", 1, "AutoLogin");
    // Neither account has a password stored, so the option is read on its own; the login window
    // checks for a password as well before it signs in by itself. The last account has no entry
    // and reads as false.
    config.WriteInt("13800000002", 2, "AutoLogin");
    EXPECT_EQ(ReadRememberedLogin(config, "13800000001").avatarPath, "/pics/me.png");
    EXPECT_TRUE(ReadRememberedLogin(config, "13800000001").autoLogin);
    EXPECT_FALSE(ReadRememberedLogin(config, "13800000002").autoLogin) << "only 1 signs in at start";
    EXPECT_FALSE(ReadRememberedLogin(config, "13800000003").autoLogin);
}

}  // namespace
