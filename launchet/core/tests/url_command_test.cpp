// Base64 and URL-protocol commands ("protocol:" + Base64 of key=value lines).
#include <gtest/gtest.h>

#include <string>

#include "core/Base64.h"
#include "core/CmdParamDeal.h"
#include "core/UrlCommand.h"

using namespace launchet;

TEST(Base64, EncodesWithFillCharacters) {
    struct Case {
        std::string bytes, text;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\x00\xff\xfe", 3), "AP/+"},
        {"-MEETTYPE=MEET\n", "LU1FRVRUWVBFPU1FRVQK"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64EncodeString(c.bytes), c.text);
        std::string back;
        ASSERT_TRUE(Base64DecodeString(c.text, back)) << c.text;
        EXPECT_EQ(back, c.bytes);
    }
}

TEST(Base64, BufferSizesAreChecked) {
    char out[8];
    EXPECT_EQ(Base64Encode("abcd", 4, out, 7), -1);  // needs 8
    EXPECT_EQ(Base64Encode("abcd", 4, out, 8), 8);
    unsigned char bytes[6];
    EXPECT_EQ(Base64Decode("Zm9vYmFy", 8, bytes, 5), -1);  // needs 6
    EXPECT_EQ(Base64Decode("Zm9vYmFy", 8, bytes, 6), 6);
    EXPECT_EQ(Base64Decode("Zg==", 4, bytes, 3), 1);
}

TEST(Base64, RefusesMalformedText) {
    for (const char* bad : {"Zg", "Zg=", "Zm9v!mFy", "Zm9v\xc3\xa9mFy", "Z===", "Zg=a", "Zg==Zm9v", "=AAA", "Zm 9"}) {
        std::string out = "kept";
        EXPECT_FALSE(Base64DecodeString(bad, out)) << bad;
        EXPECT_EQ(out, "kept");
        EXPECT_EQ(DecodeText(bad), "");
    }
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
        "NBLV.Tavlo",                                  // no colon
        "NBLV.Tavlo:",                                 // empty body
        "NBLV.Tavlo:" + Base64EncodeString("a=1\n"),   // body not beginning with '-'
        "NBLV.Tavlo:LU1FRVRUWVBFPU1FRVQ",              // length not a multiple of 4
        "NBLV.Tavlo:LU1F RVRU",                        // blank inside
    };
    for (const auto& c : cases) {
        std::string prefix, body;
        EXPECT_FALSE(DecodeCmdLine(c, prefix, body)) << c;
    }
}
