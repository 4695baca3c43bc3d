#include "tallyra/windowlogic/Purchase.h"

#include "tallyra/services/AccountFormat.h"
#include "tallyra/services/AccountNames.h"
#include "tallyra/windowlogic/Money.h"
#include "win/Text.h"

namespace Tallyra {

std::optional<PurchaseTotals> PurchaseTotalsFor(const stGoods& goods, int count, bool promotionRuns) {
    if (count < 1)
        return std::nullopt;
    const std::optional<int64_t> normal = ParseCents(goods.selling_price);
    const std::optional<int64_t> paid = promotionRuns ? ParseCents(goods.promotion_price) : normal;
    if (!normal || !paid)
        return std::nullopt;
    return PurchaseTotals{*normal * count, *paid * count};
}

bool CountAllowed(int count, int limit) { return limit <= 0 || count <= limit; }

std::u16string PurchaseTotalText(const stGoods& goods, int count, bool promotionRuns,
                                 const std::u16string& orderFee) {
    if (!orderFee.empty()) {
        if (orderFee.find(u'￥') != std::u16string::npos)
            return orderFee;
        std::u16string shown = orderFee;
        PrependMoneySign(shown);
        return shown;
    }
    const std::optional<PurchaseTotals> totals = PurchaseTotalsFor(goods, count, promotionRuns);
    return ShownMoney(totals ? totals->generalFee : 0);
}

std::optional<stOrderDetail> NewOrderRequest(const stGoods& goods, int count, int method,
                                             bool promotionRuns) {
    const std::optional<PurchaseTotals> totals = PurchaseTotalsFor(goods, count, promotionRuns);
    if (!totals)
        return std::nullopt;
    stOrderDetail order;
    order.totalFee = CentsText(totals->totalFee);
    order.generalFee = CentsText(totals->generalFee);
    order.amount = count;
    order.productionID = goods.product_id;
    order.paidType = method;
    return order;
}

stPayInfo PaymentRequest(const std::string& orderId, int method) {
    stPayInfo payment;
    payment.orderid = orderId;
    payment.paytypeid = PayTypeId(method);
    payment.paymethodid = PayMethodId(method);
    return payment;
}

std::optional<PayAnswer> ReadPayAnswer(const std::string& orderFlag) {
    if (orderFlag.empty())
        return std::nullopt;
    return PayAnswer{orderFlag.substr(0, orderFlag.size() - 1), orderFlag.back() == '1'};
}

std::u16string PurchaseMethodText(int paidType) {
    if (paidType == kUnionPay)
        return u"银联支付";
    if (paidType == kAliPay)
        return u"支付宝支付";
    return u"微信支付";
}

std::u16string LimitTipText(int limit) {
    return u"<c #808080>(每个用户限购</c><c #FF0000>" + Utf8ToUtf16(std::to_string(limit)) +
           u"</c><c #808080>个)</c>";
}

}  // namespace Tallyra
