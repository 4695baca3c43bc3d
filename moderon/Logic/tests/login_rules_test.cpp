// The login window's decisions without the window.
#include <gtest/gtest.h>

#include "moderon_logic/LoginRules.h"
#include "plenovamgr/MeetingMgrControl.h"

namespace {

using moderon::LoginUserInfo;

TEST(LoginRulesTest, SavedUsersAreParsedInOrder) {
    const struct {
        const char* text;
        QList<LoginUserInfo> users;
    } cases[] = {
        {"", {}},
        {";;", {}},
        {"alice,h1;bob,h2;", {{"alice", "h1"}, {"bob", "h2"}}},
        {"alice,h1;;bob", {{"alice", "h1"}, {"bob", ""}}},
        {",h0;carol,;dave,h4,extra", {{"carol", ""}, {"dave", "h4"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(moderon::parseLoginUsers(c.text), c.users) << c.text;
}

TEST(LoginRulesTest, SavingMovesTheAccountToTheFront) {
    const QList<LoginUserInfo> saved = moderon::parseLoginUsers("alice,h1;bob,h2;");
    EXPECT_EQ(moderon::loginUsersWith(saved, {"bob", ""}), "bob,;alice,h1;");
    EXPECT_EQ(moderon::loginUsersWith(saved, {"carol", "h3"}), "carol,h3;alice,h1;bob,h2;");
    EXPECT_EQ(moderon::loginUsersWith(saved, {"Alice", "h9"}), "Alice,h9;alice,h1;bob,h2;")
        << "exact match only";
    EXPECT_EQ(moderon::loginUsersWith({}, {"alice", "h1"}), "alice,h1;");
}

TEST(LoginRulesTest, PasswordsAreSentAsLowerCaseMd5) {
    EXPECT_EQ(moderon::hashPassword("secret"), "5ebe2294ecd0e0f08eab7690d2a6ee69");
    EXPECT_EQ(moderon::hashPassword(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(moderon::hashPassword(" a "), moderon::hashPassword(" a ")) << "spaces are hashed as typed";
    EXPECT_NE(moderon::hashPassword(" a "), moderon::hashPassword("a"));
}

TEST(LoginRulesTest, CheckBoxesAreCoupled) {
    const struct {
        bool save, autoLogin;
        bool clickedSave;
        bool saveAfter, autoAfter;
    } cases[] = {
        {false, true, true, false, false},   {true, false, true, true, false},
        {true, true, true, true, true},      {false, true, false, true, true},
        {false, false, false, false, false}, {true, false, false, true, false},
    };
    for (const auto& c : cases) {
        const moderon::LoginChecks in{c.save, c.autoLogin};
        const moderon::LoginChecks out =
            c.clickedSave ? moderon::afterSavePswdClicked(in) : moderon::afterAutoLoginClicked(in);
        EXPECT_EQ(out.savePswd, c.saveAfter) << c.save << c.autoLogin << c.clickedSave;
        EXPECT_EQ(out.autoLogin, c.autoAfter) << c.save << c.autoLogin << c.clickedSave;
    }
    EXPECT_TRUE(moderon::startsAutoLogin({false, true}, false));
    EXPECT_TRUE(moderon::startsAutoLogin({true, false}, true));
    EXPECT_FALSE(moderon::startsAutoLogin({true, false}, false));
    EXPECT_FALSE(moderon::startsAutoLogin({false, false}, true));
}

TEST(LoginRulesTest, NetSettingsReachTheEngineOnlyWhenChanged) {
    const struct {
        int kind;
        const char* host;
        const char* port;
        int wishKind;
    } kinds[] = {{0, "h", "1", 0}, {1, "h", "1", 1}, {2, "h", "1", 1},
                 {1, "", "", 0},   {2, "", "", 0},   {3, "h", "1", 0}};
    for (const auto& k : kinds)
        EXPECT_EQ(moderon::engineProxyWish(k.kind, k.host, k.port, "u", "p").kind, k.wishKind)
            << k.kind << k.host;

    MeetingMgr engine;
    MeetingMgrControl::instance().reset();
    const MeetingMgr::ProxyConfig wish = moderon::engineProxyWish(2, "proxy.example", "3128", "u", "p");
    EXPECT_TRUE(moderon::applyNetSetting(engine, wish, "s1:80;s2:80"));
    EXPECT_EQ(MeetingMgrControl::instance().calls(),
              (QStringList{"setProxy(1,proxy.example,3128)", "setServerAddr(s1:80;s2:80,1)",
                           "setProxy(1,proxy.example,3128)"}));
    EXPECT_FALSE(moderon::applyNetSetting(engine, wish, "s1:80;s2:80"));
    EXPECT_TRUE(moderon::applyNetSetting(engine, wish, "s3:80"));
    EXPECT_EQ(engine.serverAddr(), "s3:80");
    MeetingMgrControl::instance().reset();
}

}  // namespace
