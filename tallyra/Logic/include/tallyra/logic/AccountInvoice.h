// Invoice payloads ("invoice.solvar"): attributes of the payload element and a list of items, each
// with attributes and named child texts; answers also keep the attributes of every "orderitems"
// child.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tallyra/CommonData.h"
#include "tallyra/logic/AccountBase.h"

namespace Tallyra {

class CAccountInvoice : public CAccountBase, public CommonData {
public:
    using TextMap = std::map<std::string, std::string>;

    explicit CAccountInvoice(const std::string& action);
    explicit CAccountInvoice(const gloox::Tag* tag);  // an answer

    const std::string& filterString() const override;
    gloox::Tag* tag() const override;
    gloox::StanzaExtension* clone() const override { return new CAccountInvoice(*this); }

    // The first value given for a name stays.
    void SetRootAttr(const std::string& name, const std::string& value) { rootAttrs.emplace(name, value); }
    void EnsureItem();
    void AddItemText(const std::string& name, const std::string& value);
    void SetTextOper(const std::string& name, const std::string& oper);
    std::string GetRootAttr(const std::string& name) const;

    TextMap rootAttrs;
    std::vector<TextMap> itemAttrs;
    std::vector<TextMap> itemTexts;
    std::vector<std::map<std::string, TextMap>> itemTextAttrs;
    std::vector<TextMap> orderItems;
};

}  // namespace Tallyra
