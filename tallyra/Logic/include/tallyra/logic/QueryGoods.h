// Goods payloads ("product.solvar"): the goods page and one product's detail.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "tallyra/GoodsRecords.h"
#include "tallyra/logic/AccountBase.h"

namespace Tallyra {

class CQueryGoods : public CAccountBase {
public:
    explicit CQueryGoods(const std::string& action);
    explicit CQueryGoods(const gloox::Tag* tag);  // an answer

    const std::string& filterString() const override;
    gloox::Tag* tag() const override;
    // The request texts only; the answer's goods stay with the answer.
    gloox::StanzaExtension* clone() const override { return new CQueryGoods(action); }

    void SetParam(const std::string& name, const std::string& value) { params[name] = value; }

    std::map<std::string, std::string> params;
    std::unique_ptr<GoodsList> goodsList;        // "queryProductByArea" answers
    std::unique_ptr<stGoodsDetail> goodsDetail;  // "queryProduct" answers
};

}  // namespace Tallyra
