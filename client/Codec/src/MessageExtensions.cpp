/*
 * Holds the gloox extensions that carry a message's body attributes and its operator's text; gloox
 * uses the filter paths to find the elements to build them from.
 */
#include "Codec/MessageExtensions.h"

#include <gloox/tag.h>

#include "Codec/XmlText.h"

CBodyAttrs::CBodyAttrs(const gloox::Tag* tag) : gloox::StanzaExtension(kExtBodyAttrs) {
    if (!tag)
        return;
    contentType = static_cast<ContentType>(XmlInt(tag->findAttribute("type")));
    hasAt = tag->findAttribute("hasAt") == "true";
    notify = XmlInt(tag->findAttribute("notify"));
}

const std::string& CBodyAttrs::filterString() const {
    static const std::string filter = "/message/body";
    return filter;
}

// The jid is the element's text as it stands, neither checked nor normalised here.
COperator::COperator(const gloox::Tag* tag) : gloox::StanzaExtension(kExtOperator) {
    if (tag)
        jid = tag->cdata();
}

const std::string& COperator::filterString() const {
    static const std::string filter = "/message/operator";
    return filter;
}
