#include "Codec/StanzaSplitter.h"

#include <algorithm>
#include <cstring>

#include <gloox/tag.h>

#include "Codec/PlainXml.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

constexpr std::string_view kStreamNamespace = "http://etherx.jabber.org/streams";

using Attributes = std::vector<std::pair<std::string_view, std::string_view>>;

// An open tag from its '<', in the form XML frames: a name, then attributes each after a space,
// name = quoted value, then an optional '/'. Whole (up to its '>'): whether it is one, with its
// name and its attributes as written when asked. Cut at the end of the text: whether it can still
// become one.
bool ReadTag(std::string_view t, bool whole, std::string_view* name, Attributes* attributes) {
    const char* const s = t.data();
    const size_t n = whole ? t.size() - 1 : t.size();
    size_t p = 1;
    if (p >= n)
        return !whole;
    if (!IsNameStart(s[p]))
        return false;
    while (p < n && IsNameChar(s[p]))
        ++p;
    if (name)
        *name = t.substr(1, p - 1);
    for (;;) {
        const size_t before = p;
        while (p < n && IsSpace(s[p]))
            ++p;
        if (p == n)
            return true;
        if (s[p] == '/')
            return p + 1 == n;
        if (p == before || !IsNameStart(s[p]))
            return false;
        const size_t nameStart = p;
        while (p < n && IsNameChar(s[p]))
            ++p;
        const std::string_view attribute = t.substr(nameStart, p - nameStart);
        while (p < n && IsSpace(s[p]))
            ++p;
        if (p < n && s[p] == '=')
            ++p;
        else
            return p == n && !whole;
        while (p < n && IsSpace(s[p]))
            ++p;
        if (p == n)
            return !whole;
        if (s[p] != '\'' && s[p] != '"')
            return false;
        const char* close = static_cast<const char*>(std::memchr(s + p + 1, s[p], n - p - 1));
        if (!close)
            return !whole;  // the scan of a cut tag stops at a '<' in a value
        if (attributes)
            attributes->emplace_back(attribute, t.substr(p + 1, static_cast<size_t>(close - s) - p - 1));
        p = static_cast<size_t>(close - s) + 1;
    }
}

// A name gloox may take for a stream header's, at any depth.
bool IsStreamName(std::string_view name) {
    return name == "stream" || (name.size() > 7 && name.substr(name.size() - 7) == ":stream");
}

// The header gloox takes as a stream's start, in the one form read here: "stream:stream" with its
// prefix bound once, literally, to the stream namespace; not an empty-element tag.
bool IsStreamHeader(std::string_view tag) {
    if (tag.find('&') != std::string_view::npos)
        return false;
    std::string_view name;
    Attributes attributes;
    if (!ReadTag(tag, true, &name, &attributes) || name != "stream:stream" || tag[tag.size() - 2] == '/')
        return false;
    int bound = 0;
    for (const auto& [attribute, value] : attributes)
        if (attribute == "xmlns:stream") {
            if (value != kStreamNamespace)
                return false;
            ++bound;
        }
    return bound == 1;
}

struct RawText {
    const gloox::Tag* tag = nullptr;
    std::string_view text;
};
thread_local RawText t_raw;

class RawScope {
public:
    RawScope(const gloox::Tag* tag, std::string_view text) : m_saved(t_raw) { t_raw = {tag, text}; }
    ~RawScope() { t_raw = m_saved; }
    RawScope(const RawScope&) = delete;
    RawScope& operator=(const RawScope&) = delete;

private:
    RawText m_saved;
};

}  // namespace

const std::string_view* CStanzaSplitter::RawElementText(const gloox::Tag* tag) {
    return tag && tag == t_raw.tag ? &t_raw.text : nullptr;
}

void CStanzaSplitter::Reset() {
    const std::vector<std::string> raw = std::move(m_rawNamespaces);
    *this = CStanzaSplitter(raw);
}

void CStanzaSplitter::Feed(std::string_view text, Sink& sink) {
    if (m_mode == Mode::kOff) {
        if (!text.empty())
            sink.Parse(std::string(text));
        return;
    }
    m_buf.append(text);
    if (!Run(sink)) {
        TurnOff();
        m_buf.clear();
        return;
    }
    if (m_mode == Mode::kOff) {
        // the rest, from where gloox stands, goes to gloox
        if (m_given < m_buf.size())
            sink.Parse(m_buf.substr(m_given));
        m_buf.clear();
        return;
    }
    // keep only what is not handed on yet
    m_buf.erase(0, m_given);
    m_pos -= m_given;
    m_scan -= std::min(m_scan, m_given);
    m_tagStart -= std::min(m_tagStart, m_given);
    for (auto& open : m_open)
        open.first -= m_given;
    m_given = 0;
}

bool CStanzaSplitter::Pass(size_t end, Sink& sink) {
    if (end <= m_given)
        return true;
    const std::string text = m_buf.substr(m_given, end - m_given);
    m_given = end;
    return sink.Parse(text);
}

bool CStanzaSplitter::Run(Sink& sink) {
    while (m_mode != Mode::kOff) {
        if (m_mode == Mode::kHeader) {
            const bool done = RunHeader();
            if (m_mode == Mode::kOff)
                return true;
            if (!(done ? PassWhole(m_pos, sink) : Pass(m_pos, sink)))
                return false;
            if (m_mode == Mode::kOff)
                return true;
            m_atElementEnd = false;
            if (!done && m_mode != Mode::kElements)
                return true;
            m_mode = Mode::kElements;
            continue;
        }
        if (!m_reading) {
            if (m_pos >= m_buf.size())
                return true;
            const char c = m_buf[m_pos];
            if (IsSpace(c)) {
                while (m_pos < m_buf.size() && IsSpace(m_buf[m_pos]))
                    ++m_pos;
                if (!Pass(m_pos, sink))
                    return false;
                m_atElementEnd = false;
                continue;
            }
            if (c != '<') {
                m_strayText = true;
                TurnOff();
                return true;
            }
            m_reading = true;
            m_scan = m_pos;
            m_inTag = false;
            m_open.clear();
            m_toGloox = !m_atElementEnd;
        }
        const size_t end = ScanElement();
        if (m_mode != Mode::kElements) {
            m_reading = false;
            continue;  // off, or a new header
        }
        if (end == std::string::npos)
            return true;
        m_reading = false;
        m_pos = end;
        if (!Deliver(end, sink))
            return false;
        if (m_mode == Mode::kOff)
            return true;
        m_given = end;
        m_atElementEnd = true;  // gloox handed it on, or it was built where gloox stood so
    }
    return true;
}

bool CStanzaSplitter::RunHeader() {
    for (; m_pos < m_buf.size(); ++m_pos) {
        const char c = m_buf[m_pos];
        switch (m_header) {
        case Header::kProlog:
            if (IsSpace(c))
                continue;
            if (c != '<') {
                TurnOff();
                return false;
            }
            m_header = Header::kTag;
            m_headerTag = "<";
            m_headerStart = m_pos;
            m_quote = 0;
            continue;
        case Header::kDeclaration:
        case Header::kTag:
            if (m_header == Header::kTag) {
                if (m_headerTag == "<" && c == '?') {
                    m_header = Header::kDeclaration;
                    m_last = 0;
                    continue;
                }
                if (m_headerTag.size() >= kMaxHeader) {
                    TurnOff();
                    return false;
                }
                m_headerTag += c;
            }
            if (m_quote) {
                if (c == m_quote)
                    m_quote = 0;
                else if (c == '<' || c == '"') {
                    TurnOff();
                    return false;
                }
                continue;
            }
            if (c == '<') {
                TurnOff();
                return false;
            }
            if (c == '\'' || c == '"') {
                m_quote = m_last = c;
                continue;
            }
            if (c != '>') {
                m_last = c;
                continue;
            }
            if (m_header == Header::kDeclaration) {
                if (m_last == '?')
                    m_header = Header::kProlog;
                m_last = c;
                continue;
            }
            if (!IsStreamHeader(m_headerTag)) {
                // a stream without a header (the service's own handshake takes its place): its
                // elements are read from this tag on, unless gloox has had part of it
                std::string_view name;
                if (!ReadTag(m_headerTag, true, &name, nullptr) || IsStreamName(name) ||
                    m_headerStart < m_given)
                    TurnOff();
                else
                    m_mode = Mode::kElements;
                m_pos = m_headerStart;
                m_header = Header::kProlog;
                return false;
            }
            ++m_pos;
            m_header = Header::kProlog;
            return true;
        }
    }
    return false;
}

bool CStanzaSplitter::TagIsWellFormed(size_t end, size_t& nameLength) const {
    std::string_view name;
    if (!ReadTag(std::string_view(m_buf.data() + m_tagStart, end + 1 - m_tagStart), true, &name, nullptr))
        return false;
    nameLength = name.size();
    return true;
}

size_t CStanzaSplitter::ScanElement() {
    const size_t npos = std::string::npos;
    const size_t n = m_buf.size();
    const char* const s = m_buf.data();
    while (m_scan < n) {
        if (!m_inTag) {
            const void* lt = std::memchr(s + m_scan, '<', n - m_scan);
            if (!lt) {
                m_scan = n;
                return npos;
            }
            m_tagStart = static_cast<size_t>(static_cast<const char*>(lt) - s);
            m_inTag = true;
            m_quote = 0;
            m_scan = m_tagStart + 1;
            continue;
        }
        const char first = s[m_tagStart + 1];
        if (first == '?' && m_open.empty()) {  // a new stream: its header comes again
            m_mode = Mode::kHeader;
            m_header = Header::kProlog;
            m_pos = m_tagStart;
            return npos;
        }
        if (first == '!' || first == '?') {
            TurnOff();
            return npos;
        }
        if (first == '/') {
            const void* gt = std::memchr(s + m_scan, '>', n - m_scan);
            if (!gt) {
                // what there is of the name must be the open element's
                const std::string_view cut(s + m_tagStart + 2, n - m_tagStart - 2);
                if (m_open.empty() ||
                    std::string_view(s + m_open.back().first, m_open.back().second).substr(0, cut.size()) !=
                        cut) {
                    TurnOff();
                    return npos;
                }
                m_scan = n;
                return npos;
            }
            const size_t g = static_cast<size_t>(static_cast<const char*>(gt) - s);
            if (m_open.empty()) {  // the stream's end, or a stray close
                TurnOff();
                return npos;
            }
            const auto [at, length] = m_open.back();
            if (std::string_view(s + m_tagStart + 2, g - m_tagStart - 2) !=
                std::string_view(s + at, length)) {
                TurnOff();
                return npos;
            }
            m_open.pop_back();
            m_inTag = false;
            m_scan = g + 1;
            if (m_open.empty())
                return g + 1;
            continue;
        }
        size_t p = m_scan;
        for (; p < n; ++p) {
            const char c = s[p];
            if (m_quote) {
                if (c == m_quote)
                    m_quote = 0;
                else if (c == '<')
                    break;
                else if (c == '"') {  // gloox ends a value in single quotes at a double quote too
                    TurnOff();
                    return npos;
                }
                continue;
            }
            if (c == '\'' || c == '"')
                m_quote = c;
            else if (c == '<' || c == '>')
                break;
        }
        if (p == n) {
            if (!ReadTag(std::string_view(s + m_tagStart, n - m_tagStart), false, nullptr, nullptr)) {
                TurnOff();
                return npos;
            }
            m_scan = n;
            return npos;
        }
        size_t nameLength = 0;
        if (s[p] == '<' || !TagIsWellFormed(p, nameLength)) {
            TurnOff();
            return npos;
        }
        const bool empty = s[p - 1] == '/';
        m_inTag = false;
        m_scan = p + 1;
        const std::string_view name(s + m_tagStart + 1, nameLength);
        if (IsStreamName(name)) {
            if (!m_open.empty()) {  // inside an element gloox may hand on the element there
                TurnOff();
                return npos;
            }
            // gloox may take it for a new stream's header: the header's reader decides
            m_mode = Mode::kHeader;
            m_header = Header::kProlog;
            m_pos = m_tagStart;
            return npos;
        }
        if (empty) {
            if (m_open.empty())
                return p + 1;
            continue;
        }
        if (m_open.size() == kMaxDepth) {
            TurnOff();
            return npos;
        }
        m_open.emplace_back(m_tagStart + 1, nameLength);
    }
    return npos;
}

std::unique_ptr<gloox::Tag> CStanzaSplitter::BuildRaw(std::string_view element,
                                                      std::string_view& child) const {
    if (m_rawNamespaces.empty() || element.compare(0, 3, "<iq") != 0)
        return nullptr;
    CPlainXml x(element);
    if (x.Next() != CPlainXml::kOpen || x.name != "iq")
        return nullptr;
    std::unique_ptr<gloox::Tag> root(CPlainXml::OpenTag(nullptr, x));
    const size_t childStart = x.Position();
    if (x.Next() != CPlainXml::kOpen)
        return nullptr;
    const std::string_view* xmlns = x.Find("xmlns");
    if (!xmlns || std::find(m_rawNamespaces.begin(), m_rawNamespaces.end(), *xmlns) == m_rawNamespaces.end())
        return nullptr;
    CPlainXml::OpenTag(root.get(), x);
    // the child's end, and nothing after it but the root's end
    for (size_t depth = 1; depth > 0;) {
        switch (x.Next()) {
        case CPlainXml::kOpen: ++depth; break;
        case CPlainXml::kClose: --depth; break;
        case CPlainXml::kText: break;
        default: return nullptr;
        }
    }
    const size_t childEnd = x.Position();
    if (x.Next() != CPlainXml::kClose || x.Next() != CPlainXml::kDone)
        return nullptr;
    child = element.substr(childStart, childEnd - childStart);
    return root;
}

bool CStanzaSplitter::PassWhole(size_t end, Sink& sink) {
    const size_t before = sink.Completed();
    if (!Pass(end, sink))
        return false;
    if (sink.Completed() == before)
        TurnOff();  // gloox is inside something: it reads the rest
    return true;
}

bool CStanzaSplitter::Deliver(size_t end, Sink& sink) {
    const std::string_view element(m_buf.data() + m_given, end - m_given);
    if (m_toGloox)
        return PassWhole(end, sink);
    std::string_view child;
    if (std::unique_ptr<gloox::Tag> tag = BuildRaw(element, child)) {
        RawScope raw(tag->children().front(), child);
        sink.Stanza(tag.get());
        return true;
    }
    std::unique_ptr<gloox::Tag> tag = CPlainXml::Tree(element);
    if (!tag)
        return PassWhole(end, sink);
    sink.Stanza(tag.get());
    return true;
}
