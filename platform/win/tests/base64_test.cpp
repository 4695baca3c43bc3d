// The strict Base64 codec.
#include <gtest/gtest.h>

#include <string>

#include "win/Base64.h"

// The third-last case gives its length of 3, as a plain literal would end at the leading NUL; its
// bytes 00 FF FE split into the sextets 0, 15, 63, 62, so the text holds both "/" and "+".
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
    // Four bytes take two groups of 4 characters. A buffer of 8 is enough, so no terminator is
    // counted.
    EXPECT_EQ(Base64Encode("abcd", 4, out, 7), -1);  // needs 8
    EXPECT_EQ(Base64Encode("abcd", 4, out, 8), 8);
    unsigned char bytes[6];
    EXPECT_EQ(Base64Decode("Zm9vYmFy", 8, bytes, 5), -1);  // needs 6
    EXPECT_EQ(Base64Decode("Zm9vYmFy", 8, bytes, 6), 6);
    EXPECT_EQ(Base64Decode("Zg==", 4, bytes, 3), 1);
}

TEST(Base64, RefusesMalformedText) {
    for (const char* bad :
         {"Zg", "Zg=", "Zm9v!mFy", "Zm9v\xc3\xa9mFy", "Z===", "Zg=a", "Zg==Zm9v", "=AAA", "Zm 9"}) {
        // Preset so that a refused text is seen to leave the output untouched.
        std::string out = "kept";
        EXPECT_FALSE(Base64DecodeString(bad, out)) << bad;
        EXPECT_EQ(out, "kept");
    }
}
