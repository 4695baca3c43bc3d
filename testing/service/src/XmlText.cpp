#include "XmlText.h"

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

}  // namespace vt::svc
