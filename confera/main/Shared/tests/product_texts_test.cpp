#include "confera_shared/ProductTexts.h"

#include <gtest/gtest.h>

namespace {

TEST(ProductTexts, LanguageAlternatives) {
    const struct {
        const char* text;
        const char* key;
        const char* out;
    } cases[] = {
        {"Plain", "zh_CN", "Plain"},
        {"", "zh_CN", ""},
        {"@:Meeting|zh_CN:Huiyi|en_US:Meeting EN", "zh_CN", "Huiyi"},
        {"@:Meeting|zh_CN:Huiyi|en_US:Meeting EN", "en_US", "Meeting EN"},
        {"@:Meeting|zh_CN:Huiyi", "zh_cn", "Meeting"},
        {"@:Meeting|zh_CN:Huiyi", "", "Meeting"},
        {"@:Meeting||zh_CN:", "zh_CN", ""},
        {"@:", "zh_CN", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(confera::chooseLanguageText(c.text, c.key), QString(c.out)) << c.text << " / " << c.key;
}

TEST(ProductTexts, WebUrlAndHidden) {
    EXPECT_EQ(confera::joinWebUrl("http://web.example", "help"), "http://web.example/help");
    EXPECT_EQ(confera::joinWebUrl("http://web.example", "/help"), "http://web.example/help");
    EXPECT_TRUE(confera::isHiddenValue("hide"));
    EXPECT_TRUE(confera::isHiddenValue("xhidey"));
    EXPECT_FALSE(confera::isHiddenValue("Hide"));
    EXPECT_FALSE(confera::isHiddenValue(""));
}

}  // namespace
