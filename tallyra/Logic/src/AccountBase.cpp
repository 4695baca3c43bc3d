/*
 * Turns an "ecommerce" element into its typed payload and back. The one registered prototype
 * matches four namespaces, and newInstance lets the tag's own namespace pick the class that parses
 * it; BaseTag writes the root element of a request.
 */
#include "tallyra/logic/AccountBase.h"

#include "tallyra/logic/AccountInvoice.h"
#include "tallyra/services/AccountNames.h"
#include "tallyra/logic/AccountText.h"
#include "tallyra/logic/AccountOrder.h"
#include "tallyra/logic/AccountQuerySet.h"
#include "tallyra/logic/QueryGoods.h"

namespace Tallyra {

std::string CAccountBase::Filter(const std::string& ns) { return "/iq/ecommerce[@xmlns='" + ns + "']"; }

CAccountBase::CAccountBase(const std::string& ns, const std::string& act, const std::string& p)
    : gloox::StanzaExtension(kExtAccount), xmlns(ns), action(act), para(p) {}

const std::string& CAccountBase::filterString() const {
    // Alternatives joined by "|", so a single extension type serves all four payload classes; a
    // further namespace needs an entry here and a branch in newInstance.
    static const std::string filter = Filter(kProductXmlns) + "|" + Filter(kOrderXmlns) + "|" +
                                      Filter(kAccountXmlns) + "|" + Filter(kInvoiceXmlns);
    return filter;
}

gloox::StanzaExtension* CAccountBase::newInstance(const gloox::Tag* tag) const {
    if (!tag)
        return nullptr;
    const std::string& ns = tag->xmlns();
    if (ns == kProductXmlns)
        return new CQueryGoods(tag);
    if (ns == kOrderXmlns)
        return new CAccountOrder(tag);
    if (ns == kAccountXmlns)
        return new CAccountQuerySet(tag);
    if (ns == kInvoiceXmlns)
        return new CAccountInvoice(tag);
    // An unknown or missing namespace yields no payload.
    return nullptr;
}

gloox::Tag* CAccountBase::BaseTag() const {
    auto* t = new gloox::Tag("ecommerce");
    t->setXmlns(xmlns);
    // AddAttr keeps the attribute even when the action is empty.
    AddAttr(t, "action", action);
    if (!para.empty())
        AddAttr(t, "para", para);
    return t;
}

gloox::Tag* CAccountBase::tag() const { return BaseTag(); }

}  // namespace Tallyra
