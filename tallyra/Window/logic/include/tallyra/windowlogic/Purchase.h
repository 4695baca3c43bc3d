// The purchase window's amounts and requests: the count the user may buy, the two fees of a new order
// in cents (the total shown is the fee sent as the order's general fee), the payment request and
// what a payment answer names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tallyra/AccountRecords.h"
#include "tallyra/GoodsRecords.h"
#include "tallyra/OrderRecords.h"

namespace Tallyra {

struct PurchaseTotals {
    int64_t totalFee = 0;    // the normal price times the count
    int64_t generalFee = 0;  // what is paid and shown: the promotion price while it runs
};

// promotionRuns: PromotionSeconds of the goods is above 0. Empty when a price cannot be read or the
// count is below 1.
std::optional<PurchaseTotals> PurchaseTotalsFor(const stGoods& goods, int count, bool promotionRuns);

// A count typed or stepped to: accepted unless the goods carry a per-user limit (above 0) that it
// exceeds.
bool CountAllowed(int count, int limit);

// The total the purchase window shows for a count: an existing order's fee text as it came, else
// the count's general fee ("￥0.00" for a count below 1 or a price that cannot be read).
std::u16string PurchaseTotalText(const stGoods& goods, int count, bool promotionRuns,
                                 const std::u16string& orderFee);

// The payment methods as the window numbers them.
enum PaymentMethod { kNoMethod = 0, kUnionPay = 1, kWeChatPay = 2, kAliPay = 3 };

// A new order of count goods paid by method: its fees as "37.50", the count, the goods and the
// method. Empty when the totals cannot be computed.
std::optional<stOrderDetail> NewOrderRequest(const stGoods& goods, int count, int method, bool promotionRuns);

// The payment of an order: pay type "0" and the method, pay method "04" for WeChat Pay, else "01".
stPayInfo PaymentRequest(const std::string& orderId, int method);

// A payment answer's "order id followed by 1 (QR image) or 0 (web page)"; empty for an empty text.
struct PayAnswer {
    std::string orderId;
    bool qrImage = false;
};
std::optional<PayAnswer> ReadPayAnswer(const std::string& orderFlag);

// The result page's method: 1 UnionPay, 3 Alipay, every other WeChat Pay.
std::u16string PurchaseMethodText(int paidType);

// "<c #808080>(每个用户限购</c><c #FF0000>2</c><c #808080>个)</c>".
std::u16string LimitTipText(int limit);

}  // namespace Tallyra
