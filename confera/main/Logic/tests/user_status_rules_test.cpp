// The member system status window's reading of the engine's status record, in case tables.
#include <gtest/gtest.h>

#include <QDateTime>

#include "confera_logic/UserStatusRules.h"

using confera::UserStatusRecord;

TEST(UserStatusRulesTest, KeysReadEmptyOrZeroWhenMissingOrUnreadable) {
    // "x9" does not start with a digit and reads as 0, the same as a missing key. The markup in
    // sysInfo must come back as it is, without escaping.
    const UserStatusRecord record{
        {"valueTime", "1234"}, {"networkScore", "x9"}, {"sysInfo", "Linux <b>6</b>"}};
    EXPECT_EQ(confera::userStatusInt(record, "valueTime"), 1234);
    EXPECT_EQ(confera::userStatusInt(record, "networkScore"), 0);
    EXPECT_EQ(confera::userStatusInt(record, "connectionType"), 0);
    EXPECT_EQ(confera::userStatusText(record, "sysInfo"), "Linux <b>6</b>");
    EXPECT_EQ(confera::userStatusText(record, "accessid"), "");
    // The percent sign is added even when there is no value.
    EXPECT_EQ(confera::userStatusPercent(record, "usagePhys"), "%");
    // The name holds a QString place marker on purpose: it must appear as typed and not be filled
    // in as an argument.
    EXPECT_EQ(confera::userStatusTitle("Ann %2"), "Ann %2's system status");
}

// The speed is divided by 1000 and shown with two decimals: 2394 gives 2.394 and so "2.39GHz". An
// unreadable speed counts as 0.00. The core count is copied as text, which is why an empty record
// begins with a bare "*". The temperature and the blank before it appear only when the value is
// not empty.
TEST(UserStatusRulesTest, CpuLineShowsCoresGigahertzAndTemperature) {
    struct Case {
        UserStatusRecord record;
        const char* line;
    } cases[] = {
        {{{"cpuNuclear", "4"}, {"cpuMHzSpeed", "2394"}}, "4*2.39GHz"},
        {{{"cpuNuclear", "4"}, {"cpuMHzSpeed", "2394"}, {"cpuTemperature", "45"}}, "4*2.39GHz 45centigrade"},
        {{{"cpuNuclear", "4"}, {"cpuMHzSpeed", "2394"}, {"cpuTemperature", ""}}, "4*2.39GHz"},
        {{{"cpuNuclear", "8"}, {"cpuMHzSpeed", "3600.5"}}, "8*3.60GHz"},
        {{{"cpuNuclear", "2"}, {"cpuMHzSpeed", "fast"}}, "2*0.00GHz"},
        {{}, "*0.00GHz"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(confera::userStatusCpuLine(c.record), QString::fromLatin1(c.line)) << c.line;
}

// Connection type 2 is TCP; 1 and an empty value both read as UDP. WIRED is shown in lower case,
// while WIFI and 4G keep their spelling.
TEST(UserStatusRulesTest, NetworkLineNamesWiredAndTheConnectionKind) {
    struct Case {
        const char* type;
        const char* connection;
        const char* line;
    } cases[] = {
        {"WIRED", "2", "Networking:wired,TCP,17"},
        {"WIFI", "2", "Networking:WIFI,TCP,17"},
        {"wired", "1", "Networking:wired,UDP,17"},
        {"4G", "", "Networking:4G,UDP,17"},
    };
    for (const Case& c : cases) {
        // The access id is the same in each case and closes the line as plain text.
        const UserStatusRecord record{
            {"networkType", c.type}, {"connectionType", c.connection}, {"accessid", "17"}};
        EXPECT_EQ(confera::userStatusNetworkLine(record), QString::fromLatin1(c.line)) << c.type;
    }
}

// Text and style have their own steps: 4 and 5 differ in text but share the red style, and 9 and
// 10 share a style as well. Above 10 the text falls back to the one for the lowest scores, while
// the style stays that of 9 and 10, so the two functions cannot be driven by one common table of
// ranges.
TEST(UserStatusRulesTest, QualityTextAndColourByScore) {
    const char* red = "color: rgb(255,0,0);font: bold 14px;";
    const char* orange = "color: rgb(255,85,0);font: bold 14px;";
    const char* good = "color: rgb(255,61,51);font: bold 14px;";
    struct Case {
        int score;
        const char* text;
        const char* style;
    } cases[] = {
        {-1, "Oops, Network is very poor", red},
        {0, "Oops, Network is very poor", red},
        {4, "Oops, Network is very poor", red},
        {5, "Network is poor", red},
        {6, "Network is poor", red},
        {7, "Network is not good", orange},
        {8, "Network is not good", orange},
        {9, "Network is good", good},
        {10, "Network is very good", good},
        {11, "Oops, Network is very poor", good},
        {40, "Oops, Network is very poor", good},
    };
    for (const Case& c : cases) {
        // Both results are checked for the same score, which is printed on failure to identify the
        // row.
        EXPECT_EQ(confera::netQualityText(c.score), QString::fromLatin1(c.text)) << c.score;
        EXPECT_EQ(confera::netQualityStyle(c.score), QString::fromLatin1(c.style)) << c.score;
    }
}

// A delay of -1 is passed on unchanged, and the entries keep the order of the list.
TEST(UserStatusRulesTest, DelayListTakesOnlyAJsonList) {
    const auto delays =
        confera::parseStatusDelays(R"([{"time":1700000000,"delay":12},{"time":1700000002,"delay":-1}])");
    // Must stop the test on a wrong size, because the lines below index both entries.
    ASSERT_EQ(delays.size(), 2u);
    EXPECT_EQ(delays[0].time, 1700000000u);
    EXPECT_EQ(delays[0].delay, 12);
    EXPECT_EQ(delays[1].delay, -1);
    // The object and the number 42 are valid JSON values but not lists, so they give an empty
    // result just like broken or empty text.
    for (const char* bad : {"", "not json", "{\"time\":1}", "[", "42"})
        EXPECT_TRUE(confera::parseStatusDelays(bad).empty()) << bad;
    EXPECT_EQ(confera::userStatusFailedText(), "Failed to get the system status!");
    // The name holds "%1", which must stay literal while the name and the kind of session are put
    // into the sentence.
    EXPECT_EQ(confera::userStatusLeftText("Bo %1", "Live"), "\"Bo %1\" left this Live.");
}
