// A received XML stream cleaned chunk by chunk: the result does not depend on where the stream was
// cut into chunks.
#include <gtest/gtest.h>

#include "Logic/XmlText.h"

namespace {

std::string FeedInChunks(const std::string& stream, size_t chunkSize)
{
    CXmlStreamCleaner cleaner;
    std::string out;
    for (size_t at = 0; at < stream.size(); at += chunkSize)
        out += cleaner.Feed(stream.substr(at, chunkSize));
    return out + cleaner.Feed(std::string());
}

TEST(XmlStreamCleanerTest, CleansTheSameWhereverThePiecesEnd)
{
    struct Case {
        std::string stream, cleaned;
    } const cases[] = {
        {"<b>plain &amp; &#65;&#x42;</b>", "<b>plain &amp; &#65;&#x42;</b>"},
        // characters XML forbids, raw or as references, are dropped
        {"<b>a\x01" "b&#1;c&#x1F;d&#0;e&#xFFFE;f</b>", "<b>abcdef</b>"},
        {"<b>&#9;&#xA;&#55296;&#x110000;</b>", "<b>&#9;&#xA;</b>"},
        // bytes that are not UTF-8 become U+FFFD; whole characters survive every cut
        {"<b>\xff\xc3(\xe4\xb8\xad\xf0\x9f\x98\x80</b>", "<b>\xef\xbf\xbd\xef\xbf\xbd(\xe4\xb8\xad\xf0\x9f\x98\x80</b>"},
        // not a reference: left for the parser to judge
        {"<b>&#;&#x;&#12a;</b>", "<b>&#;&#x;&#12a;</b>"},
    };
    for (const Case& c : cases) {
        for (size_t chunk : {c.stream.size(), size_t(1), size_t(2), size_t(3), size_t(5)}) {
            SCOPED_TRACE(c.stream + " in chunks of " + std::to_string(chunk));
            EXPECT_EQ(FeedInChunks(c.stream, chunk), c.cleaned);
        }
    }
}

TEST(XmlStreamCleanerTest, HoldsBackOnlyAnUnfinishedTail)
{
    CXmlStreamCleaner cleaner;
    EXPECT_EQ(cleaner.Feed("<b>x\xe4\xb8"), "<b>x");
    EXPECT_EQ(cleaner.Feed("\xad&#x1"), "\xe4\xb8\xad");
    EXPECT_EQ(cleaner.Feed("F;y&"), "y");
    EXPECT_EQ(cleaner.Feed("amp;</b>"), "&amp;</b>");
    // a lone '&' is not held for ever
    EXPECT_EQ(cleaner.Feed("&"), "");
    EXPECT_EQ(cleaner.Feed("0123456789ab"), "&0123456789ab");
    cleaner.Feed("\xe4");
    cleaner.Reset();
    EXPECT_EQ(cleaner.Feed("<c/>"), "<c/>");
}

}  // namespace
