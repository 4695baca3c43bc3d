/*
 * Reads a message's body attributes and operator JID as gloox stanza extensions. gloox uses the
 * filter strings to find the matching elements and passes them to the constructors; a null tag
 * leaves the defaults.
 */
#include "Bodies/MessageExtensions.h"

#include <cstdlib>

#include <gloox/tag.h>

namespace {

// Empty or non-numeric text gives 0, and so does a missing attribute.
int ToInt(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

}  // namespace

CBodyAttrs::CBodyAttrs(const gloox::Tag* tag) : gloox::StanzaExtension(kExtBodyAttrs) {
    if (!tag)
        return;
    contentType = ToInt(tag->findAttribute("type"));
    hasAt = tag->findAttribute("hasAt") == "true";
    notify = ToInt(tag->findAttribute("notify"));
}

const std::string& CBodyAttrs::filterString() const {
    static const std::string filter = "/message/body";
    return filter;
}

COperator::COperator(const gloox::Tag* tag) : gloox::StanzaExtension(kExtOperator) {
    if (tag)
        jid = tag->cdata();
}

const std::string& COperator::filterString() const {
    static const std::string filter = "/message/operator";
    return filter;
}
