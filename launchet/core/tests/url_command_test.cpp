// Base64 text forms and URL-protocol commands ("protocol:" + Base64 of key=value lines).
#include <gtest/gtest.h>

#include <string>

#include "core/Base64.h"
#include "core/CmdParamDeal.h"
#include "core/UrlCommand.h"

using namespace launchet;

TEST(Base64, TextFormIsEmptyOnMalformedText) {
    for (const char* bad :
         {"Zg", "Zg=", "Zm9v!mFy", "Zm9v\xc3\xa9mFy", "Z===", "Zg=a", "Zg==Zm9v", "=AAA", "Zm 9"})
        EXPECT_EQ(DecodeText(bad), "") << bad;
    EXPECT_EQ(DecodeText(EncodeText("-a=1\n")), "-a=1\n");
}

TEST(UrlCommand, DecodesPrefixAndBody) {
    std::string body = "-MEETTYPE=MEET\n-MEET=123;pw;NIMBREL\n-NAME=张三\n";
    std::string command = EncodeCmdLine("NBLV.Tavlo:", body);
    EXPECT_EQ(command, "NBLV.Tavlo:" + Base64EncodeString(body));

    std::string prefix, decoded;
    ASSERT_TRUE(DecodeCmdLine(command, prefix, decoded));
    EXPECT_EQ(prefix, "NBLV.Tavlo:");
    EXPECT_EQ(decoded, body);
    CmdParamDeal params;
    params.Parse(decoded, '\n', '=');
    EXPECT_EQ(params.GetString("-MEETTYPE"), "MEET");
    EXPECT_EQ(params.GetString("-NAME"), "张三");

    // The prefix ends at the first colon; the rest is Base64 only.
    ASSERT_TRUE(DecodeCmdLine("x:" + Base64EncodeString("-a=1"), prefix, decoded));
    EXPECT_EQ(prefix, "x:");
}

TEST(UrlCommand, RefusesWhatIsNoCommand) {
    const std::string cases[] = {
        "NBLV.Tavlo",                                 // no colon
        "NBLV.Tavlo:",                                // empty body
        "NBLV.Tavlo:" + Base64EncodeString("a=1\n"),  // body not beginning with '-'
        "NBLV.Tavlo:LU1FRVRUWVBFPU1FRVQ",             // length not a multiple of 4
        "NBLV.Tavlo:LU1F RVRU",                       // blank inside
    };
    for (const auto& c : cases) {
        std::string prefix, body;
        EXPECT_FALSE(DecodeCmdLine(c, prefix, body)) << c;
    }
}
