/*
 * Builds the "readmsg" request, which carries nothing but an empty item.
 */
#include "Logic/MomentStanza.h"

#include <gloox/tag.h>

#include <algorithm>

#include "Codec/XmlText.h"
#include "Common/Constants.h"
#include "Logic/MomentXml.h"
#include "MomentTags.h"

using namespace moment_tags;

CMomentsSetMessageReadExt::CMomentsSetMessageReadExt() : CMomentStanza("readmsg") {}

gloox::Tag* CMomentsSetMessageReadExt::tag() const {
    gloox::Tag* t = CMomentStanza::tag();
    // Owned by t, the parent it attaches to.
    new gloox::Tag(t, "item");
    return t;
}
