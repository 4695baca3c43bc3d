// Orders as the order list, the order detail and the table "orderBill" know them. Texts are UTF-8;
// times are the fixed-width "YYYYMMDDhhmmss" texts of the service, so text order is time order.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct stOrder {
    virtual ~stOrder() = default;

    int paidType = 0;   // 1 UnionPay, 2 WeChat Pay, 3 Alipay, 0 invalid
    int payStatus = 0;  // 1 waiting for payment, 2 paid, 9 cancelled
    int amount = 0;
    std::string orderID;
    std::string orderName;
    std::string createData;
    std::string orderdetail;
    std::string generalFee;
    std::string productionID;
    std::string paidData;
    int flag = 0;  // -1 deleted, 1 modified, 0 new (incremental results)
};

struct stOrderDetail : stOrder {
    bool isPromotion = false;
    std::string totalFee;
    std::string currentDate;
    std::string orderTimeout;  // hours an unpaid order stays payable
    std::string orderContent;
};

using OrderList = std::vector<std::shared_ptr<stOrder>>;

// Byte-wise comparison of two keys (the shorter of two equal prefixes first).
inline bool KeyLess(const std::string& a, const std::string& b) { return a.compare(b) < 0; }

// Creation time, newest first when desc is set.
struct SortOrderByCreateData {
    bool desc = false;
    bool operator()(const std::shared_ptr<stOrder>& a, const std::shared_ptr<stOrder>& b) const {
        return desc ? KeyLess(b->createData, a->createData) : KeyLess(a->createData, b->createData);
    }
};

// Order id as text, highest first.
struct SortOrderByIdDesc {
    bool operator()(const std::shared_ptr<stOrder>& a, const std::shared_ptr<stOrder>& b) const {
        return KeyLess(b->orderID, a->orderID);
    }
};
