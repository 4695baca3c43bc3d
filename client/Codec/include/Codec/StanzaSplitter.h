// Splits the received text of an XMPP stream into whole top-level elements in the plain form (see
// CPlainXml), built here into the tags gloox's parser makes of them, and the rest, which goes to
// gloox's parser as before. gloox keeps text between elements and may hand part of it to the next
// element, so an element is built here only when gloox stands exactly at an element's end with
// nothing given to it since; an element after other text, and the first element after the stream
// header (gloox drops spaces after a header but keeps them after an element), go to gloox whole.
// Whatever the splitter is not sure of (a comment, CDATA section or declaration inside the stream,
// a tag with '<' in it, a double quote in a value in single quotes, which gloox takes for the
// value's end, a tag named "stream" inside an element, a close tag that does not match, the
// stream's end) sends the rest of the stream to gloox unchanged until Reset, and so does an element
// given to gloox that gloox did not hand on. A malformed element is given to gloox once it is
// whole, or its open tag once it cannot be one. A stream may start without a header (the service's
// own handshake takes its place): its elements are read from its first one on.
//
// An answer `<iq>` whose one child is in a namespace given at construction is built without the
// child's children: while the sink takes it, RawElementText gives that child's whole text, for a
// reader that reads it without a tree (large answers).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gloox {
class Tag;
}

class CStanzaSplitter {
public:
    class Sink {
    public:
        virtual ~Sink() = default;
        // Text for gloox's parser; false when the stream cannot go on (the rest goes nowhere).
        virtual bool Parse(const std::string& text) = 0;
        // How many elements gloox's parser has handed on so far (the stream header included).
        virtual size_t Completed() const = 0;
        // A whole element; it is deleted when this returns.
        virtual void Stanza(gloox::Tag* tag) = 0;
    };

    static constexpr size_t kMaxDepth = 256;

    explicit CStanzaSplitter(std::vector<std::string> rawNamespaces = {})
        : m_rawNamespaces(std::move(rawNamespaces)) {}

    void Feed(std::string_view text, Sink& sink);
    // A new stream (a new connection): the header comes first.
    void Reset();
    // Whether the rest of this stream goes to gloox unread (for tests).
    bool Off() const { return m_mode == Mode::kOff; }
    // Whether text other than spaces stood between elements, which is not XML: gloox reads it
    // depending on the elements before it, which it did not all see (for tests).
    bool SawStrayText() const { return m_strayText; }
    // Whether an element is held until it is whole (for tests).
    bool Holding() const { return m_mode == Mode::kElements && m_reading; }

    // The whole text of the element a tag was built for without its children, while the sink takes
    // the element it belongs to; null for any other tag.
    static const std::string_view* RawElementText(const gloox::Tag* tag);

private:
    enum class Mode { kHeader, kElements, kOff };
    enum class Header { kProlog, kDeclaration, kTag };
    static constexpr size_t kMaxHeader = 4096;

    // Reads m_buf from m_pos; false when the stream is to go no further.
    bool Run(Sink& sink);
    bool RunHeader();
    // The element being read: its end; npos while it is not whole, or when the mode changed.
    size_t ScanElement();
    // The open tag from m_tagStart to the '>' at end is one this reader frames as XML does.
    bool TagIsWellFormed(size_t end, size_t& nameLength) const;
    // Hands the element or header up to end to gloox, which must hand it on whole.
    bool PassWhole(size_t end, Sink& sink);
    bool Deliver(size_t end, Sink& sink);
    std::unique_ptr<gloox::Tag> BuildRaw(std::string_view element, std::string_view& child) const;
    // Hands m_buf up to end to gloox.
    bool Pass(size_t end, Sink& sink);
    void TurnOff() { m_mode = Mode::kOff; }

    std::vector<std::string> m_rawNamespaces;
    Mode m_mode = Mode::kHeader;
    std::string m_buf;   // received text not yet handed on
    size_t m_pos = 0;    // read up to here
    size_t m_given = 0;  // m_buf before this went to gloox or was built
    // gloox stands at the end of an element, with nothing given to it since: an element here may
    // be built (gloox reads spaces after the header otherwise than after an element)
    bool m_atElementEnd = false;
    bool m_strayText = false;

    // the header
    Header m_header = Header::kProlog;
    std::string m_headerTag;
    size_t m_headerStart = 0;  // where the header's tag starts in m_buf
    char m_quote = 0;
    char m_last = 0;

    // the element being read (it starts at m_given)
    bool m_reading = false;
    size_t m_scan = 0;
    bool m_inTag = false;
    size_t m_tagStart = 0;
    std::vector<std::pair<size_t, size_t>> m_open;  // names of open elements: offset and length
    bool m_toGloox = false;                         // it follows other text: gloox reads it
};
