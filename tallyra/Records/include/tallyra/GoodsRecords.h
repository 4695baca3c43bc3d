// Goods on sale: the goods list and one product's detail. Times are "%d/%d/%d %d:%d:%d" texts.
#pragma once

#include <string>
#include <vector>

struct stGoods {
    virtual ~stGoods() = default;

    std::string product_id;
    std::string product_name;
    std::string selling_price;
    bool promotion_flag = false;
    std::string promotion_price;
    std::string promotion_begin_date;
    std::string promotion_end_date;
    std::string current_date;
    std::string content_abstract;
    std::string content;
    int stock_quantity = 0;  // 0: sold out
};

struct stGoodsDetail : stGoods {
    int account_limit_quantity = 0;
    int limit_total_quantity = 0;
    int promotion_release_quantity = 0;
    int status = 0;
};

using GoodsList = std::vector<stGoods>;
