// The checks of the account windows: each expression is compiled once and matched against the
// whole UTF-8 text (ECMAScript grammar).
#pragma once

#include <regex>

// A mainland mobile number, with an optional "+", "0086"/"86" and "-" in front.
const std::regex& MobilePattern();
// An SMS verification code of 4 to 6 digits.
const std::regex& VerifyCodePattern();
// A password of 6 to 18 letters or digits.
const std::regex& PasswordPattern();
