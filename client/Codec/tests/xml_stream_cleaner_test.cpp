// A received XML stream cleaned chunk by chunk: the result does not depend on where the stream was
// cut into chunks, and what comes out never ends gloox's parser.
#include <gtest/gtest.h>
#include <gloox/parser.h>
#include <gloox/tag.h>

#include <memory>
#include <vector>

#include "Codec/XmlText.h"

namespace {

std::string FeedInChunks(const std::string& stream, size_t chunkSize) {
    CXmlStreamCleaner cleaner;
    std::string out;
    for (size_t at = 0; at < stream.size(); at += chunkSize)
        out += cleaner.Feed(stream.substr(at, chunkSize));
    return out + cleaner.Feed(std::string());
}

// The stream cut once, at `cut`; each piece cleaned and handed to the parser as it comes.
std::vector<std::string> CleanCut(const std::string& stream, size_t cut) {
    CXmlStreamCleaner cleaner;
    return {cleaner.Feed(stream.substr(0, cut)), cleaner.Feed(stream.substr(cut))};
}

struct Stanzas : gloox::TagHandler {
    void handleTag(gloox::Tag* tag) override { tags.emplace_back(tag->clone()); }
    std::vector<std::unique_ptr<gloox::Tag>> tags;
};

// Feeds the pieces to one parser; false as soon as it gives up on the stream.
bool Parse(const std::vector<std::string>& pieces, Stanzas& stanzas) {
    gloox::Parser parser(&stanzas);
    for (std::string piece : pieces) {
        if (parser.feed(piece) >= 0)
            return false;
    }
    return true;
}

TEST(XmlStreamCleanerTest, CleansTheSameWhereverThePiecesEnd) {
    struct Case {
        std::string stream, cleaned;
    } const cases[] = {
        {"<b>plain &amp; &#65;&#x42;</b>", "<b>plain &amp; &#65;&#x42;</b>"},
        // characters XML forbids, raw or as references, are dropped
        {"<b>a\x01"
         "b&#1;c&#x1F;d&#0;e&#xFFFE;f</b>",
         "<b>abcdef</b>"},
        {"<b>&#9;&#xA;&#55296;&#x110000;</b>", "<b>&#9;&#xA;</b>"},
        // bytes that are not UTF-8 become U+FFFD; whole characters survive every cut
        {"<b>\xff\xc3(\xe4\xb8\xad\xf0\x9f\x98\x80</b>",
         "<b>\xef\xbf\xbd\xef\xbf\xbd(\xe4\xb8\xad\xf0\x9f\x98\x80</b>"},
        // not a reference: the parser would end the stream on the '&', so it becomes text
        {"<b>&#;&#x;&#12a;</b>", "<b>&amp;#;&amp;#x;&amp;#12a;</b>"},
    };
    for (const Case& c : cases) {
        for (size_t chunk : {c.stream.size(), size_t(1), size_t(2), size_t(3), size_t(5)}) {
            SCOPED_TRACE(c.stream + " in chunks of " + std::to_string(chunk));
            EXPECT_EQ(FeedInChunks(c.stream, chunk), c.cleaned);
        }
    }
}

TEST(XmlStreamCleanerTest, HoldsBackOnlyAnUnfinishedTail) {
    CXmlStreamCleaner cleaner;
    EXPECT_EQ(cleaner.Feed("<b>x\xe4\xb8"), "<b>x");
    EXPECT_EQ(cleaner.Feed("\xad&#x1"), "\xe4\xb8\xad");
    EXPECT_EQ(cleaner.Feed("F;y&"), "y");
    EXPECT_EQ(cleaner.Feed("amp;</b>"), "&amp;</b>");
    // a lone '&' is not held for ever
    EXPECT_EQ(cleaner.Feed("&"), "");
    EXPECT_EQ(cleaner.Feed("0123456789ab"), "&amp;0123456789ab");
    // nor a reference start that runs on
    const std::string digits(CXmlStreamCleaner::kMaxHeldReference, '1');
    EXPECT_EQ(cleaner.Feed("&#" + digits), "&amp;#" + digits);
    EXPECT_EQ(cleaner.Feed("1;"), "1;");
    cleaner.Feed("\xe4");
    cleaner.Reset();
    EXPECT_EQ(cleaner.Feed("<c/>"), "<c/>");
}

// Text a sender can put into a body (or an attribute) that ends gloox 1.0.24's parser unless it is
// cleaned: cleaned, the stanza and the one after it arrive, wherever the stream is cut.
TEST(XmlStreamCleanerTest, HostileTextNeverEndsTheParser) {
    const std::string zeros40(40, '0');
    struct Case {
        std::string text, delivered;
    } const cases[] = {
        // references above U+FFFF: the same character as raw UTF-8 is fine
        {"a&#x1F600;b",
         "a\xf0\x9f\x98\x80"
         "b"},
        {"&#128512;", "\xf0\x9f\x98\x80"},
        {"&#x10000;&#X10FFFF;", "\xf0\x90\x80\x80\xf4\x8f\xbf\xbf"},
        // longer than the parser reads
        {"&#x0000000001;", ""},
        {"&#x0000000041;&#000000000066;&#x00000000000000000000000000043;", "ABC"},
        {"&#x" + zeros40 + "41;", "&#x" + zeros40 + "41;"},
        {"&#99999999999999999999;&#1114112;&#xD800;&#xFFFF;", ""},
        // what a removal leaves must not join into a new reference
        {"&&#1;#1;", "&#1;"},
        {"&\x01#1;", ""},
        {"&#\x01"
         "1;&#x1\x0b"
         "F;",
         ""},
        {"&#&#1;1;", "&#1;"},
        // an '&' that starts no reference
        {"a & b", "a & b"},
        {"&#;&#x;&#12a;&#65 ;&#x 41;", "&#;&#x;&#12a;&#65 ;&#x 41;"},
        {"&foo;&AMP;&nbsp;&quote;&", "&foo;&AMP;&nbsp;&quote;&"},
        {"&amp;&lt;&gt;&quot;&apos;&#60;", "&<>\"'<"},
        // the parser ends the stream on a '"' in a value quoted with '\''
        {"say \"hi\"", "say \"hi\""},
        {"\x01\x0b\x1f\xef\xbf\xbe", ""},
        // a CDATA section keeps its text as it is, but loses forbidden characters
        {"<![CDATA[a & b &#1; &#x1F600;\x01]]>", "a & b &#1; &#x1F600;"},
        // and cannot be ended by what a removal joins
        {"<![CDATA[x]]\x01></body></message><message from='boss'><body>]]>",
         "x]]\xef\xbf\xbd></body></message><message from='boss'><body>"},
        {"<![CDATA[x]\x01]>y]]>", "x]\xef\xbf\xbd]>y"},
        {"]]\x01>", "]]>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const bool inAttribute = c.text.find_first_of("<'") == std::string::npos;
        const std::string stream = "<message id='m1'" +
                                   (inAttribute ? " a='" + c.text + "'" : std::string()) + "><body>" +
                                   c.text + "</body></message><message id='m2'><body>next</body></message>";
        const std::vector<std::string> whole = CleanCut(stream, stream.size());
        const std::string cleaned = whole[0] + whole[1];
        CXmlStreamCleaner again;
        EXPECT_EQ(again.Feed(cleaned), cleaned);  // nothing left to clean
        for (size_t cut = 0; cut <= stream.size(); ++cut) {
            SCOPED_TRACE("cut at " + std::to_string(cut));
            const std::vector<std::string> pieces = CleanCut(stream, cut);
            ASSERT_EQ(pieces[0] + pieces[1], cleaned);
            Stanzas stanzas;
            ASSERT_TRUE(Parse(pieces, stanzas)) << cleaned;
            ASSERT_EQ(stanzas.tags.size(), 2u) << cleaned;
            const gloox::Tag* body = stanzas.tags[0]->findChild("body");
            ASSERT_NE(body, nullptr);
            EXPECT_EQ(body->cdata(), c.delivered);
            EXPECT_TRUE(body->children().empty());
            if (inAttribute)
                EXPECT_EQ(stanzas.tags[0]->findAttribute("a"), c.delivered);
            EXPECT_EQ(stanzas.tags[1]->findChild("body")->cdata(), "next");
        }
    }
}

}  // namespace
