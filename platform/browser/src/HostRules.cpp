/*
 * Decides which hosts and addresses a list authorises and turns a suggested download name into a
 * plain file name. The address check reduces a URL to its host and leaves the decision to the host
 * check.
 */
#include "browser/HostRules.h"

#include <algorithm>
#include <cctype>

#include <QUrl>

#include "win/FileNames.h"

namespace browser {

namespace {
std::string Lower(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
    // above 0x7F can be as plain char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

bool IsHostAuthorized(const std::string& host, const std::vector<std::string>& entries) {
    if (host.empty())
        return false;
    const std::string h = Lower(host);
    for (const auto& raw : entries) {
        const std::string e = Lower(raw);
        if (e.empty() || e == ".")
            continue;
        if (e.front() == '.') {
            if (h.size() > e.size() && EndsWith(h, e))
                return true;
        } else if (h == e) {
            return true;
        }
    }
    return false;
}

bool IsUrlAuthorized(const std::string& url, const std::vector<std::string>& entries) {
    // Strict mode rejects a malformed address instead of repairing it.
    const QUrl u(QString::fromStdString(url), QUrl::StrictMode);
    if (!u.isValid())
        return false;
    const QString scheme = u.scheme().toLower();
    if (scheme != "http" && scheme != "https")
        return false;
    // International hosts come out in their ASCII "xn--" form, so entries must be written that way
    // to match.
    return IsHostAuthorized(u.host(QUrl::FullyEncoded).toStdString(), entries);
}

std::string SafeDownloadFileName(const std::string& suggested) {
    std::string name = suggested;
    // Both separators count on every platform: "a/b\c.txt" becomes "c.txt".
    const size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos)
        name = name.substr(slash + 1);
    std::string out;
    for (unsigned char c : name)
        if (c >= 0x20 && c != 0x7F && c != ':')
            out += char(c);
    // Leading dots would hide the file or make "." / ".."; trailing spaces and dots confuse other systems.
    const size_t first = out.find_first_not_of(". ");
    out = first == std::string::npos ? std::string() : out.substr(first);
    while (!out.empty() && (out.back() == ' ' || out.back() == '.'))
        out.pop_back();
    if (out.size() > 200) {
        // out[200] is the first byte to drop. If a three-byte character fills bytes 199 to 201,
        // cut steps back to 199 and the whole character goes.
        size_t cut = 200;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
            --cut;  // keep whole UTF-8 characters
        out.resize(cut);
    }
    return out.empty() || IsDeviceFileName(out) ? std::string("download") : out;
}

}  // namespace browser
