/*
 * Cleans, escapes and formats the text of moments and replies, without keeping state. ReplyPrompt
 * builds the prefix that WithoutPrompt takes off again for ReplyContent and TypedReply, so both
 * sides must use the same name. NamePrefixRtf relies on RtfEscape to keep a name from breaking the
 * markup around it.
 */
#include "MomentsLogic/MomentsText.h"

#include <cstdio>

#include "win/Text.h"

void CleanXmlText(std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        // A vertical tab becomes a carriage return. Other control characters below 32 are dropped
        // except tab, line feed and carriage return, as are bytes 192, 193 and above 244, which
        // valid UTF-8 does not contain.
        if (b == 11)
            out += '\r';
        else if (b == 9 || b == 10 || b == 13 || (b >= 32 && b <= 191) || (b >= 194 && b <= 244))
            out += c;
    }
    text.swap(out);
}

std::string RtfEscape(const std::string& text) {
    std::string out;
    for (const char16_t unit : Utf8ToUtf16(text)) {
        // These three have a meaning in RTF and need a backslash to appear as text.
        if (unit == u'\\' || unit == u'{' || unit == u'}') {
            out += '\\';
            out += static_cast<char>(unit);
        } else if (unit >= 0x20 && unit < 0x80) {
            out += static_cast<char>(unit);
        } else {
            out += "\\u" + std::to_string(static_cast<int16_t>(unit)) + "?";
        }
    }
    return out;
}

// The name is painted with \cf1, the first entry of the chosen colour table, and the ending
// switches to another colour. The value after \fs counts half points, so a fontSize of 24 means 12
// points.
std::string NamePrefixRtf(NamePrefix style, const std::string& name, int fontSize) {
    const char* colors = "{\\colortbl;\\red148\\green148\\blue148;}";
    const char* ending = "\\cf0\\ }";
    if (style == NamePrefix::ReplyTo) {
        colors = "{\\colortbl;\\red0\\green126\\blue255;\\red51\\green51\\blue51;}";
    } else if (style == NamePrefix::ReplyPrompt) {
        colors = "{\\colortbl;\\red0\\green0\\blue0;\\red51\\green51\\blue51;}";
        ending = "\\cf2\\ }";
    }
    return std::string(
               "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052{\\fonttbl{\\f0\\fnil"
               "\\fcharset134 \\'ce\\'a2\\'c8\\'ed\\'d1\\'c5\\'ba\\'da;}}") +
           colors +
           "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\sa200\\sl276\\slmult1\\f1\\cf1"
           "\\lang2052\\fs" +
           std::to_string(fontSize) + " " + RtfEscape(name) + ending;
}

std::string ReplyPrompt(const std::string& name) { return "回复" + name + ":"; }

std::string WithoutPrompt(const std::string& text, const std::string& prompt) {
    if (!prompt.empty() && text.compare(0, prompt.size(), prompt) == 0)
        return text.substr(prompt.size());
    return text;
}

std::string ReplyContent(const std::string& text, const std::string& prompt) {
    std::string content = WithoutPrompt(text, prompt);
    // A changed size means the prompt was there. Just then are the spaces behind it removed; text
    // without the prompt keeps its leading spaces. If nothing but spaces is left, all of it goes.
    if (content.size() != text.size())
        content.erase(0, content.find_first_not_of(' ') == std::string::npos
                             ? content.size()
                             : content.find_first_not_of(' '));
    return content;
}

// Trims before looking for the prompt, so blanks in front do not hide it. A space after the prompt
// stays in the result, but blanks alone count as no reply.
std::optional<std::string> TypedReply(const std::string& typed, const std::string& prompt) {
    auto trim = [](const std::string& s) {
        const char* space = " \t\r\n";
        const size_t first = s.find_first_not_of(space);
        if (first == std::string::npos)
            return std::string();
        return s.substr(first, s.find_last_not_of(space) - first + 1);
    };
    std::string text = trim(typed);
    text = WithoutPrompt(text, prompt);
    if (trim(text).empty())
        return std::nullopt;
    return text;
}

// Both times are broken down in the local zone. Year, month and day must all match, so the same
// date a year ago is not shown as today.
std::string FormatMomentTime(int64_t seconds, std::time_t now) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm when{};
    std::tm today{};
    localtime_r(&t, &when);
    localtime_r(&now, &today);
    char buf[64] = {0};
    const bool sameDay =
        when.tm_year == today.tm_year && when.tm_mon == today.tm_mon && when.tm_mday == today.tm_mday;
    std::strftime(buf, sizeof buf, sameDay ? "今天 %H:%M" : "%m-%d %H:%M", &when);
    return buf;
}
