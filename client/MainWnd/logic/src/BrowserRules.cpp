#include "MainWndLogic/BrowserRules.h"

#include <cctype>

int NextProgress(int value, bool* stop) {
    *stop = false;
    if (value <= 89)
        return value + 10;
    if (value <= 98)
        return value + 1;
    *stop = true;
    return value;
}

bool IsOpenableWebAddress(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8))
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto hostAfter = [&](size_t n) { return url.size() > n && url[n] != '/'; };
    return (lower.rfind("http://", 0) == 0 && hostAfter(7)) ||
           (lower.rfind("https://", 0) == 0 && hostAfter(8));
}
