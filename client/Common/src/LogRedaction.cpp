#include "Common/LogRedaction.h"

#include <cctype>
#include <string_view>
#include <vector>

#include "Common/FileServer.h"

namespace {

// Elements whose text is secret ("ver" and "code" are verification codes of the handshake).
constexpr std::string_view kSecretElements[] = {
    "pwd",         "password",    "passwd",         "ver",          "code",
    "token",       "sign",        "token-response", "token-result", "conf-userpwd",
    "call-orgpwd", "conf-orgpwd", "call-userpwd",   "meeting-pwd"};
// Attributes whose value is secret ("code" and "ver" name error codes and versions there).
constexpr std::string_view kSecretAttributes[] = {"pwd",         "password",    "passwd",
                                                  "token",       "sign",        "conf-userpwd",
                                                  "call-orgpwd", "conf-orgpwd", "call-userpwd"};
// Columns of the organisation service's tables ("h" names them, each "r" holds their values) whose
// values are secret.
constexpr std::string_view kSecretColumns[] = {"password",    "old-password", "vc",
                                               "pwd",         "key-code",     "conf-userpwd",
                                               "call-orgpwd", "conf-orgpwd",  "call-userpwd"};
constexpr char kRedacted[] = "***";

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' || c == ':';
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

template <size_t N>
bool IsOneOf(std::string_view name, const std::string_view (&list)[N]) {
    // a prefix ("stream:") does not hide the name
    size_t colon = name.rfind(':');
    if (colon != std::string_view::npos)
        name.remove_prefix(colon + 1);
    for (std::string_view s : list)
        if (EqualsNoCase(name, s))
            return true;
    return false;
}

// The end of a start tag that begins at open ('<'), quotes respected; npos when it does not end.
size_t EndOfTag(const std::string& text, size_t open) {
    char quote = 0;
    for (size_t i = open + 1; i < text.size(); ++i) {
        char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return std::string::npos;
}

// Values of secret attributes inside the start tag text[open, end].
void RedactAttributes(std::string& out, const std::string& text, size_t open, size_t end) {
    size_t i = open + 1;
    while (i < end && IsNameChar(text[i]))
        ++i;
    out.append(text, open, i - open);
    while (i < end) {
        if (!std::isspace(static_cast<unsigned char>(text[i]))) {
            out += text[i++];
            continue;
        }
        out += text[i++];
        size_t nameStart = i;
        while (i < end && IsNameChar(text[i]))
            ++i;
        const std::string_view name(text.data() + nameStart, i - nameStart);
        out.append(text, nameStart, i - nameStart);
        size_t j = i;
        while (j < end && std::isspace(static_cast<unsigned char>(text[j])))
            ++j;
        if (j >= end || text[j] != '=')
            continue;
        ++j;
        while (j < end && std::isspace(static_cast<unsigned char>(text[j])))
            ++j;
        if (j >= end || (text[j] != '\'' && text[j] != '"'))
            continue;
        const char quote = text[j];
        size_t close = text.find(quote, j + 1);
        if (close == std::string::npos || close > end)
            close = end;
        out.append(text, i, j + 1 - i);
        out += IsOneOf(name, kSecretAttributes) ? std::string(kRedacted) : text.substr(j + 1, close - j - 1);
        if (close < end)
            out += quote;
        i = close < end ? close + 1 : end;
    }
}

// The values of secret columns in the rows of every table: the columns come from the table's "h",
// the values in each following "r" are comma-separated in the same order.
std::string RedactTableRows(const std::string& text) {
    if (text.find("<h>") == std::string::npos)
        return text;
    std::string out;
    out.reserve(text.size());
    std::vector<bool> secret;
    size_t i = 0;
    while (i < text.size()) {
        const bool header = text.compare(i, 3, "<h>") == 0;
        const bool row = text.compare(i, 3, "<r>") == 0;
        if (!header && !row) {
            if (text.compare(i, 8, "</table>") == 0)
                secret.clear();
            out += text[i++];
            continue;
        }
        const size_t start = i + 3;
        const size_t end = text.find('<', start);
        if (end == std::string::npos) {
            out.append(text, i, std::string::npos);
            break;
        }
        out.append(text, i, 3);
        std::vector<std::string_view> fields;
        size_t f = start;
        for (;;) {
            size_t comma = text.find(',', f);
            if (comma == std::string::npos || comma > end)
                comma = end;
            fields.emplace_back(text.data() + f, comma - f);
            if (comma == end)
                break;
            f = comma + 1;
        }
        if (header) {
            secret.clear();
            for (std::string_view name : fields)
                secret.push_back(IsOneOf(name, kSecretColumns));
            out.append(text, start, end - start);
        } else {
            for (size_t k = 0; k < fields.size(); ++k) {
                if (k)
                    out += ',';
                out += k < secret.size() && secret[k] && !fields[k].empty() ? std::string_view(kRedacted)
                                                                            : fields[k];
            }
        }
        i = end;
    }
    return out;
}

}  // namespace

// One pass from left to right; text that is not inside a secret element or value is kept as it is.
std::string RedactLogText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find('<', i);
        if (open == std::string::npos) {
            out.append(text, i, std::string::npos);
            break;
        }
        out.append(text, i, open - i);
        const size_t end = EndOfTag(text, open);
        if (end == std::string::npos) {
            out.append(text, open, std::string::npos);
            break;
        }
        RedactAttributes(out, text, open, end);
        out += '>';
        i = end + 1;
        size_t nameEnd = open + 1;
        while (nameEnd < end && IsNameChar(text[nameEnd]))
            ++nameEnd;
        const std::string name = text.substr(open + 1, nameEnd - open - 1);
        if (name.empty() || text[end - 1] == '/' || !IsOneOf(name, kSecretElements))
            continue;
        // the element's whole content, up to its end tag, goes
        const std::string endTag = "</" + name;
        size_t close = i;
        while ((close = text.find(endTag, close)) != std::string::npos &&
               close + endTag.size() < text.size() && IsNameChar(text[close + endTag.size()]))
            close += endTag.size();
        out += kRedacted;
        if (close == std::string::npos) {
            i = text.size();
            break;
        }
        i = close;
    }
    return RedactToken(RedactTableRows(out));
}
