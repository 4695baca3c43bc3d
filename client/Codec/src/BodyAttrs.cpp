/*
 * Reads the type, hasAt and notify attributes of a message's body element into a gloox extension;
 * without a tag the fields keep their defaults.
 */
#include <gloox/tag.h>

#include "Codec/MessageExtensions.h"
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
