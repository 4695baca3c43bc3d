#include "XmlText.h"

#include <cstdio>

namespace vt::svc {

std::string Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\'': out += "&apos;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string TextElement(const std::string& name, const std::string& text) {
    return Element(name, {}, Escape(text));
}

std::string Element(const std::string& name, const std::vector<std::pair<std::string, std::string>>& attrs,
                    const std::string& inner) {
    std::string out = "<" + name;
    for (const auto& [k, v] : attrs)
        out += " " + k + "='" + Escape(v) + "'";
    if (inner.empty())
        return out + "/>";
    return out + ">" + inner + "</" + name + ">";
}

std::string BareJid(const std::string& jid) {
    size_t slash = jid.find('/');
    return slash == std::string::npos ? jid : jid.substr(0, slash);
}

std::string DateText(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char date[64];
    std::snprintf(date, sizeof date, "%d-%d-%d %d:%d:%d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return date;
}

std::string StampText(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &tm);
    return stamp;
}

}  // namespace vt::svc
