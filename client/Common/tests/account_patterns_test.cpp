/*
 * Checks the patterns for mobile numbers, verification codes and passwords against accepted and
 * refused texts, and checks that each accessor hands out one lasting regex object.
 */
#include "Common/AccountPatterns.h"

#include <gtest/gtest.h>

namespace {

// The pattern is held as a pointer to its accessor, so it is fetched when the case runs.
struct PatternCase {
    const char* what;
    const std::regex& (*pattern)();
    const char* text;
    bool matches;
};

TEST(AccountPatternsTest, WholeTextMatches) {
    // Lengths are tried on both sides of each limit: codes of 3 and 4 and of 6 and 7 digits,
    // passwords of 5 and 6 and of 18 and 19 characters.
    const PatternCase cases[] = {
        {"plain 139", MobilePattern, "13912345678", true},
        {"plus, 86 and hyphen", MobilePattern, "+86-13912345678", true},
        {"0086", MobilePattern, "008613912345678", true},
        {"154 refused", MobilePattern, "15412345678", false},
        {"146 refused", MobilePattern, "14612345678", false},
        {"147 taken", MobilePattern, "14712345678", true},
        {"ten digits", MobilePattern, "1391234567", false},
        {"twelve digits", MobilePattern, "139123456789", false},
        {"placeholder", MobilePattern, "手机号码", false},
        {"code of 4", VerifyCodePattern, "1234", true},
        {"code of 6", VerifyCodePattern, "123456", true},
        {"code of 3", VerifyCodePattern, "123", false},
        {"code of 7", VerifyCodePattern, "1234567", false},
        {"code with a letter", VerifyCodePattern, "12a4", false},
        {"password of 6", PasswordPattern, "abc123", true},
        {"password of 18 letters", PasswordPattern, "abcdefghijklmnopqr", true},
        {"password of 19", PasswordPattern, "abcdefghijklmnopqrs", false},
        {"password of 5", PasswordPattern, "abc12", false},
        {"password with a comma", PasswordPattern, "abc,123", false},
        {"password placeholder", PasswordPattern, "设置密码(6-18位字母或数字)", false},
    };
    // regex_match needs the entire text to fit, so twelve digits fail although the first eleven
    // would pass. The label names the failing row.
    for (const PatternCase& c : cases)
        EXPECT_EQ(std::regex_match(std::string(c.text), c.pattern()), c.matches) << c.what;
}

// Equal addresses from two calls show that the same object is returned and the pattern is not
// compiled anew.
TEST(AccountPatternsTest, CompiledOnce) {
    EXPECT_EQ(&MobilePattern(), &MobilePattern());
    EXPECT_EQ(&VerifyCodePattern(), &VerifyCodePattern());
    EXPECT_EQ(&PasswordPattern(), &PasswordPattern());
}

}  // namespace
