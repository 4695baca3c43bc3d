#include "XmlFramer.h"

#include <cctype>

namespace vt::svc {
namespace {

enum class Scan { Complete, Incomplete, Error };

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Skips a construct that ends with the terminator; pos at its start, end after the terminator.
Scan SkipTo(std::string_view s, size_t pos, std::string_view terminator, size_t& end) {
    size_t f = s.find(terminator, pos);
    if (f == std::string_view::npos)
        return Scan::Incomplete;
    end = f + terminator.size();
    return Scan::Complete;
}

// One tag starting at s[pos] == '<' (not a comment, PI or CDATA). Gives its name, whether it closes
// ("</x>") or is empty ("<x/>"), and the position after '>'.
Scan ScanTag(std::string_view s, size_t pos, std::string& name, bool& closing, bool& empty, size_t& end) {
    size_t i = pos + 1;
    closing = false;
    empty = false;
    if (i < s.size() && s[i] == '/') {
        closing = true;
        ++i;
    }
    size_t nameStart = i;
    while (i < s.size() && !IsSpace(s[i]) && s[i] != '>' && s[i] != '/')
        ++i;
    if (i >= s.size())
        return Scan::Incomplete;
    name.assign(s.substr(nameStart, i - nameStart));
    if (name.empty())
        return Scan::Error;
    char quote = 0;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '<') {
            return Scan::Error;
        } else if (c == '>') {
            empty = !closing && i > pos && s[i - 1] == '/';
            end = i + 1;
            return Scan::Complete;
        }
    }
    return Scan::Incomplete;
}

// A whole element starting at s[pos] == '<'.
Scan ScanElement(std::string_view s, size_t pos, std::string& name, size_t& end) {
    bool closing = false, empty = false;
    size_t i = 0;
    Scan r = ScanTag(s, pos, name, closing, empty, i);
    if (r != Scan::Complete)
        return r;
    if (closing)
        return Scan::Error;
    if (empty) {
        end = i;
        return Scan::Complete;
    }
    int depth = 1;
    while (depth > 0) {
        size_t lt = s.find('<', i);
        if (lt == std::string_view::npos)
            return Scan::Incomplete;
        std::string_view rest = s.substr(lt);
        size_t after = 0;
        if (rest.size() < 2)
            return Scan::Incomplete;
        if (rest[1] == '!' && rest.substr(0, 4) != "<!--" && rest.substr(0, 9) != "<![CDATA[")
            return rest.size() < 9 ? Scan::Incomplete : Scan::Error;
        if (rest.substr(0, 9) == "<![CDATA[") {
            r = SkipTo(s, lt + 9, "]]>", after);
        } else if (rest.substr(0, 4) == "<!--") {
            r = SkipTo(s, lt + 4, "-->", after);
        } else if (rest.substr(0, 2) == "<?") {
            r = SkipTo(s, lt + 2, "?>", after);
        } else {
            std::string inner;
            bool innerClosing = false, innerEmpty = false;
            r = ScanTag(s, lt, inner, innerClosing, innerEmpty, after);
            if (r == Scan::Complete) {
                if (innerClosing)
                    --depth;
                else if (!innerEmpty)
                    ++depth;
            }
        }
        if (r != Scan::Complete)
            return r;
        i = after;
    }
    end = i;
    return Scan::Complete;
}

}  // namespace

bool XmlFramer::Feed(std::string_view data, std::vector<XmlItem>& out) {
    if (failed_)
        return false;
    buf_.append(data);
    size_t pos = 0;
    for (;;) {
        while (pos < buf_.size() && IsSpace(buf_[pos]))
            ++pos;
        if (pos >= buf_.size())
            break;
        if (buf_[pos] != '<') {
            failed_ = true;
            return false;
        }
        std::string_view s(buf_);
        std::string_view rest = s.substr(pos);
        size_t end = 0;
        Scan r = Scan::Incomplete;
        XmlItem item;
        if (rest.size() < 4 && std::string_view("<!--").substr(0, rest.size()) == rest) {
            r = Scan::Incomplete;
        } else if (rest.substr(0, 4) == "<!--") {
            r = SkipTo(s, pos + 4, "-->", end);
            if (r == Scan::Complete) {
                pos = end;
                continue;
            }
        } else if (rest.substr(0, 2) == "<?") {
            r = SkipTo(s, pos + 2, "?>", end);
            item.kind = XmlItem::Kind::Declaration;
            size_t nameEnd = pos + 2;
            while (nameEnd < s.size() && !IsSpace(s[nameEnd]) && s[nameEnd] != '?')
                ++nameEnd;
            item.name = std::string(s.substr(pos + 2, nameEnd - pos - 2));
        } else {
            bool closing = false, empty = false;
            std::string name;
            size_t tagEnd = 0;
            r = ScanTag(s, pos, name, closing, empty, tagEnd);
            if (r == Scan::Complete) {
                item.name = name;
                if (closing) {
                    item.kind = XmlItem::Kind::StreamClose;
                    end = tagEnd;
                } else if (!empty && name == "stream:stream") {
                    item.kind = XmlItem::Kind::StreamOpen;
                    end = tagEnd;
                } else {
                    r = ScanElement(s, pos, name, end);
                }
            }
        }
        if (r == Scan::Error) {
            failed_ = true;
            return false;
        }
        if (r == Scan::Incomplete)
            break;
        item.raw = buf_.substr(pos, end - pos);
        out.push_back(std::move(item));
        pos = end;
    }
    buf_.erase(0, pos);
    if (buf_.size() > maxItem_) {
        failed_ = true;
        return false;
    }
    return true;
}

std::vector<XmlChild> ChildSlices(std::string_view element) {
    std::vector<XmlChild> out;
    std::string name;
    bool closing = false, empty = false;
    size_t i = 0;
    if (element.empty() || element[0] != '<' ||
        ScanTag(element, 0, name, closing, empty, i) != Scan::Complete || closing || empty)
        return out;
    for (;;) {
        size_t lt = element.find('<', i);
        if (lt == std::string_view::npos)
            return out;
        std::string_view rest = element.substr(lt);
        size_t after = 0;
        if (rest.substr(0, 9) == "<![CDATA[") {
            if (SkipTo(element, lt + 9, "]]>", after) != Scan::Complete)
                return out;
        } else if (rest.substr(0, 4) == "<!--") {
            if (SkipTo(element, lt + 4, "-->", after) != Scan::Complete)
                return out;
        } else if (rest.substr(0, 2) == "<?") {
            if (SkipTo(element, lt + 2, "?>", after) != Scan::Complete)
                return out;
        } else if (rest.substr(0, 2) == "</") {
            return out;  // the element's own end
        } else {
            std::string child;
            if (ScanElement(element, lt, child, after) != Scan::Complete)
                return out;
            out.push_back({child, std::string(element.substr(lt, after - lt))});
        }
        i = after;
    }
}

}  // namespace vt::svc
