// The element the plain reader builds of a text is the element gloox's parser makes of it: the same
// names, namespaces, attributes in order, and children and text in order.
#include <gtest/gtest.h>

#include <gloox/parser.h>
#include <gloox/tag.h>

#include <memory>
#include <string>
#include <vector>

#include "MadeTexts.h"
#include "TagDump.h"
#include "Codec/PlainXml.h"

namespace {

// What gloox's parser hands to a body: each top-level element.
struct Elements : gloox::TagHandler {
    void handleTag(gloox::Tag* tag) override { dumps.push_back(Dump(tag)); }
    std::vector<std::string> dumps;
};

std::vector<std::string> ByGloox(const std::string& text) {
    Elements elements;
    gloox::Parser parser(&elements);
    std::string copy = text;
    parser.feed(copy);
    return elements.dumps;
}

const std::vector<std::string> kBodies{
    "<sections><s type='0'>hello &amp; world &lt;3</s><s type='2'>u1@z</s><s type='1'>[smile]</s></sections>",
    "<sections><s type=\"0\">a\tb\r\nc</s>\n  <s type=\"3\" w=\"10\" h=\"20\">pic.png</s></sections>",
    "<file><name>a b.txt</name><size>12</size><url>http://x/y?a=1&amp;b=2</url><md5/></file>",
    "<x xmlns='veltis:apply'><notify><item action-code='1' from='u1@z'>joined</item></notify></x>",
    "<sms><c color='#50d2b4'>[短信]</c>验证码 &lt;&lt;1234&gt;</sms>",
    "<a xmlns='one'><b><c xmlns='two'>x</c>y<d/>z</b> </a>",
    "<e/>",
    "<e a='' b=\"x\" c='&quot;&apos;'>  </e>",
};

TEST(PlainXmlTest, BuildsTheElementGlooxMakes) {
    for (const std::string& text : kBodies) {
        const std::unique_ptr<gloox::Tag> tree = CPlainXml::Tree(text);
        ASSERT_TRUE(tree) << text;
        EXPECT_EQ(std::vector<std::string>{Dump(tree.get())}, ByGloox(text)) << text;
    }
    for (const std::string text :
         {"", " <e/>", "<e/><e/>", "<e><!-- c --></e>", "<e>&#65;</e>", "<e:f/>", "<e a=1/>"})
        EXPECT_FALSE(CPlainXml::Tree(text)) << text;
}

// The five named entities, in texts and values, long runs of text between them, and near misses,
// which the plain reader leaves to gloox.
TEST(PlainXmlTest, NamedEntitiesReadAsGlooxReadsThemAndNearMissesAreLeftToIt) {
    const std::string run(100, 'x');
    for (const std::string& text : std::vector<std::string>{
             "<e a='&quot;&apos;&amp;&lt;&gt;'>&quot;&apos;&amp;&lt;&gt;</e>",
             "<e>" + run + "&amp;" + run + "&lt;" + run + "</e>", "<e>&amp;&amp;&apos;&apos;" + run + "</e>",
             "<e>" + run + "<f>" + run + "&gt;</f>" + run + "</e>"}) {
        const std::unique_ptr<gloox::Tag> tree = CPlainXml::Tree(text);
        ASSERT_TRUE(tree) << text;
        EXPECT_EQ(std::vector<std::string>{Dump(tree.get())}, ByGloox(text)) << text;
    }
    for (const std::string& text :
         std::vector<std::string>{"<e>&quo;</e>", "<e>&apos</e>", "<e>&am;</e>", "<e>&gt</e>", "<e>&Lt;</e>",
                                  "<e>&ap;</e>", "<e>&</e>", "<e>" + run + "&</e>", "<e>" + run + "&amp</e>",
                                  "<e a='&aps;'/>", "<e a='&'/>", "<e>&amp;" + run + "&;</e>"})
        EXPECT_FALSE(CPlainXml::Tree(text)) << text;
}

// The events of a text, each text decoded while it is read (decodeInto) or after.
std::string DecodedWhileRead(const std::string& text) {
    CPlainXml x(text);
    std::string events, decoded;
    x.decodeInto = &decoded;
    for (CPlainXml::Event e; (e = x.Next()) != CPlainXml::kDone && e != CPlainXml::kRefused;) {
        events += std::to_string(e) + (e == CPlainXml::kText ? "[" + decoded + "]" : "");
        decoded.clear();
    }
    return events + (x.Next() == CPlainXml::kDone ? "done" : "refused");
}

std::string DecodedAfter(const std::string& text) {
    CPlainXml x(text);
    std::string events;
    for (CPlainXml::Event e; (e = x.Next()) != CPlainXml::kDone && e != CPlainXml::kRefused;)
        events += std::to_string(e) + (e == CPlainXml::kText ? "[" + CPlainXml::Decoded(x.text) + "]" : "");
    return events + (x.Next() == CPlainXml::kDone ? "done" : "refused");
}

// Each entity and near miss at every place of texts about the length of the blocks the reader
// looks at (sixteen bytes), alone, next to another, and at a text's end: read as gloox reads them,
// or left to it, and decoded alike while read and after.
TEST(PlainXmlTest, EntitiesAtEveryPlaceOfATextReadAsGlooxReadsThem) {
    const struct {
        std::string entity;
        bool plain;  // the plain reader takes it
    } kCases[] = {{"&lt;", true},     {"&gt;", true},     {"&amp;", true}, {"&apos;", true}, {"&quot;", true},
                  {"&lt;&gt;", true}, {"&amp;lt;", true}, {"é&lt;", true}, {"&l;", false},   {"&lt", false},
                  {"&am;", false},    {"&apo;", false},   {"&quo", false}, {"&", false},     {"&&lt;", false},
                  {"&LT;", false},    {"&gt ;", false},   {"&amp", false}, {"&ap;", false},  {"&q;", false}};
    for (const auto& [entity, plain] : kCases)
        for (size_t length = 0; length <= 40; ++length)
            for (size_t at = 0; at <= length; ++at) {
                std::string run(length, 'x');
                for (size_t i = 0; i < length; i += 7)
                    run[i] = '&' - 1;  // a byte next to the one looked for
                run.insert(at, entity);
                for (const std::string& text :
                     {"<e>" + run + "</e>", "<e a='" + run + "'/>", "<e><f>" + run + "</f>" + run + "</e>"}) {
                    const std::unique_ptr<gloox::Tag> tree = CPlainXml::Tree(text);
                    ASSERT_EQ(tree != nullptr, plain) << text;
                    if (tree)
                        ASSERT_EQ(std::vector<std::string>{Dump(tree.get())}, ByGloox(text)) << text;
                    ASSERT_EQ(DecodedWhileRead(text), DecodedAfter(text)) << text;
                }
            }
}

// Texts made from the bodies by cutting, repeating and putting in pieces of XML: wherever the plain
// reader builds an element, it is gloox's.
TEST(PlainXmlTest, MadeTextsBuildWhatGlooxMakes) {
    const std::vector<std::string> pieces{
        "<",  ">",  "/>", "</", "'",       "\"",           "=",   " ",    "&",    "&lt;", "&amp;", "\t",
        "\n", "\r", "x",  "é",  "xmlns='", "xmlns=\"a\" ", "<s>", "</s>", "<b/>", ":",    "]]>",   "type='"};
    int built = 0;
    CMadeTexts made(kBodies, pieces, 1217);
    for (int i = 0; i < 50000; ++i) {
        const std::string text = made.Next();
        const std::unique_ptr<gloox::Tag> tree = CPlainXml::Tree(text);
        if (!tree)
            continue;
        ++built;
        ASSERT_EQ(std::vector<std::string>{Dump(tree.get())}, ByGloox(text)) << text;
    }
    EXPECT_GT(built, 2500);
}

}  // namespace
