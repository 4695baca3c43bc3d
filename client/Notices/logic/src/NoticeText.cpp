/*
 * Builds the strings that the notice page and the send window put into rich edits and markup
 * labels. Subject, line, title and names go through EscapeRtf or EscapeMarkup at the moment they
 * join the fixed parts, so their braces and backslashes cannot end a group or start a tag. The
 * functions keep no state.
 */
#include "NoticesLogic/NoticeText.h"

#include "Common/ClientText.h"

namespace {

// The font names are written in the bytes of code page 936 (微软雅黑, 宋体), as the reader expects.
constexpr char kYaHei[] = "\\'ce\\'a2\\'c8\\'ed\\'d1\\'c5\\'ba\\'da";
constexpr char kSimSun[] = "\\'cb\\'ce\\'cc\\'e5";

}  // namespace

std::string NoticeTitleRtf(const std::string& subject) {
    // RTF sizes count half points: fs28 shows the subject at 14 pt, and the closing fs22 leaves 11
    // pt behind.
    return std::string(
               "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052{\\fonttbl{"
               "\\f0\\fnil\\fcharset134 ") +
           kYaHei + ";}{\\f1\\fnil\\fcharset134 " + kSimSun +
           ";}}{\\*\\generator Msftedit "
           "5.41.21.2510;}\\viewkind4\\uc1\\pard\\sl204\\slmult1\\qc\\lang2052\\f0\\fs28 " +
           EscapeRtf(subject) + "\\f1\\fs22\\par}";
}

// The colour table opens with an empty entry 0, the default colour, so cf1 is the grey
// 102,102,102. The cf0 at the end drops it again.
std::string NoticeSubLineRtf(const std::string& line) {
    return std::string("{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 ") + kSimSun +
           ";}}{\\colortbl ;\\red102\\green102\\blue102;}{\\*\\generator Msftedit "
           "5.41.21.2510;}\\viewkind4\\uc1"
           "\\pard\\sa200\\sl276\\slmult1\\qc\\cf1\\lang2052\\f0\\fs16 " +
           EscapeRtf(line) + "\\cf0\\fs22\\par}";
}

// Bold is confined to the inner group and ends with its brace.
std::string NoticeBubbleRtf(const std::string& subject, int fontHalfPoints) {
    return std::string(
               "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052{\\fonttbl{"
               "\\f0\\fnil\\fcharset134 ") +
           kYaHei +
           ";}}{\\*\\generator Riched20 "
           "10.0.10586}\\viewkind4\\uc1\\pard\\sl204\\slmult1\\qc\\lang2052\\b0\\f0\\fs" +
           std::to_string(fontHalfPoints) + " {\\b " + EscapeRtf(subject) + "}\\f0\\fs21\\par}";
}

std::string SearchMarkedTitle(const std::string& title, const std::string& key) {
    if (key.empty())
        return EscapeMarkup(title);
    std::string out;
    size_t from = 0;
    // The search runs over the plain title, because in escaped text the key "{" would match half
    // of a doubled brace. It resumes behind each match, so matches never overlap: "aaa" with key
    // "aa" gets one mark and a plain "a".
    for (size_t at = title.find(key); at != std::string::npos; at = title.find(key, from)) {
        out += EscapeMarkup(title.substr(from, at - from)) + "{s}" + EscapeMarkup(key) + "{/s}";
        from = at + key.size();
    }
    // After a match at the very end, from equals the title's length and substr gives an empty
    // tail.
    return out + EscapeMarkup(title.substr(from));
}

// The count is passed in separately, since a department stands for many people and some names may
// be missing.
std::string ReceiversSummary(int people, const std::vector<std::string>& names) {
    std::string out = "{f 5}{c #333333}（已选" + std::to_string(people) + "人）{/c}{c #999999}";
    for (size_t i = 0; i < names.size(); ++i)
        out += (i ? "、" : "") + EscapeMarkup(names[i]);
    return out + "{/c}{/f}";
}
