// The light tree of an element reads as the tag gloox's parser makes of it: the same names,
// attributes, own text and element children.
#include <gtest/gtest.h>

#include <gloox/tag.h>

#include <memory>
#include <string>
#include <vector>

#include "MadeTexts.h"
#include "Codec/PlainXml.h"
#include "Codec/TextTree.h"

namespace {

// What a reader of either kind of node can ask.
template <class Node>
std::string Reading(const Node* node, const std::vector<std::string>& attributes) {
    std::string out = "<" + node->name();
    // An attribute the element lacks still gets its brackets, so both kinds of node must also
    // agree on what they return for a missing name.
    for (const std::string& a : attributes)
        out += " " + a + "=[" + node->findAttribute(a) + "]";
    out += " text=[" + node->cdata() + "]>";
    for (const Node* child : node->children()) {
        out += Reading(child, attributes);
        // findChild must return the first child of that name, compared by address. In
        // `<a><b/><b>t</b></a>` the second b gets the mark, because the lookup returns the first.
        if (node->findChild(child->name()) != child)
            out += "(not first)";
    }
    return out + "</>";
}

// Reading asks every element for these names, so an attribute is compared only if its name is
// listed here.
const std::vector<std::string> kAttributes{"status", "etag", "hash", "p", "xmlns", "a", "jid"};

// Both readers must accept each text, as ReadsAsGlooxsTags asserts. The made texts start from
// these too. They cover text on both sides of a child, repeated names, a space between elements
// and bytes that are not UTF-8.
const std::vector<std::string> kTexts{
    "<operate xmlns='jabber:iq:group' app='org' status='200'><item status='200' etag='v9' hash='h'><table "
    "p='1'><h>a,b,c</h><r>1,教研组,&amp;#44</r><r/><r>x<b/>y</r></table></item><item "
    "status='204'/></operate>",
    "<query xmlns='history.solvar'><item jid='u1@z'>a &lt;b&gt;</item> <item jid='u2@z'>\xff</item></query>",
    "<a status='\xff' etag=\"q\"><b/><b>t</b><c>u<d>v</d>w</c></a>",
};

TEST(TextTreeTest, ReadsAsGlooxsTags) {
    for (const std::string& text : kTexts) {
        const std::unique_ptr<gloox::Tag> tag = CPlainXml::Tree(text);
        const std::unique_ptr<CTextNode> node = CTextNode::Read(text);
        ASSERT_TRUE(tag && node) << text;
        EXPECT_EQ(Reading(node.get(), kAttributes), Reading(tag.get(), kAttributes)) << text;
    }
    // A comment or a numeric reference makes Read return null, even in well-formed XML.
    EXPECT_FALSE(CTextNode::Read("<a><!-- x --></a>"));
    EXPECT_FALSE(CTextNode::Read("<a>&#65;</a>"));
}

TEST(TextTreeTest, MadeTextsReadAsGlooxsTags) {
    const std::vector<std::string> pieces{"<",   ">",    "/>",   "</",       "'",    "=",
                                          " ",   "&",    "&lt;", "&amp;",    "\x01", "\xff",
                                          "<r>", "</r>", "<b/>", "status='", "a",    "é"};
    CMadeTexts made(kTexts, pieces, 20261217);
    int read = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::string text = made.Next();
        const std::unique_ptr<gloox::Tag> tag = CPlainXml::Tree(text);
        const std::unique_ptr<CTextNode> node = CTextNode::Read(text);
        // Both must accept or both refuse, so the null check on tag below covers node too.
        ASSERT_EQ(!tag, !node) << text;
        if (!tag)
            continue;
        ++read;
        ASSERT_EQ(Reading(node.get(), kAttributes), Reading(tag.get(), kAttributes)) << text;
    }
    // Refused texts compare no trees, so this keeps the test from passing on refusals alone.
    EXPECT_GT(read, 1000);
}

}  // namespace
