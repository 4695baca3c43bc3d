// The one parameter parser of the launcher: tokens, key/value splitting, map order and joining.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/CmdParamDeal.h"

using launchet::CmdParamDeal;
using launchet::GetDataFromItemStr;
using Map = std::map<std::string, std::string>;

namespace {

std::vector<std::string> Tokens(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::string token;
    for (int i = 0; GetDataFromItemStr(text, i, sep, token); ++i)
        out.push_back(token);
    return out;
}

}  // namespace

TEST(CmdParamDeal, TokensOfItemStrings) {
    struct Case {
        std::string text;
        std::vector<std::string> tokens;
    } cases[] = {
        {"a;b;", {"a", "b"}},
        {"a;;b", {"a", "", "b"}},
        {"", {""}},
        {";", {""}},
        {";;", {"", ""}},
        {"a", {"a"}},
        {"MAIN:Confera.dll;MEETMGR:Moderon.dll;", {"MAIN:Confera.dll", "MEETMGR:Moderon.dll"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Tokens(c.text, ';'), c.tokens) << c.text;
        // Parse must see exactly the tokens the item reader gives.
        CmdParamDeal p;
        p.Parse(c.text, ';', '\x01');
        Map expected;
        for (const auto& t : c.tokens)
            expected[t] = "";
        EXPECT_EQ(p.Items(), expected) << c.text;
    }
    std::string out = "stale";
    EXPECT_FALSE(GetDataFromItemStr("a;b;", 2, ';', out));
    EXPECT_EQ(out, "");
}

TEST(CmdParamDeal, ParsesCommandLinesAndBodies) {
    struct Case {
        std::string text;
        char tok, kv;
        Map items;
    } cases[] = {
        {"-a=1 -b -c=x=y", ' ', '=', {{"-a", "1"}, {"-b", ""}, {"-c", "x=y"}}},
        {"-a=1  -b=2", ' ', '=', {{"-a", "1"}, {"", ""}, {"-b", "2"}}},
        {"-MEETTYPE=MEET\r\n-MEET=12;pw\r\n", '\n', '=', {{"-MEETTYPE", "MEET\r"}, {"-MEET", "12;pw\r"}}},
        {"-a=1 -a=2", ' ', '=', {{"-a", "2"}}},
        {"-do=update -param=nblv.tavlo:LWE9MQ==",
         ' ',
         '=',
         {{"-do", "update"}, {"-param", "nblv.tavlo:LWE9MQ=="}}},
        {"@:Tavlo|zh_CN:塔沃", '|', ':', {{"@", "Tavlo"}, {"zh_CN", "塔沃"}}},
    };
    for (const auto& c : cases) {
        CmdParamDeal p;
        p.Parse(c.text, c.tok, c.kv);
        EXPECT_EQ(p.Items(), c.items) << c.text;
    }
}

TEST(CmdParamDeal, KeysAreCaseSensitiveAndParseDoesNotClear) {
    CmdParamDeal p;
    p.Parse("-MEETTYPE=MEET", ' ', '=');
    p.Parse("-meettype=x", ' ', '=');
    EXPECT_EQ(p.GetString("-MEETTYPE"), "MEET");
    EXPECT_EQ(p.GetString("-meettype"), "x");
    std::string v = "untouched";
    EXPECT_FALSE(p.GetValue("-MeetType", v));
    EXPECT_EQ(v, "untouched");
    EXPECT_FALSE(p.HasKey("-MeetType"));
}

TEST(CmdParamDeal, GetIntReadsLeadingNumber) {
    CmdParamDeal p;
    p.Parse("-a=42;x -b=-7 -c=abc -d= 12 -e=99999999999 -f=+3", ' ', '=');
    EXPECT_EQ(p.GetInt("-a"), 42);
    EXPECT_EQ(p.GetInt("-b"), -7);
    EXPECT_EQ(p.GetInt("-c"), 0);
    EXPECT_EQ(p.GetInt("-d"), 0);  // the value is empty: " 12" is a token of its own
    EXPECT_EQ(p.GetInt("-e"), 2147483647);
    EXPECT_EQ(p.GetInt("-f"), 3);
    EXPECT_EQ(p.GetInt("-missing"), 0);
}

TEST(CmdParamDeal, JoinFollowsKeyOrderWithTrailingSeparator) {
    CmdParamDeal p;
    p.SetValue("-b", "2");
    p.SetValue("-a", "1");
    EXPECT_EQ(p.Join('\n', '='), "-a=1\n-b=2\n");
    p.SetInt("-c", -5);
    EXPECT_EQ(p.Join(';', ':'), "-a:1;-b:2;-c:-5;");
    EXPECT_EQ(CmdParamDeal().Join('\n', '='), "");

    // What Join writes parses back to the same map.
    CmdParamDeal q;
    q.Parse(p.Join('\n', '='), '\n', '=');
    EXPECT_EQ(q.Items(), p.Items());
}
