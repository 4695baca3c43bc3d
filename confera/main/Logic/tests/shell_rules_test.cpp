/*
 * Checks the shell's start-up rules by calling the functions directly with plain values, without a
 * window or an engine. Where a rule has several edge cases they stand in a table, and the input is
 * printed with a failure so that the row can be found. The tests share no state and can run in any
 * order.
 */
#include "confera_logic/ShellRules.h"

#include <gtest/gtest.h>

namespace {

using confera::UrlProtocolCheck;

// Zero selects 21600 seconds (6 hours). A negative value and one above 2592000 (30 days) both give
// 2592000, so 2592001 loses one second while 1, 60 and the limit itself pass unchanged.
TEST(ShellRules, AutoExitSecs) {
    const struct {
        int in;
        int out;
    } cases[] = {{-1, 2592000}, {0, 21600}, {2592001, 2592000}, {2592000, 2592000}, {60, 60}, {1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(confera::normalizeAutoExitSecs(c.in), c.out) << c.in;
}

// The input is read as a number, not compared as text: " 2" with a leading blank still gives
// "meeting". Numbers without a word and unreadable text give an empty result.
TEST(ShellRules, BridgeWord) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"", ""},  {"1", ""}, {"2", "meeting"}, {"3", "monitor"},
                 {"x", ""}, {"4", ""}, {" 2", "meeting"}};
    for (const auto& c : cases)
        EXPECT_EQ(confera::bridgeWord(c.in), QString(c.out)) << c.in;
}

// Names are compared without regard to case and only up to the first dot, so "nbmeeting.v2:"
// matches "nbmeeting:". A missing colon, or nothing before it, is NoPrefix; ".nb:" has text before
// its colon and therefore counts as a Mismatch.
TEST(ShellRules, UrlProtocol) {
    const struct {
        const char* prefix;
        const char* product;
        UrlProtocolCheck result;
    } cases[] = {
        {"nbmeeting:", "nbmeeting:", UrlProtocolCheck::Ok},
        {"NBMeeting:", "nbmeeting:", UrlProtocolCheck::Ok},
        {"nbmeeting.v2:", "nbmeeting:", UrlProtocolCheck::Ok},
        {"nbmeeting:", "NBMEETING.x:", UrlProtocolCheck::Ok},
        {"other:", "nbmeeting:", UrlProtocolCheck::Mismatch},
        {".nb:", "nbmeeting:", UrlProtocolCheck::Mismatch},
        {":", "nbmeeting:", UrlProtocolCheck::NoPrefix},
        {"nbmeeting", "nbmeeting:", UrlProtocolCheck::NoPrefix},
        {"", "nbmeeting:", UrlProtocolCheck::NoPrefix},
    };
    for (const auto& c : cases)
        EXPECT_EQ(confera::checkUrlProtocol(c.prefix, c.product), c.result) << c.prefix << " " << c.product;
    // The name is lower-cased and gets a colon; one that already ends in a colon gets no second.
    EXPECT_EQ(confera::productUrlProtocol("NBMeeting"), "nbmeeting:");
    EXPECT_EQ(confera::productUrlProtocol("nbmeeting:"), "nbmeeting:");
}

TEST(ShellRules, LanguageAndTranslators) {
    bool writeBack = false;
    EXPECT_EQ(confera::effectiveLanguage("", &writeBack), "zh_CN");
    EXPECT_TRUE(writeBack);
    // The flag is still true from the call before, so the check below proves that the function
    // also writes false and does not merely leave the flag alone.
    EXPECT_EQ(confera::effectiveLanguage("en_US", &writeBack), "en_US");
    EXPECT_FALSE(writeBack);
    EXPECT_TRUE(confera::translatorFiles("en_US").isEmpty());
    // List equality includes the order, so the Qt file must come before the application's own.
    EXPECT_EQ(confera::translatorFiles("zh_CN"), QStringList({"./Res/qt_zh_CN.qm", "./Res/NBLive_zh_CN.qm"}));
}

TEST(ShellRules, StartSwitchesAndTexts) {
    EXPECT_TRUE(confera::startsManagerOnStart(1));
    // The switch is not a plain non-zero test: 2 leaves the manager off just as 0 does.
    EXPECT_FALSE(confera::startsManagerOnStart(2));
    EXPECT_FALSE(confera::startsManagerOnStart(0));
    // The brand is used only when no name is given; a given name is taken unchanged.
    EXPECT_EQ(confera::instanceBlockName("", "brand"), "NBLIVE_brand");
    EXPECT_EQ(confera::instanceBlockName("Load7", "brand"), "Load7");
    // Module and termID come from the function itself, since no argument supplies them. The last
    // field ends in a semicolon too.
    EXPECT_EQ(confera::runInfoText("1.2", "pc-id", "10.0.0.5", 4711),
              "version:1.2;client:pc-id;clientIP:10.0.0.5;module:confera;conferenceID:4711;termID:-1;");
}

TEST(ShellRules, ReportServersFromLogCfg) {
    const struct {
        const char* logCfg;
        const char* servers;
    } cases[] = {
        {"", "log1.tavlo.example:12005;log2.tavlo.example:12005"},
        {"1", "log1.tavlo.example:12005;log2.tavlo.example:12005"},
        {"1;r.example:7000", "r.example:7000"},
        {"1;r.example:7000;more", "r.example:7000"},
        {"1;;r.example:7000", ""},
        {";", ""},
    };
    // The servers are the second field between semicolons, and later fields are ignored. The
    // built-in pair is used only when there is no second field: "1" gives the pair, but
    // "1;;r.example:7000" has an empty second field and gives an empty result.
    for (const auto& c : cases)
        EXPECT_EQ(confera::reportServers(QString::fromUtf8(c.logCfg)), QByteArray(c.servers)) << c.logCfg;
    EXPECT_STREQ(confera::kReportName, "net_win32");
}

}  // namespace
