#include "Codec/PlainXml.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The first eight bytes from p, the first the lowest; zero for those past the end.
uint64_t Word(const char* p, size_t size) {
    uint64_t w = 0;
    if constexpr (std::endian::native == std::endian::little) {
        if (size >= 8) {
            std::memcpy(&w, p, 8);
            return w;
        }
    }
    for (size_t i = 0; i < size && i < 8; ++i)
        w |= static_cast<uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
    return w;
}

struct Entity {
    constexpr Entity(std::string_view w, char m) : written(w), meant(m), mask(~0ull >> (64 - 8 * w.size())) {
        for (size_t i = 0; i < w.size(); ++i)
            bytes |= static_cast<uint64_t>(static_cast<unsigned char>(w[i])) << (8 * i);
    }
    std::string_view written;
    char meant;
    uint64_t mask;
    uint64_t bytes = 0;  // as Word reads them
};
constexpr Entity kEntities[] = {
    {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&apos;", '\''}, {"&quot;", '"'}};

// The named entity at the start of the text, or null. A text holds many entities, each too short
// for a call to compare it: compared as one word (a shorter text's missing bytes are zero, and
// each entity ends in ';').
const Entity* EntityAt(std::string_view text) {
    if (text.size() < 4 || text[0] != '&')
        return nullptr;
    const uint64_t w = Word(text.data(), text.size());
    for (const Entity& e : kEntities)
        if ((w & e.mask) == e.bytes)
            return &e;
    return nullptr;
}

// The bytes equal to a or b among the sixteen from p, one bit each, the lowest for the first.
unsigned Marks16(const char* p, char a, char b) {
#if defined(__SSE2__)
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(w, _mm_set1_epi8(a)), _mm_cmpeq_epi8(w, _mm_set1_epi8(b)))));
#else
    unsigned marks = 0;
    for (unsigned i = 0; i < 16; ++i)
        marks |= static_cast<unsigned>(p[i] == a || p[i] == b) << i;
    return marks;
#endif
}

// The first byte from p on that is a or b, or last. A text's runs between entities are short, too
// short for a call to memchr each.
const char* FirstOf(const char* p, const char* last, char a, char b) {
    for (; last - p >= 16; p += 16)
        if (const unsigned marks = Marks16(p, a, b))
            return p + std::countr_zero(marks);
    while (p < last && *p != a && *p != b)
        ++p;
    return p;
}

}  // namespace

const std::string_view* CPlainXml::Find(std::string_view attribute) const {
    for (size_t i = 0; i < attributeCount; ++i)
        if (attributes[i].name == attribute)
            return &attributes[i].raw;
    return nullptr;
}

void CPlainXml::AppendDecoded(std::string_view raw, std::string& out) { Decode(raw, out); }

bool CPlainXml::Decode(std::string_view raw, std::string& out) {
    // written in place: decoding only shortens, so a block of sixteen fits where it is written
    const size_t start = out.size();
    out.resize(start + raw.size());
    char* w = out.data() + start;
    const char* p = raw.data();
    const char* const end = p + raw.size();
    for (;;) {
        unsigned marks = 0;
        while (end - p >= 16 && !(marks = Marks16(p, '&', '&'))) {
            std::memcpy(w, p, 16);
            w += 16;
            p += 16;
        }
        if (marks) {
            const int run = std::countr_zero(marks);
            std::memcpy(w, p, 16);
            w += run;
            p += run;
        } else {
            while (p < end && *p != '&')
                *w++ = *p++;
            if (p == end)
                break;
        }
        const Entity* e = EntityAt(std::string_view(p, static_cast<size_t>(end - p)));
        if (!e) {
            out.resize(static_cast<size_t>(w - out.data()));
            return false;
        }
        *w++ = e->meant;
        p += e->written.size();
    }
    out.resize(static_cast<size_t>(w - out.data()));
    return true;
}

bool CPlainXml::Scan(char end, bool attribute) {
    const char* p = m_text.data() + m_pos;
    const char* const last = m_text.data() + m_text.size();
    if (!attribute) {
        // a text takes every byte but its entities' '&': only those are looked at on the way to
        // `end` (no entity holds it)
        for (;;) {
            p = FirstOf(p, last, end, '&');
            if (p == last || *p == end) {
                m_pos = static_cast<size_t>(p - m_text.data());
                return true;
            }
            const Entity* e = EntityAt(std::string_view(p, static_cast<size_t>(last - p)));
            if (!e)
                return false;
            p += e->written.size();
        }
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
    const char* const s = m_text.data();
    const char* const last = s + m_text.size();
    const char* p = s + m_pos + 1;
    auto readName = [&](std::string_view& into) {
        const char* const start = p;
        if (p == last || !IsPlainNameStart(*p))
            return false;
        for (++p; p != last && IsPlainNameChar(*p);)
            ++p;
        into = std::string_view(start, static_cast<size_t>(p - start));
        return true;
    };
    if (m_depth == kMaxDepth || !readName(name))
        return Refuse();
    attributeCount = 0;
    for (;;) {
        const char* const spaces = p;
        while (p != last && *p == ' ')
            ++p;
        if (p == last)
            return Refuse();
        if (*p == '>' || *p == '/') {
            const bool empty = *p == '/';
            if (empty && (p + 1 == last || p[1] != '>'))
                return Refuse();
            m_pos = static_cast<size_t>(p - s) + (empty ? 2 : 1);
            m_stack[m_depth++] = name;
            m_closePending = empty;
            m_rootSeen = true;
            return m_state = kOpen;
        }
        if (p == spaces || attributeCount == kMaxAttributes)
            return Refuse();
        Attribute& a = attributes[attributeCount];
        if (!readName(a.name) || last - p < 2 || *p != '=')
            return Refuse();
        for (size_t i = 0; i < attributeCount; ++i)
            if (attributes[i].name.size() == a.name.size() && attributes[i].name == a.name)
                return Refuse();
        const char quote = p[1];
        if (quote != '\'' && quote != '"')
            return Refuse();
        m_pos = static_cast<size_t>(p - s) + 2;
        if (!Scan(quote, true) || m_pos >= m_text.size())
            return Refuse();
        a.raw = std::string_view(p + 2, static_cast<size_t>(s + m_pos - (p + 2)));
        ++attributeCount;
        p = s + m_pos + 1;
    }
}

CPlainXml::Event CPlainXml::Close() {
    const std::string_view open = m_stack[m_depth - 1];
    const size_t start = m_pos + 2, end = start + open.size();  // where its '>' stands
    if (end >= m_text.size() || m_text[end] != '>')
        return Refuse();
    // a name is too short for a call to compare it
    const char* const written = m_text.data() + start;
    for (size_t i = 0; i < open.size(); ++i)
        if (written[i] != open[i])
            return Refuse();
    m_pos = end + 1;
    name = open;
    --m_depth;
    return m_state = kClose;
}

CPlainXml::Event CPlainXml::Text() {
    const size_t start = m_pos;
    if (decodeInto) {
        // the text's end, then its entities checked as they are decoded
        const void* lt = std::memchr(m_text.data() + start, '<', m_text.size() - start);
        const size_t stop =
            lt ? static_cast<size_t>(static_cast<const char*>(lt) - m_text.data()) : m_text.size();
        if (!Decode(m_text.substr(start, stop - start), *decodeInto))
            return Refuse();
        m_pos = stop;
    } else if (!Scan('<', false)) {
        return Refuse();
    }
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
