// A stream read by gloox's parser alone, and by gloox's parser behind the stream reader as the
// client reads it: what each reader handed on. The tests and the fuzz target that compare the two
// share these.
#pragma once

#include <gloox/parser.h>
#include <gloox/tag.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "TagDump.h"
#include "Codec/StanzaSplitter.h"

namespace splitreading {

// What a reader of the stream saw: each element, and whether the stream ended in an error.
struct Seen {
    std::vector<std::string> elements;
    bool error = false;
};

struct Recorder : gloox::TagHandler {
    void handleTag(gloox::Tag* tag) override { seen.elements.push_back(Dump(tag)); }
    Seen seen;
};

// The stream cut at the given places (in order; each kept inside the stream).
inline std::vector<std::string> Cut(const std::string& stream, const std::vector<size_t>& at) {
    std::vector<std::string> pieces;
    size_t from = 0;
    for (size_t cut : at) {
        cut = std::min(std::max(cut, from), stream.size());
        pieces.push_back(stream.substr(from, cut - from));
        from = cut;
    }
    pieces.push_back(stream.substr(from));
    return pieces;
}

inline Seen GlooxReads(const std::vector<std::string>& pieces) {
    Recorder recorder;
    gloox::Parser parser(&recorder);
    for (std::string piece : pieces)
        if (parser.feed(piece) >= 0) {
            recorder.seen.error = true;
            break;
        }
    return recorder.seen;
}

// gloox's parser behind the stream reader. Record writes out an element the reader built.
struct SplitReader : CStanzaSplitter::Sink {
    explicit SplitReader(std::vector<std::string> raw = {}) : splitter(std::move(raw)), parser(&recorder) {}
    size_t Completed() const override { return recorder.seen.elements.size() - built; }
    bool Parse(const std::string& text) override {
        std::string copy = text;
        if (parser.feed(copy) >= 0)
            recorder.seen.error = true;
        return !recorder.seen.error;
    }
    void Stanza(gloox::Tag* tag) override {
        ++built;
        recorder.seen.elements.push_back(Record(tag));
    }
    virtual std::string Record(gloox::Tag* tag) { return Dump(tag); }
    Seen Read(const std::vector<std::string>& pieces) {
        for (const std::string& piece : pieces) {
            splitter.Feed(piece, *this);
            if (recorder.seen.error)
                break;
        }
        return recorder.seen;
    }

    CStanzaSplitter splitter;
    Recorder recorder;
    gloox::Parser parser;
    size_t built = 0;
};

// Whether the two readings agree: an error gloox finds inside an element the reader still holds
// comes when the element is whole.
inline bool SameReading(const Seen& gloox, const Seen& split, bool holding) {
    if (gloox.error != split.error && !(gloox.error && holding))
        return false;
    return gloox.elements == split.elements;
}

}  // namespace splitreading
