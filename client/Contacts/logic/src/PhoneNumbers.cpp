#include "ContactsLogic/PhoneNumbers.h"

#include <regex>

namespace {

const std::regex& MobilePattern() {
    static const std::regex pattern(
        R"((\+)*0*(86)*(-)*((13[0-9])|(15[^4])|(18[0,2,3,5-9])|(17[0-8])|(147))\d{8})");
    return pattern;
}

const std::regex& LandlinePattern() {
    static const std::regex pattern(R"((\+)*0*(86)*(-)*(5|6|8|9)\d{7})");
    return pattern;
}

}  // namespace

bool IsPhoneNumber(const std::string& text) {
    return std::regex_match(text, MobilePattern()) || std::regex_match(text, LandlinePattern());
}

std::string NormalisePhoneNumber(const std::string& text) {
    if (std::regex_match(text, MobilePattern()))
        return text.substr(text.size() - 11);
    if (std::regex_match(text, LandlinePattern()))
        return text.substr(text.size() - 8);
    return {};
}
