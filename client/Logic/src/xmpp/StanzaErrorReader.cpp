#include "Logic/xmpp/StanzaExtensions.h"

#include <algorithm>
#include <vector>

#include <gloox/tag.h>

namespace {

// Whether gloox's Error takes a child of this name for an application-specific one: it asks gloox
// itself, so the names of the conditions stay gloox's.
bool IsAppErrorChild(const gloox::Tag& child) {
    if (child.name() == "text")
        return false;
    gloox::Tag probe("error");
    new gloox::Tag(&probe, child.name());
    const gloox::Error read(&probe);
    return read.appError() != nullptr;
}

}  // namespace

gloox::StanzaExtension* CStanzaErrorReader::newInstance(const gloox::Tag* tag) const {
    if (!tag)
        return new gloox::Error(tag);
    std::vector<const gloox::Tag*> appErrors;
    for (const gloox::Tag* child : tag->children())
        if (IsAppErrorChild(*child))
            appErrors.push_back(child);
    if (appErrors.size() < 2)
        return new gloox::Error(tag);
    gloox::Tag copy(tag->name());
    for (const gloox::Tag::Attribute* attribute : tag->attributes())
        copy.addAttribute(attribute->name(), attribute->value());
    for (const gloox::Tag* child : tag->children())
        if (child == appErrors.back() ||
            std::find(appErrors.begin(), appErrors.end(), child) == appErrors.end())
            copy.addChildCopy(child);
    return new gloox::Error(&copy);
}
