/*
 * Checks the Base64 functions on strings, raw buffers, single groups and Qt texts. Besides known
 * pairs, the tests pin down that refused input leaves the output alone, that buffer limits hold,
 * and that texts end at a NUL while bytes do not.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "qtutil/Base64.h"

using namespace qtutil;

namespace {

// The plain texts of 0 to 4 bytes cover each padding length. The explicit length 3 keeps the
// leading NUL in the string, and the last pair uses '+' and '/'.
TEST(Base64, KnownTexts) {
    struct Case {
        std::string plain, coded;
    } cases[] = {
        {"", ""},
        {"a", "YQ=="},
        {"ab", "YWI="},
        {"abc", "YWJj"},
        {"abcd", "YWJjZA=="},
        {std::string("\0\xff\x10", 3), "AP8Q"},
        {"\xfb\xff", "+/8="},
    };
    for (const Case& c : cases) {
        std::string coded, plain;
        encodeBase64Str(c.plain, coded);
        EXPECT_EQ(coded, c.coded);
        ASSERT_TRUE(decodeBase64Str(c.coded, plain)) << c.coded;
        EXPECT_EQ(plain, c.plain);
    }
}

TEST(Base64, BadInputIsRefused) {
    // Covers a length that is no multiple of 4, a space, too much or misplaced padding, data after
    // a padded group, a byte outside ASCII and a trailing newline.
    const char* bad[] = {"YWI", "YW I", "Y===", "=WJj", "YW=j", "YQ==YWJj", "YWJ\x80", "YWJj\n"};
    for (const char* b : bad) {
        std::string out = "kept";
        EXPECT_FALSE(decodeBase64Str(b, out)) << b;
        EXPECT_EQ(out, "kept");
        QString text = "kept";
        EXPECT_FALSE(decodeBase64Text(QString::fromLatin1(b), text)) << b;
        EXPECT_EQ(text, "kept");
    }
}

TEST(Base64, BuffersAreBounded) {
    char out[8];
    std::memset(out, '#', sizeof out);
    // One byte needs four characters, so room for 3 is refused before anything is written. No NUL
    // is added, as out[4] shows below.
    EXPECT_EQ(encodeBase64Buf("a", 1, out, 3), -1);
    EXPECT_EQ(out[0], '#');
    EXPECT_EQ(encodeBase64Buf("a", 1, out, 4), 4);
    EXPECT_EQ(std::string(out, 4), "YQ==");
    EXPECT_EQ(out[4], '#');

    std::memset(out, '#', sizeof out);
    // Room is counted for whole groups without regard to padding, so 5 is refused although just 4
    // bytes come out.
    EXPECT_EQ(decodeBase64Buf("YWJjZA==", 8, out, 5), -1);  // needs 8 / 4 * 3 = 6
    EXPECT_EQ(decodeBase64Buf("YWJjZA==", 8, out, 6), 4);
    EXPECT_EQ(std::string(out, 4), "abcd");
    EXPECT_EQ(out[6], '#');
    EXPECT_EQ(decodeBase64Buf("YWI", 3, out, 8), -1);

    const char* cursor = "YWI=rest";
    char* o = out;
    // The call moves both pointers: the input by one group of four characters, the output by the
    // two bytes decoded.
    EXPECT_EQ(decodeBase64Quad(cursor, o), 2);
    EXPECT_EQ(std::string(cursor), "rest");
    EXPECT_EQ(o - out, 2);

    unsigned char triple[3] = {'a', 'b', 'c'};
    char quad[4];
    encodeBase64Triple(triple, quad);
    EXPECT_EQ(std::string(quad, 4), "YWJj");
}

TEST(Base64, TextsAreUtf8AndStopAtNul) {
    QString coded, back;
    // Two characters of three UTF-8 bytes each make 6 bytes, hence 8 characters without padding.
    EXPECT_TRUE(encodeBase64Text(QString::fromUtf8("张三"), coded));
    EXPECT_EQ(coded, "5byg5LiJ");
    EXPECT_TRUE(decodeBase64Text(coded, back));
    EXPECT_EQ(back, QString::fromUtf8("张三"));
    EXPECT_TRUE(decodeBase64Text("YQBi", back));  // "a\0b"
    EXPECT_EQ(back, "a");
    QByteArray bytes;
    // The same input as a byte array keeps the NUL and what follows it.
    EXPECT_TRUE(decodeBase64Bytes("YQBi", bytes));
    EXPECT_EQ(bytes, QByteArray("a\0b", 3));
}

}  // namespace
