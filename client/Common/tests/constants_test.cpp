/*
 * Checks the shared input patterns against texts they have to accept or refuse, and the values
 * worked out for the process, such as the hot key ids. The patterns are reached through functions
 * that return a reference to the regex, so the table holds function pointers.
 */
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "Common/Constants.h"
#include "Common/ProcessValues.h"

namespace {

TEST(ConstantsTest, PatternsAcceptAndRefuseAsTheWindowsExpect) {
    const struct {
        const std::regex& (*re)();
        const char* text;
        bool found;
    } cases[] = {
        {MobileRegex, "13812345678", true},
        {MobileRegex, "+8613812345678", true},
        {MobileRegex, "86-13812345678", true},
        {MobileRegex, "0-13812345678", true},
        {MobileRegex, "15412345678", false},  // 15 followed by 4 is no mobile prefix
        {MobileRegex, "15512345678", true},
        {MobileRegex, "14712345678", true},
        {MobileRegex, "1381234567", false},
        {FixedLineRegex, "+86-58765432", true},
        {FixedLineRegex, "48765432", false},
        {EmailRegex, "li.ming_1@school.edu.cn", true},
        {EmailRegex, "nobody-at-all", false},
        {PasswordRegex, "abc123", true},
        {PasswordRegex, "ab12", false},
        {VerifyCodeRegex, "4321", true},
        {VerifyCodeRegex, "12a", false},
        {MobileOrAreaLineRegex, "010-12345678", true},
        {MobileOrAreaLineRegex, "13912345678", true},
    };
    // regex_search also finds a match inside a longer text, so refusing a text relies on the
    // pattern itself being anchored or strict enough.
    for (const auto& c : cases)
        EXPECT_EQ(std::regex_search(c.text, c.re()), c.found) << c.text;
}

TEST(ConstantsTest, ProcessValuesAreStable) {
    const auto& v = GetProcessValues();
    EXPECT_EQ(v.oleImageMime, "application/x-nimbrel.oleimage");
    EXPECT_NE(v.screenShotHotKeyId, 0);
    EXPECT_NE(v.readMsgHotKeyId, 0);
    // The two ids have to differ, or one hot key could not be told from the other.
    EXPECT_NE(v.screenShotHotKeyId, v.readMsgHotKeyId);
    // The id follows from the name: asking again with the same name gives the same number.
    EXPECT_EQ(HotKeyIdOf("screenShotHK"), v.screenShotHotKeyId);
    EXPECT_LT(v.screenShotHotKeyId, 0x4000);
    // no GUI application in this test: the screen size stays 0
    EXPECT_EQ(v.ScreenRect().right, 0);
}

}  // namespace
