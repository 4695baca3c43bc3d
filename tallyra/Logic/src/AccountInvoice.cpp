/*
 * Holds an invoice payload as plain maps, filled either from an answer's tag or by the request
 * builders. Attributes, texts and text attributes of an item sit in separate vectors that share
 * the item's index. tag() walks the attribute vector, so a request must call EnsureItem before its
 * texts can go out.
 */
#include "tallyra/logic/AccountInvoice.h"

#include "tallyra/services/AccountNames.h"
#include "tallyra/logic/AccountText.h"
#include "utilix/StringUtil.h"

namespace Tallyra {

CAccountInvoice::CAccountInvoice(const std::string& act) : CAccountBase(kInvoiceXmlns, act) {}

// The tag must not be null; it is read in the initialiser list already.
CAccountInvoice::CAccountInvoice(const gloox::Tag* tag)
    : CAccountBase(kInvoiceXmlns, tag->findAttribute("action"), "0") {
    for (const gloox::Tag::Attribute* a : tag->attributes())
        rootAttrs[a->name()] = a->value();
    // emplace leaves a namespace alone that was already read as an ordinary attribute.
    if (!tag->xmlns().empty())
        rootAttrs.emplace("xmlns", tag->xmlns());
    for (const gloox::Tag* item : tag->findChildren("item")) {
        TextMap attrs, texts;
        for (const gloox::Tag::Attribute* a : item->attributes())
            attrs[a->name()] = a->value();
        for (const gloox::Tag* child : item->children()) {
            if (child->name() != "orderitems") {
                // The first child of a name wins; later ones of the same name are dropped.
                texts.emplace(child->name(), child->cdata());
                continue;
            }
            for (const gloox::Tag* order : child->children()) {
                TextMap orderAttrs;
                for (const gloox::Tag::Attribute* a : order->attributes())
                    orderAttrs[a->name()] = a->value();
                // The orders of all items end up in this one list, without a link back to their
                // item.
                orderItems.push_back(std::move(orderAttrs));
            }
        }
        // Pushed together with the texts, also when either is empty, so that both keep the same
        // index.
        itemAttrs.push_back(std::move(attrs));
        itemTexts.push_back(std::move(texts));
    }
}

const std::string& CAccountInvoice::filterString() const {
    static const std::string filter = Filter(kInvoiceXmlns);
    return filter;
}

void CAccountInvoice::EnsureItem() {
    // Repeated calls add no second item.
    if (itemAttrs.empty())
        itemAttrs.emplace_back();
}

void CAccountInvoice::AddItemText(const std::string& name, const std::string& value) {
    if (itemTexts.empty())
        itemTexts.emplace_back();
    // Builders fill item 0 only, and a name already present keeps its first value.
    itemTexts[0].emplace(name, value);
}

void CAccountInvoice::SetTextOper(const std::string& name, const std::string& oper) {
    if (itemTextAttrs.empty())
        itemTextAttrs.emplace_back();
    // Found by name in tag(), so it has an effect only if a text of exactly that name is added
    // too.
    itemTextAttrs[0][name].emplace("oper", oper);
}

std::string CAccountInvoice::GetRootAttr(const std::string& name) const {
    auto it = rootAttrs.find(name);
    return it == rootAttrs.end() ? std::string() : it->second;
}

gloox::Tag* CAccountInvoice::tag() const {
    gloox::Tag* t = BaseTag();
    for (const auto& [name, value] : rootAttrs)
        if (name != "xmlns" && name != "action")
            AddAttr(t, name, value);
    for (size_t i = 0; i < itemAttrs.size(); ++i) {
        auto* item = new gloox::Tag(t, "item");
        for (const auto& [name, value] : itemAttrs[i])
            AddAttr(item, name, value);
        if (i >= itemTexts.size())
            continue;
        for (const auto& [name, value] : itemTexts[i]) {
            // An element needs a name; QueryInvoiceList adds such an unnamed text.
            if (name.empty())
                continue;
            if (name == "orderitems") {
                auto* orders = new gloox::Tag(item, "orderitems");
                std::vector<std::string> ids;
                SplitStrA(value, ids, ',');
                // The parent takes the new element. A value of "11,12" gives two "orderid"
                // elements, 11 and 12.
                for (const std::string& id : ids)
                    new gloox::Tag(orders, "orderid", id);
                continue;
            }
            auto* child = new gloox::Tag(item, name, value);
            if (i < itemTextAttrs.size()) {
                auto attrs = itemTextAttrs[i].find(name);
                if (attrs != itemTextAttrs[i].end())
                    for (const auto& [attr, attrValue] : attrs->second)
                        AddAttr(child, attr, attrValue);
            }
        }
    }
    return t;
}

}  // namespace Tallyra
