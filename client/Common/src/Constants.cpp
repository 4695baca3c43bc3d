#include "Common/Constants.h"

std::string ClipboardFormatMime(const std::string& name) { return "application/x-" + name; }

#define VT_REGEX_GETTER(fn, pattern)         \
    const std::regex& fn() {                 \
        static const std::regex re(pattern); \
        return re;                           \
    }

VT_REGEX_GETTER(MobileRegex, REGEX_MOBILE)
VT_REGEX_GETTER(FixedLineRegex, REGEX_FIXED_LINE)
VT_REGEX_GETTER(EmailRegex, REGEX_EMAIL)
VT_REGEX_GETTER(PasswordRegex, REGEX_PASSWORD)
VT_REGEX_GETTER(VerifyCodeRegex, REGEX_VERIFY_CODE)
VT_REGEX_GETTER(MobileOrAreaLineRegex, REGEX_MOBILE_OR_AREA_LINE)
