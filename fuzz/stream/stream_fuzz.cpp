// The stream cleaner followed by gloox's parser, as the client reads its stream. The cleaning does
// not depend on where the stream is cut and leaves nothing to clean; and what a sender can put into
// a body, an attribute or a CDATA section (anything a server passes on that checks the markup but
// not the characters) never ends the parser.
#include <fuzzer/FuzzedDataProvider.h>
#include <gloox/parser.h>
#include <gloox/tag.h>

#include <vector>

#include "FuzzSupport.h"
#include "Codec/XmlText.h"

namespace {

struct Counter : gloox::TagHandler {
    void handleTag(gloox::Tag*) override { ++tags; }
    int tags = 0;
};

// The sender's text with the markup characters of its place escaped, as the server passes it on.
std::string InText(const std::string& text, bool attribute) {
    std::string out;
    for (char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (attribute && c == '\'')
            out += "&apos;";
        else
            out += c;
    }
    return out;
}

// The sender's text inside a CDATA section: no "]]>" of its own.
std::string InCData(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '>' && out.size() >= 2 && out.compare(out.size() - 2, 2, "]]") == 0)
            continue;
        out += c;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const int place = in.ConsumeIntegralInRange(0, 2);
    const size_t cutAt = in.ConsumeIntegral<uint16_t>();
    const std::string text = in.ConsumeRemainingBytesAsString();
    static const std::string kNext = "<message id='n'><body>next</body></message>";
    std::string stream;
    switch (place) {
    case 0: stream = text; break;  // anything at all: nothing but the properties of the cleaning
    case 1:
        stream = "<message id='m' a='" + InText(text, true) + "'><body>" + InText(text, false) +
                 "</body></message>" + kNext;
        break;
    default:
        stream = "<message id='m'><body><![CDATA[" + InCData(text) + "]]></body></message>" + kNext;
        break;
    }
    const size_t cut = cutAt % (stream.size() + 1);

    CXmlStreamCleaner whole;
    const std::string cleaned = whole.Feed(stream);
    CXmlStreamCleaner cutOnce;
    const std::vector<std::string> pieces = {cutOnce.Feed(stream.substr(0, cut)),
                                             cutOnce.Feed(stream.substr(cut))};
    fuzz::Check(pieces[0] + pieces[1] == cleaned, "where the stream is cut changes the cleaning");
    CXmlStreamCleaner again;
    fuzz::Check(again.Feed(cleaned) == cleaned, "the cleaned stream has more to clean");

    Counter counter;
    gloox::Parser parser(&counter);
    bool parsed = true;
    for (std::string piece : pieces)
        parsed = parsed && parser.feed(piece) < 0;
    if (place != 0) {
        fuzz::Check(parsed, "a sender's text ends the stream");
        fuzz::Check(counter.tags == 2, "a sender's text swallows a stanza or makes one");
    }
    return 0;
}
