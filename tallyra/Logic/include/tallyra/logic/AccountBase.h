// The "ecommerce" payload of the account service (extension type 73), and the prototype that makes
// the payload kind of a received element: goods, order, account or invoice by its namespace.
// Built and written on the sending thread, parsed on the XMPP receiving thread.
#pragma once

#include <string>

#include <gloox/stanzaextension.h>
#include <gloox/tag.h>

#include "tallyra/logic/AccountExtensions.h"

namespace Tallyra {

class CAccountBase : public gloox::StanzaExtension {
public:
    CAccountBase(const std::string& xmlns, const std::string& action,
                 const std::string& para = std::string());

    const std::string& filterString() const override;
    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override;
    gloox::Tag* tag() const override;
    gloox::StanzaExtension* clone() const override { return new CAccountBase(*this); }

    const std::string& GetXmlns() const { return xmlns; }
    const std::string& GetAction() const { return action; }
    const std::string& GetPara() const { return para; }

    std::string xmlns;
    std::string action;
    std::string para;  // written only when not empty

    // "/iq/ecommerce[@xmlns='<xmlns>']"
    static std::string Filter(const std::string& xmlns);

protected:
    // The payload element with its namespace, action and para.
    gloox::Tag* BaseTag() const;
};

}  // namespace Tallyra
