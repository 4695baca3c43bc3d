#include "WindowParts/WebAddress.h"

#include <cctype>

bool IsOpenableWebAddress(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8))
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto hostAfter = [&](size_t n) { return url.size() > n && url[n] != '/'; };
    return (lower.rfind("http://", 0) == 0 && hostAfter(7)) ||
           (lower.rfind("https://", 0) == 0 && hostAfter(8));
}
