// A pull reader of the plain form of XML the service writes message elements in, for reading them
// without building gloox's tags. It takes only that form: one element and nothing around it;
// names of letters, digits, '_', '-' and '.' without a prefix; attributes quoted with ' or ",
// separated by spaces, each name once, their values without '<', quotes or control characters; the five named
// entities and no other reference; no comment, CDATA section, declaration or processing instruction. Anything
// else is refused, and the caller reads the text with gloox's parser instead, which reads that form alike.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace gloox {
class Tag;
}

class CPlainXml {
public:
    enum Event { kOpen, kClose, kText, kDone, kRefused };
    static constexpr size_t kMaxAttributes = 16;
    static constexpr size_t kMaxDepth = 32;

    struct Attribute {
        std::string_view name;
        std::string_view raw;  // the value as written, entities undecoded
    };

    explicit CPlainXml(std::string_view text) : m_text(text) {}

    // The element of a text in the plain form, built with the calls gloox's parser makes for it;
    // null for any other text.
    static std::unique_ptr<gloox::Tag> Tree(std::string_view text);
    // The tag of the element the reader just opened, as gloox's parser makes it, under parent
    // (null for a root).
    static gloox::Tag* OpenTag(gloox::Tag* parent, const CPlainXml& open);

    // The next event; after kDone or kRefused it stays.
    Event Next();

    // kOpen and kClose: the element's name. kOpen: its attributes. kText: the text as written.
    std::string_view name;
    std::string_view text;
    Attribute attributes[kMaxAttributes];
    size_t attributeCount = 0;

    // When set, the text of a kText event is also appended to it decoded, in the same pass (on a
    // refusal, what the text held up to there).
    std::string* decodeInto = nullptr;

    // Where the reader stands in the text: just after the last event.
    size_t Position() const { return m_pos; }

    // The raw value of the open element's attribute, or null.
    const std::string_view* Find(std::string_view attribute) const;
    // Appends a text or value the reader took, with its entities decoded.
    static void AppendDecoded(std::string_view raw, std::string& out);
    static std::string Decoded(std::string_view raw) {
        std::string out;
        AppendDecoded(raw, out);
        return out;
    }

private:
    Event Refuse() { return m_state = kRefused; }
    // AppendDecoded; false at an '&' that starts no named entity, where it stops.
    static bool Decode(std::string_view raw, std::string& out);
    Event Open();
    Event Close();
    Event Text();
    // Skips over a value or text up to the byte `end`; false at a byte the form does not take.
    bool Scan(char end, bool attribute);

    std::string_view m_text;
    size_t m_pos = 0;
    std::string_view m_stack[kMaxDepth];
    size_t m_depth = 0;
    bool m_closePending = false;  // an empty-element tag's close comes next
    bool m_rootSeen = false;
    Event m_state = kText;
};
