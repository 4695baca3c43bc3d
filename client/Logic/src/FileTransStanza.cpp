/*
 * Carries the stream host exchange of a file transfer as a gloox extension: an incoming query is
 * unpacked into a list of hosts, one per child, and tag() writes an empty query with the same
 * namespace that filterString matches.
 */
#include "Logic/FileTransStanza.h"

#include <cctype>
#include <cstdlib>

#include <gloox/tag.h>

namespace {
const char kNamespace[] = "proxy.file.solvar";

// Anything that does not begin with a digit counts as 0, so "" and "-5" both give 0, while "1080x"
// gives 1080.
int LeadingNumber(const std::string& text) {
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0])))
        return 0;
    return std::atoi(text.c_str());
}
}  // namespace

CFileTransStanza::CFileTransStanza() : gloox::StanzaExtension(kType) {}

CFileTransStanza::CFileTransStanza(const gloox::Tag* tag)
    : gloox::StanzaExtension(kType), m_hosts(std::make_shared<std::list<stStreamHost>>()) {
    if (!tag)
        return;
    for (const gloox::Tag* child : tag->children())
        m_hosts->push_back({child->findAttribute("jid"), child->findAttribute("host"),
                            LeadingNumber(child->findAttribute("port"))});
}

const std::string& CFileTransStanza::filterString() const {
    static const std::string filter = std::string("/iq/query[@xmlns='") + kNamespace + "']";
    return filter;
}

gloox::Tag* CFileTransStanza::tag() const {
    auto* query = new gloox::Tag("query");
    query->setXmlns(kNamespace);
    return query;
}
