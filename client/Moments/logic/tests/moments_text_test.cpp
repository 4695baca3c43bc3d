// The byte filter, the name prefixes, the reply prompt and the time texts.
#include <gtest/gtest.h>

#include <ctime>

#include "MomentsLogic/MomentsText.h"

namespace {

TEST(MomentsTextTest, CleanXmlTextKeepsPayloadBytes) {
    // 0B turns into 0D, 0C and C0 are dropped, and the last three bytes, one UTF-8 character,
    // stay.
    std::string text("\x41\x0B\x42\x0C\xC0\xE4\xB8\xAD");
    CleanXmlText(text);
    EXPECT_EQ(text, std::string("\x41\x0D\x42\xE4\xB8\xAD"));
    std::string all;
    // The counter is an int because an unsigned char would wrap to 0 before reaching 256 and the
    // loop would not end.
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    CleanXmlText(all);
    for (const char c : all) {
        // A plain char may be signed, and bytes above 127 would then compare as negative numbers.
        const auto b = static_cast<unsigned char>(c);
        EXPECT_TRUE(b == 9 || b == 10 || b == 13 || (b >= 32 && b <= 191) || (b >= 194 && b <= 244))
            << int(b);
    }
    EXPECT_EQ(all.size(), 3u + 1u + (191 - 32 + 1) + (244 - 194 + 1));  // 11 became a second 13
}

TEST(MomentsTextTest, NamesInPrefixesAreEscaped) {
    EXPECT_EQ(RtfEscape("ab"), "ab");
    // Backslash and braces are RTF syntax, so a name holding them would otherwise break the group
    // around it.
    EXPECT_EQ(RtfEscape("a\\b{c}"), "a\\\\b\\{c\\}");
    EXPECT_EQ(RtfEscape("张:"), "\\u24352?:");
    EXPECT_EQ(RtfEscape("\xEF\xBC\x9A"), "\\u-230?");  // U+FF1A is above 0x7FFF
    const std::string rtf = NamePrefixRtf(NamePrefix::Forwarded, "{张}:", 21);
    EXPECT_NE(rtf.find("\\fs21 \\{\\u24352?\\}:\\cf0\\ }"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\red148\\green148\\blue148"), std::string::npos);
    EXPECT_EQ(rtf.find("张"), std::string::npos);
    EXPECT_NE(NamePrefixRtf(NamePrefix::ReplyTo, "x", 21).find("\\red0\\green126\\blue255"),
              std::string::npos);
    const std::string prompt = NamePrefixRtf(NamePrefix::ReplyPrompt, "x", 21);
    EXPECT_NE(prompt.find("\\red0\\green0\\blue0;\\red51"), std::string::npos);
    EXPECT_NE(prompt.find("x\\cf2\\ }"), std::string::npos);
}

TEST(MomentsTextTest, TypedReplyDropsThePrompt) {
    const std::string prompt = ReplyPrompt("王五");
    EXPECT_EQ(prompt, "回复王五:");
    struct Case {
        // Spaces around the text are trimmed before the prompt is looked for and again after it is
        // removed. If nothing is left there is no reply to send, which nullopt says.
        std::string typed;
        std::optional<std::string> sent;
    } cases[] = {
        {"回复王五:好的", "好的"},   {"  回复王五:好的  ", "好的"},
        {"回复王五:", std::nullopt}, {"回复王五:   ", std::nullopt},
        {"   ", std::nullopt},       {"好的回复王五:", "好的回复王五:"},  // the prompt elsewhere stays
        {"回复王:好", "回复王:好"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(TypedReply(c.typed, prompt), c.sent);
    }
    EXPECT_EQ(WithoutPrompt("回复王五:/c[微笑]", prompt), "/c[微笑]");
    // The space right after the prompt goes with it, but the one at the end stays, unlike in
    // TypedReply.
    EXPECT_EQ(ReplyContent("回复王五: 好的 ", prompt), "好的 ");
    EXPECT_EQ(ReplyContent(" 好的", prompt), " 好的");  // no prompt: kept as typed
}

TEST(MomentsTextTest, TimeTodayOrDate) {
    std::tm noon{};
    noon.tm_year = 2026 - 1900;
    // Months count from 0, so 2 is March. The -1 below lets mktime work out daylight saving
    // itself.
    noon.tm_mon = 2;
    noon.tm_mday = 14;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    const std::time_t now = std::mktime(&noon);
    // Two hours and 300 seconds before 12:00 is 09:55 on the same day.
    EXPECT_EQ(FormatMomentTime(now - 2 * 3600 - 300, now), "今天 09:55");
    EXPECT_EQ(FormatMomentTime(now - 24 * 3600, now), "03-13 12:00");
    // 365 days back is 14 March 2025; the text carries no year.
    EXPECT_EQ(FormatMomentTime(now - 365 * 24 * 3600, now), "03-14 12:00");
}

}  // namespace
