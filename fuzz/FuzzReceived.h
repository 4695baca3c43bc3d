// Received text as the client's stream reader hands it on: the reader (CStanzaSplitter) over the
// namespaces whose large answers the client reads from their text (TextAnswerNamespaces), the rest
// through gloox's parser as the client gives it. An answer of those namespaces is built without its
// child's children, and the child's text is at hand (CStanzaSplitter::RawElementText) while read
// takes the element, so the readers of the text's light tree (CTextNode) read it as they do in the
// client.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <gloox/parser.h>
#include <gloox/tag.h>
#include <gloox/taghandler.h>

#include "Codec/StanzaSplitter.h"
#include "Logic/xmpp/TextAnswers.h"

namespace fuzz {

template <class Read>
void ForEachReceivedElement(const uint8_t* data, size_t size, Read read) {
    // The stream's start and a first element, which the reader always gives gloox whole: the
    // input's first element then follows an element's end, where the reader builds it.
    static const std::string kStart =
        "<stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams' id='s1'>"
        "<presence/>";
    struct Sink : CStanzaSplitter::Sink, gloox::TagHandler {
        explicit Sink(Read& r) : read(r), parser(this) {}
        bool Parse(const std::string& text) override {
            std::string copy = text;
            return parser.feed(copy) < 0;
        }
        size_t Completed() const override { return completed; }
        void Stanza(gloox::Tag* tag) override { handleTag(tag); }
        void handleTag(gloox::Tag* tag) override {
            if (++completed > 2)
                read(static_cast<const gloox::Tag*>(tag));
        }
        Read& read;
        gloox::Parser parser;
        size_t completed = 0;
    } sink(read);
    CStanzaSplitter splitter(TextAnswerNamespaces());
    splitter.Feed(kStart, sink);
    splitter.Feed(std::string_view(reinterpret_cast<const char*>(data), size), sink);
}

}  // namespace fuzz
