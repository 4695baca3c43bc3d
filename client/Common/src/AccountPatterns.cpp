#include "Common/AccountPatterns.h"

const std::regex& MobilePattern() {
    static const std::regex pattern(
        R"((\+)*0*(86)*(-)*((13[0-9])|(15[^4])|(18[0,2,3,5-9])|(17[0-8])|(147))\d{8})");
    return pattern;
}

const std::regex& VerifyCodePattern() {
    static const std::regex pattern("([0-9]{4,6})");
    return pattern;
}

const std::regex& PasswordPattern() {
    static const std::regex pattern("([0-9A-Za-z]{6,18})");
    return pattern;
}
