#include "Logic/MomentStanza.h"

#include <gloox/tag.h>

#include <algorithm>

#include "Codec/XmlText.h"
#include "Common/Constants.h"
#include "Logic/MomentXml.h"
#include "MomentTags.h"

using namespace moment_tags;

CMomentCommon::CMomentCommon(std::string oper, std::string itemOpt)
    : CMomentStanza(std::move(oper)), m_itemOpt(std::move(itemOpt)) {}

CMomentCommon::CMomentCommon(const gloox::Tag* tag) : CMomentStanza(OperOf(tag)) {
    const gloox::Tag* item = ItemOf(tag);
    if (!item)
        return;
    // the service puts the item's opt on the envelope
    m_itemOpt = tag->findAttribute("opt");
    for (const gloox::Tag* child : item->children())
        m_items[child->name()] = child->cdata();
}

gloox::Tag* CMomentCommon::tag() const {
    gloox::Tag* t = CMomentStanza::tag();
    gloox::Tag* item = Item(t, m_itemOpt);
    for (const auto& [name, value] : m_items)
        Child(item, name, value);
    return t;
}

std::string CMomentCommon::GetItem(const std::string& name) const {
    auto it = m_items.find(name);
    return it == m_items.end() ? std::string() : it->second;
}
