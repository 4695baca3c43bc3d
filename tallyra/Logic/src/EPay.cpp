#include "tallyra/logic/EPay.h"

#include "tallyra/services/AccountNames.h"
#include "tallyra/logic/AccountText.h"

namespace Tallyra {

CEPay::CEPay(const std::string& act) : gloox::StanzaExtension(kExtEPay), action(act) {}

CEPay::CEPay(const gloox::Tag* tag) : gloox::StanzaExtension(kExtEPay) {
    if (!tag)
        return;
    action = tag->findAttribute("action");
    const gloox::Tag* item = tag->findChild("item");
    const gloox::Tag* info = item ? item->findChild("payinfo") : nullptr;
    if (!info)
        return;
    for (const gloox::Tag* child : info->children()) {
        const std::string& name = child->name();
        if (name == "orderid")
            payinfo.orderid = child->cdata();
        else if (name == "paytypeid")
            payinfo.paytypeid = child->cdata();
        else if (name == "paymethodid")
            payinfo.paymethodid = child->cdata();
        else if (name == "paystatus")
            payinfo.paystatus = ToInt(child->cdata());
        else if (name == "postdata")
            postdata = child->cdata();
    }
}

const std::string& CEPay::filterString() const {
    static const std::string filter = "/iq/epay[@xmlns='" + kEPayXmlns + "']";
    return filter;
}

gloox::StanzaExtension* CEPay::newInstance(const gloox::Tag* tag) const { return new CEPay(tag); }

gloox::Tag* CEPay::tag() const {
    auto* t = new gloox::Tag("epay");
    t->setXmlns(kEPayXmlns);
    AddAttr(t, "action", action);
    auto* info = new gloox::Tag(new gloox::Tag(t, "item"), "payinfo");
    new gloox::Tag(info, "orderid", payinfo.orderid);
    new gloox::Tag(info, "paytypeid", payinfo.paytypeid);
    new gloox::Tag(info, "paymethodid", payinfo.paymethodid);
    return t;
}

}  // namespace Tallyra
