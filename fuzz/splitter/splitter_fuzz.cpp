// The stream reader in front of gloox's parser hands on what gloox's parser alone would: the same
// elements in the same order and an error where gloox finds one (held while an element is not
// whole), however the stream is cut. An answer whose child is read from its text gets that child's
// whole text, which reads as gloox reads it. A stream with text between its elements is not XML;
// gloox's reading of it depends on elements it did not all see, so it is not compared.
#include <fuzzer/FuzzedDataProvider.h>
#include <gloox/parser.h>
#include <gloox/tag.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "SplitReading.h"
#include "Codec/StanzaSplitter.h"
#include "Codec/TextTree.h"

namespace {

const std::string kHeader =
    "<stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams' id='s1'>";
const std::vector<std::string> kRaw{"history.solvar", "jabber:iq:group"};

// The one element of a text, as gloox's parser makes it.
std::unique_ptr<gloox::Tag> GlooxTree(const std::string& text) {
    struct Keep : gloox::TagHandler {
        void handleTag(gloox::Tag* tag) override { tags.emplace_back(tag->clone()); }
        std::vector<std::unique_ptr<gloox::Tag>> tags;
    } keep;
    gloox::Parser parser(&keep);
    std::string copy = text;
    if (parser.feed(copy) >= 0 || keep.tags.size() != 1)
        return nullptr;
    return std::move(keep.tags.front());
}

// Both kinds of node read the same through what the answers' readers ask.
template <class Node>
std::string Reading(const Node* node) {
    std::string out = "<" + node->name();
    for (const char* a : {"xmlns", "jid", "status", "etag", "hash"})
        out += std::string(" ") + a + "=[" + node->findAttribute(a) + "]";
    out += " text=[" + node->cdata() + "]>";
    for (const Node* child : node->children())
        out += Reading(child);
    return out + "</>";
}

// Puts gloox's reading of a kept text in place of the children it stands for.
struct Split : splitreading::SplitReader {
    using SplitReader::SplitReader;
    std::string Record(gloox::Tag* tag) override {
        const gloox::Tag* child = tag->children().empty() ? nullptr : tag->children().front();
        const std::string_view* raw = CStanzaSplitter::RawElementText(child);
        if (!raw)
            return Dump(tag);
        std::unique_ptr<gloox::Tag> whole = GlooxTree(std::string(*raw));
        fuzz::Check(whole != nullptr, "a kept text is not one element");
        fuzz::Check(whole->name() == child->name() && whole->xmlns() == child->xmlns(),
                    "a kept text is not its element's");
        if (const std::unique_ptr<CTextNode> node = CTextNode::Read(*raw))
            fuzz::Check(Reading(node.get()) == Reading(whole.get()),
                        "a kept text reads otherwise than gloox's");
        std::unique_ptr<gloox::Tag> copy(tag->clone());
        gloox::Tag* shallow = copy->children().front();
        copy->removeChild(shallow);
        delete shallow;
        copy->addChild(whole.release());
        return Dump(copy.get());
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const bool header = in.ConsumeBool();
    const bool raw = in.ConsumeBool();
    std::vector<size_t> at(in.ConsumeIntegralInRange(0, 3));
    for (size_t& cut : at)
        cut = in.ConsumeIntegral<uint16_t>();
    const std::string stream = (header ? kHeader : std::string()) + in.ConsumeRemainingBytesAsString();

    std::sort(at.begin(), at.end());
    const std::vector<std::string> pieces = splitreading::Cut(stream, at);

    Split split(raw ? kRaw : std::vector<std::string>{});
    const splitreading::Seen seen = split.Read(pieces);
    if (split.splitter.SawStrayText())
        return 0;
    fuzz::Check(splitreading::SameReading(splitreading::GlooxReads(pieces), seen, split.splitter.Holding()),
                "the reader hands on other elements or errors than gloox's parser");
    return 0;
}
