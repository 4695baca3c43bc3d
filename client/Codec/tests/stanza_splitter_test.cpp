// The stream reader hands on what gloox's parser alone would: the same elements in the same order,
// and an error where gloox finds one, however the stream is cut.
#include <gtest/gtest.h>

#include <gloox/tag.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "MadeTexts.h"
#include "SplitReading.h"
#include "Codec/StanzaSplitter.h"

namespace {

const std::string kHeader =
    "<?xml version='1.0' encoding='UTF-8'?><stream:stream xmlns='jabber:client' "
    "xmlns:stream='http://etherx.jabber.org/streams' id='s1' from='z' version='1.0'>";

using splitreading::Cut;
using splitreading::GlooxReads;
using splitreading::Seen;

// The stream cut at a few random places.
std::vector<std::string> CutAtRandom(const std::string& stream, int cuts, std::mt19937& random) {
    std::vector<size_t> at;
    for (; cuts > 0; --cuts)
        at.push_back(std::uniform_int_distribution<size_t>(0, stream.size())(random));
    std::sort(at.begin(), at.end());
    return Cut(stream, at);
}

// Keeps the kept texts of the answers it built.
struct Split : splitreading::SplitReader {
    using SplitReader::SplitReader;
    std::string Record(gloox::Tag* tag) override {
        if (!tag->children().empty())
            if (const std::string_view* raw = CStanzaSplitter::RawElementText(tag->children().front()))
                rawTexts.emplace_back(*raw);
        return Dump(tag);
    }
    std::vector<std::string> rawTexts;
};

// An error gloox finds inside an element the splitter still holds comes when the element is whole.
void ExpectSame(const Seen& a, const Seen& b, const std::string& stream, bool holding) {
    if (!(a.error && !b.error && holding)) {
        ASSERT_EQ(a.error, b.error) << stream;
    }
    ASSERT_EQ(a.elements, b.elements) << stream;
}

const std::vector<std::string> kStreams{
    kHeader +
        "<stream:features><mechanisms xmlns='urn:ietf:params:xml:ns:xmpp-sasl'><mechanism>PLAIN</mechanism>"
        "</mechanisms></stream:features><success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>" +
        kHeader +
        "<iq type='result' id='b1'><bind "
        "xmlns='urn:ietf:params:xml:ns:xmpp-bind'><jid>me@z/pc</jid></bind></iq>",
    kHeader +
        "<message type='chat' id='m1' from='u1@z/pc' to='me@z'><body>a &amp; b &lt;c&gt;</body></message>"
        "<presence from='u2@z/pc'><show>away</show></presence><iq type='get' id='p'/>",
    kHeader +
        "<stream:features/><iq type='result' id='h1' from='history.z'><query xmlns='history.solvar' "
        "orgid='-1'><item "
        "jid='u1@z'>&lt;message id='x'&gt;&lt;body&gt;hi&lt;/body&gt;&lt;/message&gt;</item><item "
        "jid='u2@z'/></query></iq><message id='n'><body>next</body></message>",
    kHeader +
        " <message id='a'><body>after a space</body></message>\n<message id='b'/> <message "
        "id='c'>x</message>",
    kHeader + "<message id='a'><!-- note --><body>x</body></message><message id='b'/>",
    kHeader + "<message id='a'><body><![CDATA[<x>]]></body></message><message id='b'/>",
    kHeader + "<message id='a' b=\"q'q\" c='&#65;'><body>&#x42;</body></message><message id='b'/>",
    kHeader + "<message id='a'><body>x</body></message></stream:stream>",
    kHeader + "<a><b></a></b><c/>",
    "<stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams'><iq id='1'/><iq "
    "id='3'/><stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams'><iq "
    "id='2'/><iq id='4'/>",
    // gloox drops spaces after a header and keeps all but one after an element, for the next element
    kHeader +
        "<a/><b/>\t\t\t<message id='m'><body>x</body></message>  <c/>   <message "
        "id='n'><x/></message><d/>",
    kHeader + "\t\t<a/>\t\t<message id='m'><body>x</body></message>" + kHeader +
        "   <message id='n'><x/></message>",
    // gloox ends a value in single quotes at a double quote too
    kHeader + "<x/><y/><d e=\"y'\"/><a b='x\"/>",
    "<stream:stream xmlns:stream='http://etherx.jabber.org/streams' a='x\">",
    // inside an element with the stream prefix gloox hands the element on at a tag named "stream"
    kHeader + "<x/><y/><stream:features><b:stream>",
    // the service's handshake in place of a header
    "<token-challenge><s-pkey>K</s-pkey><t-type>1</t-type></token-challenge><t-auth-result "
    "type='result'><sequence-id>S</sequence-id></t-auth-result><iq type='result' id='h1'><query "
    "xmlns='history.solvar'><item jid='u1@z'>&lt;message/&gt;</item></query></iq>  <message "
    "id='m'><body>x</body></message><presence/>",
};

TEST(StanzaSplitterTest, ElementsAndErrorsAreGlooxsWhereverTheStreamIsCut) {
    std::mt19937 random(20261217);
    for (const std::string& stream : kStreams) {
        for (int round = 0; round < 40; ++round) {
            const std::vector<std::string> pieces = CutAtRandom(stream, round % 4, random);
            Split split;
            const Seen seen = split.Read(pieces);
            ExpectSame(GlooxReads(pieces), seen, stream, split.splitter.Holding());
        }
        // a byte at a time
        std::vector<size_t> every;
        for (size_t i = 1; i < stream.size(); ++i)
            every.push_back(i);
        Split split;
        const Seen seen = split.Read(Cut(stream, every));
        ExpectSame(GlooxReads(Cut(stream, every)), seen, stream, split.splitter.Holding());
    }
}

TEST(StanzaSplitterTest, PlainElementsAreBuiltAndTheRestGoesToGloox) {
    struct Case {
        std::string stream;
        size_t built;  // elements the splitter built
        bool off;      // the rest of the stream went to gloox
    };
    const std::vector<Case> cases{
        {kStreams[1], 2, false},  // the first element after the header is gloox's
        // after a space gloox may keep the space: the next element is gloox's
        {kStreams[3], 0, false},
        {kStreams[4], 0, true},
        {kStreams[6], 1, false},  // references: gloox reads that element, the next is built
        {kStreams[7], 0, true},
        {kStreams[8], 0, true},
        // a new header: gloox reads it and the element after it, then elements are built again
        {kStreams[9], 2, false},
        {kStreams[10], 2, false},
        {kStreams[11], 0, false},
        {kStreams[12], 1, true},
        {kStreams[13], 0, true},
        {kStreams[14], 1, true},
        {"<stream:stream><!DOCTYPE x><iq/>", 0, true},
        {"<other/><iq/>", 1, false},  // no header: the first element is gloox's
        {kStreams[15], 3, false},
    };
    for (const Case& c : cases) {
        Split split;
        split.Read({c.stream});
        EXPECT_EQ(split.built, c.built) << c.stream;
        EXPECT_EQ(split.splitter.Off(), c.off) << c.stream;
    }
}

TEST(StanzaSplitterTest, AnAnswerInAKeptNamespaceComesWithItsText) {
    const std::string answer =
        "<query xmlns='history.solvar' orgid='-1'><item jid='u1@z'>a &amp;lt;b</item><item "
        "jid='u2@z'/></query>";
    Split split({"history.solvar"});
    split.Read({kHeader + "<stream:features/><iq type='result' id='h1' from='history.z'>" + answer + "</iq>",
                "<iq type='result' id='h2'><query xmlns='other'><item/></query></iq>"});
    ASSERT_EQ(split.recorder.seen.elements.size(), 4u);  // the stream's header and features, the answers
    // the answer's child without its children; the other answer whole
    const std::string shallow =
        "<iq type='result' id='h1' from='history.z'><query xmlns='history.solvar' orgid='-1'/></iq>";
    const std::string& first = split.recorder.seen.elements[2];
    EXPECT_EQ(first.substr(first.size() - std::min(first.size(), shallow.size())), shallow);
    EXPECT_NE(split.recorder.seen.elements[3].find("<item/>"), std::string::npos);
    EXPECT_EQ(split.rawTexts, std::vector<std::string>{answer});

    // text beside the child, or a child in another form: built whole, or read by gloox
    for (const std::string other : {"<iq id='1'> <query xmlns='history.solvar'/></iq>",
                                    "<iq id='1'><query xmlns='history.solvar'/><x/></iq>",
                                    "<iq id='1'><query xmlns='history.solvar'>&#65;</query></iq>"}) {
        Split whole({"history.solvar"});
        const std::string stream = kHeader + "<stream:features/>" + other;
        whole.Read({stream});
        EXPECT_TRUE(whole.rawTexts.empty()) << other;
        EXPECT_EQ(whole.recorder.seen.elements, GlooxReads({stream}).elements) << other;
    }
    EXPECT_EQ(CStanzaSplitter::RawElementText(nullptr), nullptr);
}

// Streams made from the ones above by cutting, repeating and putting in pieces of XML, read in
// pieces: the splitter changes nothing gloox hands on. A stream with text between its elements is
// not XML; gloox's reading of that text depends on the elements before it.
TEST(StanzaSplitterTest, MadeStreamsReadAsGlooxReadsThem) {
    const std::vector<std::string> pieces{
        "<",          ">",     "/>",       "</",  "'",   "\"",   "=",       " ",  "&",
        "&lt;",       "&amp;", "\t",       "\n",  "x",   "é",    "<?",      "<!", "-->",
        "<iq/>",      "</iq>", ":",        "]]>", "<a>", "</a>", "xmlns='", "&#", "<stream:stream>",
        "<b x='1'/>", "\x01",  "<message>"};
    std::mt19937 random(1217);
    CMadeTexts made(kStreams, pieces, 20261217);
    int built = 0, stray = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::string stream = made.Next();
        const std::vector<std::string> parts = CutAtRandom(stream, i % 3, random);
        Split split;
        const Seen seen = split.Read(parts);
        if (split.splitter.SawStrayText()) {
            ++stray;
            continue;
        }
        built += split.built;
        ExpectSame(GlooxReads(parts), seen, stream, split.splitter.Holding());
    }
    EXPECT_GT(built, 1500);
    EXPECT_LT(stray, 5000);
}

}  // namespace
