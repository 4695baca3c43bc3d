// The picker's order of emoticon file names.
#include <gtest/gtest.h>

#include "confera_chat_logic/FaceFileOrder.h"

using confera_chat::compareFaceFileNames;
using confera_chat::compareNumberOrText;
using confera_chat::faceFilePaths;

TEST(FaceFileOrder, NumbersCompareAsNumbersAndOtherTextAsText) {
    struct NumberOrTextCase {
        const char* x;
        const char* y;
        int sign;
    };
    // Numbers compare by value, which puts "2" before "10" and makes "03" equal to "3". If either
    // side is no number, both compare as text: "10" comes before "9a" because '1' sorts before
    // '9'. An empty string and a lone "-" are not numbers either.
    const NumberOrTextCase cases[] = {
        {"2", "10", -1},  {"10", "2", 1}, {"7", "7", 0}, {"b", "a", 1},  {"a", "b", -1},
        {"10", "9a", -1}, {"", "", 0},    {"", "1", -1}, {"03", "3", 0}, {"-", "1", -1},
    };
    for (const NumberOrTextCase& c : cases) {
        SCOPED_TRACE(std::string(c.x) + " " + c.y);
        const int result = compareNumberOrText(c.x, c.y);
        // Text comparison promises only the sign of its result, so the value is reduced to -1, 0
        // or 1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign);
    }
}

TEST(FaceFileOrder, FirstPartThenSecondPart) {
    struct FaceOrderCase {
        const char* a;
        const char* b;
        bool aFirst;
    };
    // "2.gif" and "2.png" are equal without their extensions, so neither comes first. "1.2" is no
    // whole number and compares as text, after "1.10".
    const FaceOrderCase cases[] = {
        {"2.gif", "10.gif", true},        {"10.gif", "2.gif", false},     {"2.gif", "2-1.gif", true},
        {"2-1.gif", "10.gif", true},      {"3-1.gif", "3-2.gif", true},   {"3-2.gif", "3-1.gif", false},
        {"3-10.gif", "3-9.gif", false},   {"2.gif", "2.png", false},      {"smile.gif", "angry.gif", false},
        {"angry.gif", "smile.gif", true}, {"1.2.gif", "1.10.gif", false},
    };
    for (const FaceOrderCase& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b);
        EXPECT_EQ(compareFaceFileNames(c.a, c.b), c.aFirst);
    }
    // The names go in unsorted and without their folder.
    EXPECT_EQ(faceFilePaths(":/Res/FaceImg/QQ/", {"10.gif", "2.gif", "2-1.gif"}),
              (QStringList{":/Res/FaceImg/QQ/2.gif", ":/Res/FaceImg/QQ/2-1.gif", ":/Res/FaceImg/QQ/10.gif"}));
}
