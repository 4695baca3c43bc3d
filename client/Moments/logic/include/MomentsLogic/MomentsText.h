// Texts of the moments window: the byte filter of texts sent to the service, the coloured name
// prefixes of the rich edits, the reply prompt and the time of a moment.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

// Keeps the bytes that may stand in the service's XML payload: 9, 10, 13, 32-191 and 194-244;
// 11 becomes 13, every other byte goes.
void CleanXmlText(std::string& text);

// A UTF-8 text as RTF text: ASCII as it is with "\", "{" and "}" escaped, every other character
// as a Unicode escape (\uN?), so no code page is involved.
std::string RtfEscape(const std::string& text);

enum class NamePrefix {
    Forwarded,    // grey author of a forwarded moment
    ReplyTo,      // blue addressee of a reply in the message tab
    ReplyPrompt,  // black prompt of the reply input; typed text follows in the text colour
};
// The rich text inserted before a text: name (with its ":") at the font size.
std::string NamePrefixRtf(NamePrefix style, const std::string& name, int fontSize);

// "回复<name>:"
std::string ReplyPrompt(const std::string& name);
// text without the prompt at its start (unchanged when it does not start with it).
std::string WithoutPrompt(const std::string& text, const std::string& prompt);
// The reply's text to send: without the prompt at its start and the space the prompt ends with.
std::string ReplyContent(const std::string& text, const std::string& prompt);
// The typed reply, trimmed and without the prompt at its start; none when nothing is left.
std::optional<std::string> TypedReply(const std::string& typed, const std::string& prompt);

// "今天 %H:%M" on the local day of now, "%m-%d %H:%M" otherwise.
std::string FormatMomentTime(int64_t seconds, std::time_t now);
