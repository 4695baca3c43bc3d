// Payment payloads ("epay" in "epay.solvar", extension type 74): the payment request, its answer
// with the payment page or code, and the service's payment notice.
#pragma once

#include <string>

#include <gloox/stanzaextension.h>
#include <gloox/tag.h>

#include "tallyra/logic/AccountExtensions.h"

#include "tallyra/AccountRecords.h"

namespace Tallyra {

class CEPay : public gloox::StanzaExtension {
public:
    explicit CEPay(const std::string& action);
    explicit CEPay(const gloox::Tag* tag);

    const std::string& filterString() const override;
    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override;
    gloox::Tag* tag() const override;
    gloox::StanzaExtension* clone() const override { return new CEPay(*this); }

    const std::string& GetAction() const { return action; }
    const std::string& GetPostData() const { return postdata; }

    stPayInfo payinfo;
    std::string action;
    std::string postdata;
};

}  // namespace Tallyra
