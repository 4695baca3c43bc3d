// The stanza extension router against gloox's own matching of each extension's filter.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <gloox/parser.h>
#include <gloox/tag.h>
#include <gloox/taghandler.h>

#include "Logic/xmpp/ExtensionRouter.h"

namespace {

// An extension that remembers the child element it was made from, so a test can tell which element
// led to which type. The pointer is borrowed from the stanza, which must outlive the probe; a
// prototype made for registration has none.
class Probe : public gloox::StanzaExtension {
public:
    Probe(int type, std::string filter, const gloox::Tag* child = nullptr)
        : gloox::StanzaExtension(type), m_filter(std::move(filter)), m_child(child) {}
    const std::string& filterString() const override { return m_filter; }
    gloox::StanzaExtension* newInstance(const gloox::Tag* child) const override {
        return new Probe(extensionType(), m_filter, child);
    }
    gloox::Tag* tag() const override { return nullptr; }
    gloox::StanzaExtension* clone() const override { return new Probe(extensionType(), m_filter, m_child); }
    const gloox::Tag* child() const { return m_child; }

private:
    std::string m_filter;
    const gloox::Tag* m_child;
};

struct ParsedStanza : gloox::TagHandler {
    // A copy is kept because the stanza has to outlive the parser, which is a local of
    // ParseStanza.
    void handleTag(gloox::Tag* tag) override { root.reset(tag->clone()); }
    std::unique_ptr<gloox::Tag> root;
};

std::unique_ptr<gloox::Tag> ParseStanza(const std::string& xml) {
    ParsedStanza parsed;
    gloox::Parser parser(&parsed);
    // feed() takes a string it may change, so it gets a copy. If the text holds no complete
    // stanza, nothing is handed over and the result is null.
    std::string text = xml;
    parser.feed(text);
    return std::move(parsed.root);
}

// The client's filters that name a child by name and namespace, as its extensions give them.
const std::vector<std::string> kRouted = {
    "/iq/operate[@xmlns='jabber:iq:group']|/iq/notify[@xmlns='jabber:iq:group']",
    "/iq/query[@xmlns='history.solvar']",
    "/iq/query[@xmlns='presence.solvar']",
    "/message/relnotice[@xmlns='relnotice.solvar']|/iq/relnotice[@xmlns='relnotice.solvar']",
    "/iq/error",
    "/message/body",
    "/message/operator",
    "/message/error[@xmlns='error.solvar']",
    "/message/x[@xmlns='jabber:x:data']",
    "/iq/x[@xmlns='session.solvar']",
    "/iq/x[@xmlns='contact.solvar']",
};

using Found = std::vector<std::pair<int, const gloox::Tag*>>;

// For each stanza, the pairs of type and child are collected twice: by searching with each filter
// separately, as gloox does, and by searching once with the router's joint filter and asking it
// for each child found. Both must give the same pairs.
TEST(ExtensionRouter, GivesAStanzaTheExtensionsGlooxFindsByTheFilters) {
    CExtensionRouter router;
    std::vector<std::unique_ptr<Probe>> reference;
    for (size_t i = 0; i < kRouted.size(); ++i) {
        // Types follow the position in kRouted, 500 to 510, so a mismatch names its filter: 503 is
        // the relnotice one.
        const int type = 500 + static_cast<int>(i);
        // The router owns a probe it accepted, so the reference side gets probes of its own.
        ASSERT_TRUE(router.Add(new Probe(type, kRouted[i]))) << kRouted[i];
        reference.push_back(std::make_unique<Probe>(type, kRouted[i]));
    }
    // Each stanza mixes matches with near misses: prefixed or inherited namespaces, other letter
    // case, nested children, the wrong kind of stanza. In the third, the first two queries give
    // types 501 and 502, while the one without a namespace and the one with an empty namespace
    // give nothing.
    const std::vector<std::string> stanzas = {
        "<iq type='result' id='1'><operate xmlns='jabber:iq:group'><item/></operate></iq>",
        "<iq type='set'><notify xmlns='jabber:iq:group'/><error code='5'/></iq>",
        "<iq><query xmlns='history.solvar'/><query xmlns='presence.solvar'/><query/><query xmlns=''/></iq>",
        "<message><body>hi</body><operator>a@z</operator><x xmlns='jabber:x:data' type='result'/>"
        "<error xmlns='error.solvar'/><error/></message>",
        "<message xmlns='jabber:client'><relnotice xmlns='relnotice.solvar'/><body/><body/></message>",
        "<iq><relnotice xmlns='relnotice.solvar'/><operate xmlns='jabber:iq:group'/></iq>",
        "<iq><g:operate xmlns:g='jabber:iq:group'/><g:query xmlns:g='history.solvar'/></iq>",
        "<iq xmlns='jabber:iq:group'><operate/></iq>",
        "<iq><operate xmlns='jabber:iq:group2'/><Query xmlns='history.solvar'/><query "
        "xmlns='History.solvar'/></iq>",
        "<iq><wrap><query xmlns='history.solvar'/><error/></wrap></iq>",
        "<presence><x xmlns='session.solvar'/><error/></presence>",
        "<iq><x xmlns='contact.solvar'/><x xmlns='session.solvar'/><x/></iq>",
        "<iq><body/><operator/></iq>",
        "<message><x xmlns='session.solvar'/><query xmlns='history.solvar'/></message>",
        "<iq/>",
    };
    for (const std::string& xml : stanzas) {
        SCOPED_TRACE(xml);
        std::unique_ptr<gloox::Tag> stanza = ParseStanza(xml);
        ASSERT_TRUE(stanza);
        Found byGloox, byRouter;
        for (const auto& p : reference)
            for (const gloox::Tag* child : stanza->findTagList(p->filterString()))
                byGloox.emplace_back(p->extensionType(), child);
        for (const gloox::Tag* child : stanza->findTagList(router.filterString())) {
            // The joint filter may find children that no registered filter wants, such as a known
            // name in a foreign namespace. The router answers those with null, which is no error.
            std::unique_ptr<gloox::StanzaExtension> made(router.newInstance(child));
            if (made) {
                // The cast holds because the router was given nothing but probes.
                EXPECT_EQ(static_cast<Probe*>(made.get())->child(), child);
                byRouter.emplace_back(made->extensionType(), child);
            }
        }
        // The two sides find the pairs in different orders, one filter by filter and the other
        // child by child. Sorting removes that difference but keeps duplicates, so a child found
        // twice still counts twice.
        std::sort(byGloox.begin(), byGloox.end());
        std::sort(byRouter.begin(), byRouter.end());
        EXPECT_EQ(byRouter, byGloox);
    }
}

TEST(ExtensionRouter, LeavesToGlooxTheFiltersItCannotAnswerAlike) {
    CExtensionRouter router;
    ASSERT_TRUE(router.Add(new Probe(1, "/iq/query[@xmlns='history.solvar']")));
    ASSERT_TRUE(router.Add(new Probe(2, "/message/body")));
    // Refused are filters with wildcards, deeper paths, other attributes, alternatives inside the
    // brackets, an empty namespace or an empty part, and those that overlap a registered one.
    // "/iq/query" would also match the history query of type 1, and a body with a namespace is
    // already matched by type 2, which names none.
    const std::vector<std::string> refused = {
        "",
        "/iq/error|/message/error|/presence/error|/subscription/error",
        "/message/*[@xmlns='urn:xmpp:carbons:2']",
        "//iq/query",
        "/iq/query/item",
        "/iq/x[@type='result']",
        "/iq/x[@xmlns='a' or @xmlns='b']",
        "/iq/x[@xmlns=\"a\"]",
        "/iq/x[@xmlns='']",
        "/iq/x|",
        "/iq/a[@xmlns='x']|/iq/a",  // one child named twice
        "/iq/query",                // also named by the history query
        "/message/body[@xmlns='x']",
    };
    for (size_t i = 0; i < refused.size(); ++i) {
        auto* probe = new Probe(10 + static_cast<int>(i), refused[i]);
        // Ownership follows the answer: an accepted probe belongs to the router and must not be
        // deleted here, a refused one stays with the caller.
        if (router.Add(probe))
            ADD_FAILURE() << refused[i];  // the router owns it now
        else
            delete probe;
    }
    // a prototype of a type already routed replaces it, and a removed one finds nothing
    std::unique_ptr<gloox::Tag> history = ParseStanza("<iq><query xmlns='history.solvar'/></iq>");
    std::unique_ptr<gloox::Tag> other = ParseStanza("<iq><query xmlns='other.solvar'/></iq>");
    // Type 1 comes back with another namespace. The old route has to go with the old prototype, so
    // the history query finds nothing from here on and the other one does.
    ASSERT_TRUE(router.Add(new Probe(1, "/iq/query[@xmlns='other.solvar']")));
    EXPECT_EQ(std::unique_ptr<gloox::StanzaExtension>(router.newInstance(history->children().front())),
              nullptr);
    std::unique_ptr<gloox::StanzaExtension> made(router.newInstance(other->children().front()));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->extensionType(), 1);
    EXPECT_TRUE(router.Remove(1));
    // A second removal reports that there was nothing left to remove.
    EXPECT_FALSE(router.Remove(1));
    EXPECT_EQ(std::unique_ptr<gloox::StanzaExtension>(router.newInstance(other->children().front())),
              nullptr);
    // its child may now be named by another type
    EXPECT_TRUE(router.Add(new Probe(3, "/iq/query")));
}

}  // namespace
