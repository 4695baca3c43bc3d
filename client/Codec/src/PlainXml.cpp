#include "Codec/PlainXml.h"

#include <array>
#include <cstring>

#include <gloox/tag.h>

namespace {

// What each byte is to the reader: a name's first byte, a name's byte, one an attribute value
// stops at ('&', '<', the quotes, control characters).
enum : unsigned char { kNameStart = 1, kNameByte = 2, kValueStop = 4 };
constexpr auto kBytes = [] {
    std::array<unsigned char, 256> bytes{};
    for (int c = 0; c < 256; ++c) {
        const bool start = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        bytes[c] = (start ? kNameStart | kNameByte : 0) |
                   ((c >= '0' && c <= '9') || c == '-' || c == '.' ? kNameByte : 0) |
                   (c == '&' || c == '<' || c == '\'' || c == '"' || c < 0x20 ? kValueStop : 0);
    }
    return bytes;
}();

bool Is(char c, unsigned char kind) { return kBytes[static_cast<unsigned char>(c)] & kind; }
bool IsPlainNameStart(char c) { return Is(c, kNameStart); }
bool IsPlainNameChar(char c) { return Is(c, kNameByte); }

struct Entity {
    std::string_view written;
    char meant;
};
constexpr Entity kEntities[] = {
    {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&apos;", '\''}, {"&quot;", '"'}};

// The named entity at the start of the text, or null. Its bytes are compared here: a text holds
// many entities, each too short for a call to compare it.
const Entity* EntityAt(std::string_view text) {
    if (text.size() < 4 || text[0] != '&')
        return nullptr;
    const Entity* e = nullptr;
    switch (text[1]) {
    case 'l': e = &kEntities[0]; break;
    case 'g': e = &kEntities[1]; break;
    case 'a': e = text[2] == 'm' ? &kEntities[2] : &kEntities[3]; break;
    case 'q': e = &kEntities[4]; break;
    default: return nullptr;
    }
    const size_t n = e->written.size();
    if (text.size() < n)
        return nullptr;
    for (size_t i = 2; i < n; ++i)
        if (text[i] != e->written[i])
            return nullptr;
    return e;
}

}  // namespace

const std::string_view* CPlainXml::Find(std::string_view attribute) const {
    for (size_t i = 0; i < attributeCount; ++i)
        if (attributes[i].name == attribute)
            return &attributes[i].raw;
    return nullptr;
}

void CPlainXml::AppendDecoded(std::string_view raw, std::string& out) {
    // written in place: decoding only shortens
    const size_t start = out.size();
    out.resize(start + raw.size());
    char* w = out.data() + start;
    const char* p = raw.data();
    const char* const end = p + raw.size();
    while (p < end) {
        const void* found = std::memchr(p, '&', static_cast<size_t>(end - p));
        const char* const amp = found ? static_cast<const char*>(found) : end;
        std::memcpy(w, p, static_cast<size_t>(amp - p));
        w += amp - p;
        p = amp;
        if (p == end)
            break;
        const Entity* e = EntityAt(std::string_view(p, static_cast<size_t>(end - p)));
        if (!e)  // the reader took no other '&'
            break;
        *w++ = e->meant;
        p += e->written.size();
    }
    out.resize(static_cast<size_t>(w - out.data()));
}

bool CPlainXml::Scan(char end, bool attribute) {
    const char* p = m_text.data() + m_pos;
    const char* const last = m_text.data() + m_text.size();
    if (!attribute) {
        // a text takes every byte but its entities' '&': only those are looked at on the way to
        // `end` (no entity holds it)
        const void* found = std::memchr(p, end, static_cast<size_t>(last - p));
        const char* const stop = found ? static_cast<const char*>(found) : last;
        while (p < stop) {
            const void* amp = std::memchr(p, '&', static_cast<size_t>(stop - p));
            if (!amp)
                break;
            p = static_cast<const char*>(amp);
            const Entity* e = EntityAt(std::string_view(p, static_cast<size_t>(last - p)));
            if (!e)
                return false;
            p += e->written.size();
        }
        m_pos = static_cast<size_t>(stop - m_text.data());
        return true;
    }
    while (p < last) {
        while (p < last && !Is(*p, kValueStop))
            ++p;
        if (p == last)
            break;
        const char c = *p;
        if (c == end)
            break;
        if (c == '&') {
            const Entity* e = EntityAt(std::string_view(p, last - p));
            if (!e)
                return false;
            p += e->written.size();
            continue;
        }
        if (c == '<' || c == '\'' || c == '"' || static_cast<unsigned char>(c) < 0x20)
            return false;
        ++p;
    }
    m_pos = p - m_text.data();
    return true;
}

CPlainXml::Event CPlainXml::Next() {
    if (m_state == kDone || m_state == kRefused)
        return m_state;
    if (m_closePending) {
        m_closePending = false;
        name = m_stack[--m_depth];
        return m_state = kClose;
    }
    if (m_depth == 0 && m_rootSeen)
        return m_state = m_pos == m_text.size() ? kDone : kRefused;
    if (m_pos >= m_text.size() || (m_depth == 0 && m_text[m_pos] != '<'))
        return Refuse();
    if (m_text[m_pos] != '<')
        return Text();
    if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '/')
        return m_depth > 0 ? Close() : Refuse();
    return Open();
}

CPlainXml::Event CPlainXml::Open() {
    size_t p = m_pos + 1;
    auto readName = [&](std::string_view& into) {
        const size_t start = p;
        if (p >= m_text.size() || !IsPlainNameStart(m_text[p]))
            return false;
        while (p < m_text.size() && IsPlainNameChar(m_text[p]))
            ++p;
        into = m_text.substr(start, p - start);
        return true;
    };
    if (m_depth == kMaxDepth || !readName(name))
        return Refuse();
    attributeCount = 0;
    for (;;) {
        const size_t spaces = p;
        while (p < m_text.size() && m_text[p] == ' ')
            ++p;
        if (p >= m_text.size())
            return Refuse();
        if (m_text[p] == '>' || m_text[p] == '/') {
            const bool empty = m_text[p] == '/';
            if (empty && (p + 1 >= m_text.size() || m_text[p + 1] != '>'))
                return Refuse();
            m_pos = p + (empty ? 2 : 1);
            m_stack[m_depth++] = name;
            m_closePending = empty;
            m_rootSeen = true;
            return m_state = kOpen;
        }
        if (p == spaces || attributeCount == kMaxAttributes)
            return Refuse();
        Attribute& a = attributes[attributeCount];
        if (!readName(a.name) || Find(a.name) || p + 1 >= m_text.size() || m_text[p] != '=')
            return Refuse();
        const char quote = m_text[p + 1];
        if (quote != '\'' && quote != '"')
            return Refuse();
        m_pos = p + 2;
        if (!Scan(quote, true) || m_pos >= m_text.size())
            return Refuse();
        a.raw = m_text.substr(p + 2, m_pos - (p + 2));
        ++attributeCount;
        p = m_pos + 1;
    }
}

CPlainXml::Event CPlainXml::Close() {
    const std::string_view open = m_stack[m_depth - 1];
    const size_t start = m_pos + 2;
    if (m_text.compare(start, open.size(), open) != 0 || start + open.size() >= m_text.size() ||
        m_text[start + open.size()] != '>')
        return Refuse();
    m_pos = start + open.size() + 1;
    name = open;
    --m_depth;
    return m_state = kClose;
}

CPlainXml::Event CPlainXml::Text() {
    const size_t start = m_pos;
    if (!Scan('<', false))
        return Refuse();
    text = m_text.substr(start, m_pos - start);
    return m_state = kText;
}

gloox::Tag* CPlainXml::OpenTag(gloox::Tag* parent, const CPlainXml& open) {
    const std::string name(open.name);
    gloox::Tag* tag = parent ? new gloox::Tag(parent, name) : new gloox::Tag(name);
    gloox::Tag::AttributeList attributes;
    std::string xmlns;
    for (size_t i = 0; i < open.attributeCount; ++i) {
        const std::string value = Decoded(open.attributes[i].raw);
        if (open.attributes[i].name == "xmlns")
            xmlns = value;
        attributes.push_back(new gloox::Tag::Attribute(std::string(open.attributes[i].name), value));
    }
    if (!attributes.empty())
        tag->setAttributes(attributes);
    tag->setXmlns(xmlns);
    return tag;
}

std::unique_ptr<gloox::Tag> CPlainXml::Tree(std::string_view text) {
    CPlainXml x(text);
    std::unique_ptr<gloox::Tag> root;
    gloox::Tag* current = nullptr;
    std::string cdata;
    // as the parser: the text since the last tag goes to the element it lies in when a tag comes
    auto flush = [&] {
        if (current && !cdata.empty())
            current->addCData(cdata);
        cdata.clear();
    };
    for (;;) {
        switch (x.Next()) {
        case kRefused: return nullptr;
        case kDone: return root;
        case kText: AppendDecoded(x.text, cdata); break;
        case kOpen: {
            flush();
            gloox::Tag* tag = OpenTag(current, x);
            if (!root)
                root.reset(tag);
            current = tag;
            break;
        }
        case kClose:
            flush();
            current = current->parent();
            break;
        }
    }
}
