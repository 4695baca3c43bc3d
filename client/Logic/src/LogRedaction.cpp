#include "Logic/LogRedaction.h"

#include <regex>

#include "Common/FileServer.h"

namespace {

// Elements whose text is secret ("ver" and "code" are verification codes of the handshake).
const char kSecretNames[] =
    "pwd|password|passwd|ver|code|token|sign|token-response|token-result|conf-userpwd|call-orgpwd|"
    "conf-orgpwd|call-userpwd|meeting-pwd";
// Attributes whose value is secret ("code" and "ver" name error codes and versions there).
const char kSecretAttributes[] = "pwd|password|passwd|token|sign|conf-userpwd|call-orgpwd|conf-orgpwd|call-userpwd";

const std::regex& ElementText() {
    static const std::regex re(std::string("<((?:[\\w.-]+:)?(?:") + kSecretNames +
                                   "))(\\s[^>]*)?>((?:<!\\[CDATA\\[[\\s\\S]*?\\]\\]>|[^<])*)</\\1>",
                               std::regex::icase);
    return re;
}

const std::regex& AttributeValue() {
    static const std::regex re(std::string("(\\s(?:") + kSecretAttributes + ")\\s*=\\s*)('[^']*'|\"[^\"]*\")",
                               std::regex::icase);
    return re;
}

}  // namespace

std::string RedactLogText(const std::string& text) {
    std::string out = std::regex_replace(text, ElementText(), "<$1$2>***</$1>");
    out = std::regex_replace(out, AttributeValue(), "$1'***'");
    return RedactToken(out);
}
