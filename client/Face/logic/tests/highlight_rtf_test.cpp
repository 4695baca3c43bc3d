// The highlighted RTF of text runs: escaping, case-insensitive hits and line breaks.
#include <gtest/gtest.h>

#include "FaceLogic/HighlightRtf.h"

namespace {

// The part after the font size.
std::string Body(const std::string& rtf) {
    const std::string head = "\\fs21 ";
    size_t at = rtf.find(head);
    return at == std::string::npos ? std::string()
                                   : rtf.substr(at + head.size(), rtf.size() - at - head.size() - 1);
}

}  // namespace

TEST(HighlightRtfTest, MarksEveryHitInTheTextsLetters) {
    struct Case {
        const char* text;
        const char* keyword;
        const char* body;
    };
    const Case cases[] = {
        {"Hello hello HELLO", "HELLO",
         "\\highlight1 Hello\\highlight0  \\highlight1 hello\\highlight0  \\highlight1 HELLO\\highlight0 "},
        {"aaa", "aa", "\\highlight1 aa\\highlight0 a"},
        {"a{b}\\c", "", "a\\{b\\}\\\\c"},
        {"x{y", "{", "x\\highlight1 \\{\\highlight0 y"},
        {"one\ntwo", "", "one\\par two"},
        {"中文测试", "测试", "中文\\highlight1 测试\\highlight0 "},
        {"50%1 %2", "", "50%1 %2"},
        // Lowering makes two units of 'İ': the cuts must still fall where the hits are, never
        // inside an escape pair, or the text's own backslash starts a control word.
        {"İa\\b", "a", "İ\\highlight1 a\\highlight0 \\\\b"},
        {"İa\\fs200 huge", "A", "İ\\highlight1 a\\highlight0 \\\\fs200 huge"},
        {"İİ{x}", "X", "İİ\\{\\highlight1 x\\highlight0 \\}"},
        {"\U00010400b", "\U00010428", "\\highlight1 \U00010400\\highlight0 b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Body(BuildHighlightRtf(c.text, c.keyword, 21)), c.body) << c.text;
    const std::string rtf = BuildHighlightRtf("x", "", 18);
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'ce\\'a2", 0),
              0u);
    EXPECT_NE(rtf.find("\\fs18 x}"), std::string::npos);
}
