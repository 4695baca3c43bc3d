#include "tallyra/logic/AccountText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <gloox/tag.h>

#include "utilix/TimeUtil.h"

namespace Tallyra {

void AddAttr(gloox::Tag* tag, const std::string& name, const std::string& value) {
    tag->addAttribute(new gloox::Tag::Attribute(name, value));
}

std::string ChildText(const gloox::Tag* tag, const std::string& name) {
    const gloox::Tag* c = tag ? tag->findChild(name) : nullptr;
    return c ? c->cdata() : std::string();
}

std::string FormatFee(const std::string& text) {
    // Only decimal forms count as numbers here (strtod would also take "inf", "nan" and hex).
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    bool digits = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i, digits = true;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i, digits = true;
    }
    if (digits && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t e = i + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-'))
            ++e;
        if (e < text.size() && text[e] >= '0' && text[e] <= '9') {
            while (e < text.size() && text[e] >= '0' && text[e] <= '9')
                ++e;
            i = e;
        }
    }
    // Rounded to whole cents in double precision: the text shown is the amount sent.
    const double value = digits ? std::strtod(text.substr(start, i - start).c_str(), nullptr) : 0.0;
    if (!std::isfinite(value) || std::fabs(value) >= 1e13)
        return "0.00";
    const long long cents = std::llround(value * 100.0);
    const unsigned long long magnitude =
        cents < 0 ? 0ULL - static_cast<unsigned long long>(cents) : static_cast<unsigned long long>(cents);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%llu.%02llu", cents < 0 ? "-" : "", magnitude / 100, magnitude % 100);
    return buf;
}

std::string Int64ToText(int64_t value) { return std::to_string(value); }

std::string InvoicingYearStart(int64_t serverTime) {
    const std::string digits = Int64ToText(serverTime);
    int64_t stamp = StringToTimeStamp("%4d%2d%2d%2d%2d%2d", digits.c_str());
    int year = 0;
    if (stamp > 0) {
        std::time_t t = static_cast<std::time_t>(stamp - 1296000);
        std::tm local{};
        if (localtime_r(&t, &local))
            year = local.tm_year + 1900;
    }
    return std::to_string(year) + "0101000000000";
}

}  // namespace Tallyra
