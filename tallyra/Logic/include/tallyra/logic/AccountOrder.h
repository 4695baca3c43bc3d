// Order payloads ("order.solvar"): one "item" with attributes and child elements, in requests and
// answers alike.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tallyra/CommonData.h"
#include "tallyra/logic/AccountBase.h"

namespace Tallyra {

class CAccountOrder : public CAccountBase, public CommonData {
public:
    explicit CAccountOrder(const std::string& action, const std::string& para = std::string());
    explicit CAccountOrder(const gloox::Tag* tag);  // an answer
    CAccountOrder(const CAccountOrder& other);

    const std::string& filterString() const override;
    gloox::Tag* tag() const override;
    gloox::StanzaExtension* clone() const override { return new CAccountOrder(*this); }

    void SetItemAttr(const std::string& name, const std::string& value) { itemAttrs[name] = value; }
    void AddItemChild(gloox::Tag* child) { itemChildren.emplace_back(child); }  // takes it
    std::string GetItemAttr(const std::string& name) const;
    // The first item child of that name; null when none.
    const gloox::Tag* FindItemChild(const std::string& name) const;

    std::map<std::string, std::string> itemAttrs;
    std::vector<std::unique_ptr<gloox::Tag>> itemChildren;
};

}  // namespace Tallyra
