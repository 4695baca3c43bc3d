// Reading an answer as the client's stream reader reads it, for the benchmarks of the client's
// syncs (they link the client's stream reader; BenchHelpers.h is shared with those that do not).
#pragma once

#include <string>
#include <vector>

#include <gloox/parser.h>
#include <gloox/tag.h>

#include "Codec/StanzaSplitter.h"

namespace benchhelpers {

// Hands the child of an answer `<iq>` (AnswerIq) to use, read as the client's stream reader reads
// it: CStanzaSplitter (with the namespaces whose answers it keeps as text) in front of gloox's
// parser. False when the child was not kept as text (the benchmarks then measure another reading).
template <class Use>
bool WithReceived(const std::string& iq, const std::vector<std::string>& rawNamespaces, Use&& use) {
    struct Reader : CStanzaSplitter::Sink, gloox::TagHandler {
        explicit Reader(Use& u) : use(u), parser(this) {}
        bool Parse(const std::string& text) override {
            std::string copy = text;
            return parser.feed(copy) < 0;
        }
        size_t Completed() const override { return completed; }
        void Stanza(gloox::Tag* tag) override {
            if (tag->name() != "iq" || tag->children().empty())
                return;
            const gloox::Tag* child = tag->children().front();
            kept = CStanzaSplitter::RawElementText(child) != nullptr;
            use(child);
        }
        void handleTag(gloox::Tag* tag) override {
            ++completed;
            Stanza(tag);
        }
        Use& use;
        gloox::Parser parser;
        size_t completed = 0;
        bool kept = false;
    } reader(use);
    CStanzaSplitter splitter(rawNamespaces);
    // the service's stream starts with its handshake, not a stream header
    splitter.Feed("<t-auth-result type='result'><sequence-id>S</sequence-id></t-auth-result>", reader);
    splitter.Feed(iq, reader);
    return reader.kept;
}

}  // namespace benchhelpers
