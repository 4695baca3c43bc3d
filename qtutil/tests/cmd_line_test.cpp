/*
 * Follows command line data from text to typed parameters. CmdParamDeal splits text into key and
 * value pairs, the coding functions wrap such text in a prefix and Base64, and CAppParameterI
 * reads its values from the pairs in the process-wide NBMTCmdLineAnalyse. That shared analyser
 * must be filled before the parameters are parsed, and the fixture clears it after each of its
 * tests.
 */
#include <gtest/gtest.h>

#include "qtutil/Base64.h"
#include "qtutil/CAppParameterI.h"
#include "qtutil/CmdLineCoding.h"
#include "qtutil/CmdParamDeal.h"
#include "qtutil/NBMTCmdLineAnalyse.h"

using namespace qtutil;

namespace {

// A separator in first place would leave the key empty, so "=x" adds nothing. Further separators
// belong to the value: "a=b=c" gives a and "b=c".
TEST(CmdParamDeal, AddPairSplitsAtTheFirstSeparatorAfterTheFirstCharacter) {
    struct Case {
        const char* item;
        bool added;
        const char* key;
        const char* value;
    } cases[] = {
        {"=x", false, "", ""},       {"abc", false, "", ""},
        {"a=b=c", true, "a", "b=c"}, {"-MEET=77;pw", true, "-MEET", "77;pw"},
        {"k=", true, "k", ""},
    };
    for (const Case& c : cases) {
        CmdParamDeal d;
        d.addPair(c.item, "=");
        EXPECT_EQ(d.size(), c.added ? 1 : 0) << c.item;
        if (c.added) {
            EXPECT_EQ(d.value(c.key), c.value) << c.item;
        }
    }
}

TEST(CmdParamDeal, ParseReplacesEarlierKeysAndJoinsInKeyOrder) {
    CmdParamDeal d;
    d.set("stale", "1");
    // Parsing starts from an empty set, so "stale" goes. Empty lines and "noise" add no pair, and
    // the later -B replaces the earlier one.
    d.parse("-B=2\n\n-A=1\nnoise\n-B=3\n", "\n", "=");
    EXPECT_FALSE(d.has("stale"));
    EXPECT_EQ(d.size(), 2);
    EXPECT_EQ(d.value("-B"), "3");
    // The line separator follows each pair, the last one included.
    EXPECT_EQ(d.join("\n", "="), "-A=1\n-B=3\n");
    EXPECT_EQ(CmdParamDeal().join("\n", "="), "");

    // Keys are ordered by UTF-16 units: upper case before lower case, '-' before letters.
    CmdParamDeal order;
    order.set("b", "x");
    order.set("B", "y");
    order.set("-z", "w");
    EXPECT_EQ(order.join(";", "="), "-z=w;B=y;b=x;");
}

TEST(CmdParamDeal, ValuesAndNumbers) {
    CmdParamDeal d;
    d.parse("-n=12 -bad=12x -neg=-4", " ", "=");
    QString v = "untouched";
    // A missing key leaves the caller's text as it was, so callers can set a default first.
    EXPECT_FALSE(d.get("-missing", v));
    EXPECT_EQ(v, "untouched");
    EXPECT_TRUE(d.get("-n", v));
    EXPECT_EQ(v, "12");
    EXPECT_EQ(d.getInt("-n"), 12);
    // Text that is not wholly a number gives 0, the same as a missing key.
    EXPECT_EQ(d.getInt("-bad"), 0);
    EXPECT_EQ(d.getInt("-neg"), -4);
    EXPECT_EQ(d.getInt("-missing"), 0);
    d.setInt("-n", 5);
    EXPECT_EQ(d.value("-n"), "5");

    const char* argv[] = {"prog", "-do=update", "plain", "-param=abc=="};
    // The result is not the number of pairs: 4 comes back although just two arguments hold a
    // separator. The pairs from the earlier parse are gone.
    EXPECT_EQ(d.parseArgs(4, argv), 4);
    EXPECT_EQ(d.size(), 2);
    EXPECT_EQ(d.value("-param"), "abc==");
    // With no arguments the result is 1, and the set is still emptied.
    EXPECT_EQ(d.parseArgs(0, nullptr), 1);
    EXPECT_EQ(d.size(), 0);
}

TEST(CmdLineCoding, DecodesPrefixAndLines) {
    QString body;
    encodeBase64Text("-A=1\n-B=2", body);
    QString prefix, lines;
    EXPECT_TRUE(decodeCmdLine("proto:" + body, prefix, lines));
    EXPECT_EQ(prefix, "proto:");
    EXPECT_EQ(lines, "-A=1\n-B=2");
    EXPECT_EQ(encodeCmdLine("proto:", "-A=1\n-B=2"), "proto:" + body);

    QString notDash;
    encodeBase64Text("A=1", notDash);
    // Decoded text has to start with '-'. That check comes after the decoding, so the call fails
    // with lines already changed.
    EXPECT_FALSE(decodeCmdLine("proto:" + notDash, prefix, lines));
    EXPECT_EQ(lines, "A=1");  // what was decoded stays

    prefix = lines = "keep";
    // Without a colon there is no prefix, and neither output is touched.
    EXPECT_FALSE(decodeCmdLine("no colon here", prefix, lines));
    EXPECT_EQ(prefix, "keep");
    EXPECT_EQ(lines, "keep");

    // The prefix is stored before the body is decoded, so a bad body changes prefix but not lines.
    EXPECT_FALSE(decodeCmdLine("p:not base64!", prefix, lines));
    EXPECT_EQ(prefix, "p:");
    EXPECT_EQ(lines, "keep");
    EXPECT_FALSE(decodeCmdLine("p:", prefix, lines));

    // A round trip through the analyser keeps keys in order, each line ended by "\n".
    NBMTCmdLineAnalyse a;
    // The assignment puts the unsorted text into lines, so the final comparison passes only if
    // decodeCmdLine really replaces it.
    a.parse(lines = "-B=2\n-A=1", "\n", "=");
    EXPECT_TRUE(decodeCmdLine(encodeCmdLine("veltis:", a.join("\n", "=")), prefix, lines));
    EXPECT_EQ(lines, "-A=1\n-B=2\n");
}

// Names of 1 to 64 characters pass; 65 is one too many. The refused characters include dots,
// slashes and spaces, which matters because the instance name becomes part of a folder path.
TEST(CmdLineCoding, SafeNames) {
    struct Case {
        QString name;
        bool safe;
    } cases[] = {
        {"Meet_01-a", true},
        {QString(64, 'x'), true},
        {QString(65, 'x'), false},
        {"", false},
        {"../etc", false},
        {"a/b", false},
        {"a b", false},
        {"..", false},
        {QString::fromUtf8("会议"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isSafeName(c.name), c.safe) << c.name.toStdString();
}

class AppParameterTest : public ::testing::Test {
protected:
    // The analyser outlives the test, so pairs left in it would reach the next one.
    void TearDown() override { NBMTCmdLineAnalyse::instance().clear(); }
    // Fills the analyser first, because params.parse takes its values from there. params itself is
    // not reset between calls within a test, which lets tests see what a second parse keeps.
    CAppParameterI& parse(const QString& lines) {
        NBMTCmdLineAnalyse::instance().parse(lines, "\n", "=");
        params.parse();
        return params;
    }
    CAppParameterI params;
};

// Items are separated by ';'. The second is not handed on as it stands: 4 comes out as 6. The
// nickname travels as the hex digits of its UTF-8 bytes.
TEST_F(AppParameterTest, AccountItems) {
    parse("-ACNT=12;4;alice;e5bca0e4b889;3");
    EXPECT_EQ(params.getAcntInt1(), 12);
    EXPECT_EQ(params.getAcntInt2(), 6);
    EXPECT_EQ(params.getAcntName(), "alice");
    EXPECT_EQ(params.getNickname(), QString::fromUtf8("张三"));
    EXPECT_EQ(params.getAcntInt3(), 3);
}

// The list comes out sorted by id and "x" is dropped. The second entry with id 2 replaces the
// first completely, so port 443 does not survive; its missing ports become 0 and 4063.
TEST_F(AppParameterTest, AccessServersInIdOrderLaterIdsReplace) {
    parse("-ACSSVR=2:10.0.0.2:443;1:10.0.0.1:80:9000;x;2:10.0.0.3");
    const auto& s = params.getAccessSvrs();
    // Has to stop the test on failure, as the lines below index the list.
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].id, 1);
    EXPECT_EQ(s[0].host, "10.0.0.1");
    EXPECT_EQ(s[0].port1, 80);
    EXPECT_EQ(s[0].port2, 9000);
    EXPECT_EQ(s[1].id, 2);
    EXPECT_EQ(s[1].host, "10.0.0.3");
    EXPECT_EQ(s[1].port1, 0);
    EXPECT_EQ(s[1].port2, 4063);
}

// The number after ';' counts only if the one before it equals the meeting, while getWdtxdData
// gives the first number in either case.
TEST_F(AppParameterTest, WdtxdCountsOnlyForItsMeeting) {
    struct Case {
        const char* lines;
        int wdtxd;
    } cases[] = {
        {"-MEET=77\n-WDTXD=77;5", 5},
        {"-MEET=78\n-WDTXD=77;5", 0},
        {"-MEET=77\n-WDTXD=77", 0},
    };
    for (const Case& c : cases) {
        // One params object serves the whole loop, so the second case also shows that the 5 from
        // the first is reset.
        parse(c.lines);
        EXPECT_EQ(params.getWdtxd(), c.wdtxd) << c.lines;
        EXPECT_EQ(params.getWdtxdData(), 77) << c.lines;
    }
}

TEST_F(AppParameterTest, DefaultsAndPlainKeys) {
    // LOGCFG is a flag followed by a list that keeps empty items, and INVITE is split too, but
    // WEBSVR and SIGPROXY keep their ';' as part of the value.
    parse("-LOGCFG=1;;a\n-WEBSVR=http://w;x\n-INVITE=info;1\n-TUNNEL=1\n-SIGPROXY=p:1;q\n-DOMAIN=9");
    EXPECT_EQ(params.getMeetID(), 0);
    EXPECT_EQ(params.getSdkBrand(), "NIMBREL");
    bool on = false;
    QStringList cfgs;
    params.getLogCfg(on, cfgs);
    EXPECT_TRUE(on);
    EXPECT_EQ(cfgs, (QStringList{"", "a"}));
    EXPECT_EQ(params.getWebSvr(), "http://w;x");
    EXPECT_EQ(params.getInviteInfo(), "info");
    EXPECT_TRUE(params.isInvite());
    EXPECT_TRUE(params.useTunnel());
    EXPECT_EQ(params.getSigProxy(), "p:1;q");
    EXPECT_EQ(params.getDomain(), 9);

    parse("-MEET=5;pw;BRAND");
    EXPECT_EQ(params.getMeetPswd(), "pw");
    EXPECT_EQ(params.getSdkBrand(), "BRAND");
    // The second parse has no LOGCFG line, and that switches it off and empties the list; unlike
    // the password below, it is not carried over.
    params.getLogCfg(on, cfgs);
    EXPECT_FALSE(on);
    EXPECT_TRUE(cfgs.isEmpty());
    // Items that are missing keep the earlier texts.
    parse("-MEET=6");
    EXPECT_EQ(params.getMeetID(), 6);
    EXPECT_EQ(params.getMeetPswd(), "pw");
}

// Only the text before the first ';' is the name. A refused name reads as empty, even though the
// same object held room_7 just before.
TEST_F(AppParameterTest, InstanceNameMustBeSafe) {
    struct Case {
        const char* lines;
        const char* smName;
    } cases[] = {
        {"-SMNAME=room_7", "room_7"},
        {"-SMNAME=room_7;other", "room_7"},
        {"-SMNAME=../../home/x", ""},
        {"-SMNAME=a/b", ""},
        {"-SMNAME=aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", ""},  // 65
        {"", ""},
    };
    for (const Case& c : cases) {
        parse(c.lines);
        EXPECT_EQ(params.getSmName(), c.smName) << c.lines;
    }
}

TEST_F(AppParameterTest, ProcessWideObjectParsesOnFirstUse) {
    // Must come before the first call of CAppParameterI::instance(), which parses what the
    // analyser holds at that moment. The other tests here use the fixture's own object, so they do
    // not trigger that parse early.
    NBMTCmdLineAnalyse::instance().parse("-MEET=42\n-SMNAME=inst", "\n", "=");
    EXPECT_EQ(CAppParameterI::instance().getMeetID(), 42);
    EXPECT_EQ(&CAppParameterI::instance(), &CAppParameterI::instance());
    CAppParameterI::instance().setNickname("bob");
    EXPECT_EQ(CAppParameterI::instance().getNickname(), "bob");
}

}  // namespace
