#include "tallyra/logic/QueryGoods.h"

#include "tallyra/services/AccountNames.h"
#include "tallyra/logic/AccountText.h"
#include "tallyra/logic/ResultTable.h"
#include "utilix/StringUtil.h"

namespace Tallyra {

CQueryGoods::CQueryGoods(const std::string& act) : CAccountBase(kProductXmlns, act) {}

CQueryGoods::CQueryGoods(const gloox::Tag* tag) : CAccountBase(kProductXmlns, tag->findAttribute("action")) {
    if (action == action::kQueryProductByArea) {
        const gloox::Tag* table = tag->findChild("table");
        if (!table)
            return;
        goodsList = std::make_unique<GoodsList>();
        ResultTable rows(table->children());
        for (size_t i = 0; i < rows.RowCount(); ++i) {
            stGoods g;
            g.product_id = rows.Value(i, "product_id");
            g.product_name = rows.Value(i, "product_name");
            g.selling_price = rows.Value(i, "selling_price");
            g.promotion_flag = rows.Value(i, "promotion_flag") == "1";
            if (g.promotion_flag) {
                g.promotion_price = rows.Value(i, "promotion_price");
                g.promotion_end_date = rows.Value(i, "promotion_end_date");
                g.current_date = rows.Value(i, "current_date");
            }
            g.stock_quantity = ToInt(rows.Value(i, "stock_quantity"));
            g.content_abstract = HandleCDATAString(rows.Value(i, "content_abstract"));
            g.content = HandleCDATAString(rows.Value(i, "content"));
            goodsList->push_back(std::move(g));
        }
    } else if (action == action::kQueryProduct) {
        auto d = std::make_unique<stGoodsDetail>();
        d->product_id = ChildText(tag, "product_id");
        d->product_name = ChildText(tag, "product_name");
        d->selling_price = ChildText(tag, "selling_price");
        if (const gloox::Tag* promotion = tag->findChild("promotion")) {
            d->promotion_flag = promotion->findAttribute("flag") == "1";
            if (d->promotion_flag) {
                d->promotion_price = ChildText(promotion, "promotion_price");
                d->promotion_begin_date = ChildText(promotion, "promotion_begin_date");
                d->promotion_end_date = ChildText(promotion, "promotion_end_date");
                d->current_date = ChildText(promotion, "current_date");
                d->account_limit_quantity = ToInt(ChildText(promotion, "account_limit_quantity"));
                d->limit_total_quantity = ToInt(ChildText(promotion, "limit_total_quantity"));
                d->promotion_release_quantity = ToInt(ChildText(promotion, "promotion_release_quantity"));
            }
        }
        d->stock_quantity = ToInt(ChildText(tag, "stock_quantity"));
        d->content_abstract = HandleCDATAString(ChildText(tag, "content_abstract"));
        d->content = HandleCDATAString(ChildText(tag, "content"));
        d->status = ChildText(tag, "status") == "1" ? 1 : 0;
        goodsDetail = std::move(d);
    }
}

const std::string& CQueryGoods::filterString() const {
    static const std::string filter = Filter(kProductXmlns);
    return filter;
}

gloox::Tag* CQueryGoods::tag() const {
    gloox::Tag* t = BaseTag();
    for (const auto& [name, value] : params)
        new gloox::Tag(t, name, value);
    return t;
}

}  // namespace Tallyra
