#include "tallyra/logic/AccountOrder.h"

#include "tallyra/services/AccountNames.h"
#include "tallyra/logic/AccountText.h"

namespace Tallyra {

CAccountOrder::CAccountOrder(const std::string& act, const std::string& para)
    : CAccountBase(kOrderXmlns, act, para) {}

CAccountOrder::CAccountOrder(const gloox::Tag* tag)
    : CAccountBase(kOrderXmlns, tag->findAttribute("action"), tag->findAttribute("para")) {
    const gloox::Tag* item = tag->findChild("item");
    if (!item)
        return;
    for (const gloox::Tag::Attribute* a : item->attributes())
        itemAttrs[a->name()] = a->value();
    for (const gloox::Tag* child : item->children())
        itemChildren.emplace_back(child->clone());
}

CAccountOrder::CAccountOrder(const CAccountOrder& other)
    : CAccountBase(other), CommonData(), itemAttrs(other.itemAttrs) {
    for (const auto& child : other.itemChildren)
        itemChildren.emplace_back(child->clone());
}

const std::string& CAccountOrder::filterString() const {
    static const std::string filter = Filter(kOrderXmlns);
    return filter;
}

std::string CAccountOrder::GetItemAttr(const std::string& name) const {
    auto it = itemAttrs.find(name);
    return it == itemAttrs.end() ? std::string() : it->second;
}

const gloox::Tag* CAccountOrder::FindItemChild(const std::string& name) const {
    for (const auto& child : itemChildren)
        if (child->name() == name)
            return child.get();
    return nullptr;
}

gloox::Tag* CAccountOrder::tag() const {
    gloox::Tag* t = BaseTag();
    auto* item = new gloox::Tag(t, "item");
    for (const auto& [name, value] : itemAttrs)
        AddAttr(item, name, value);
    for (const auto& child : itemChildren)
        item->addChild(child->clone());
    return t;
}

}  // namespace Tallyra
