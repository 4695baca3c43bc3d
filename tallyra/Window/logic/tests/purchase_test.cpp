// The purchase window's requests and texts and the order detail window's look, headless.
#include <gtest/gtest.h>

#include "tallyra/windowlogic/OrderDetail.h"
#include "tallyra/windowlogic/Purchase.h"
#include "win/Text.h"

using namespace Tallyra;

namespace {

TEST(PurchaseTest, TheShownTotalIsTheOrdersFeeOrTheCountsGeneralFee) {
    stGoods goods;
    goods.selling_price = "12.50";
    goods.promotion_price = "10";
    struct Case {
        int count;
        bool promotion;
        std::u16string orderFee;
        const char* shown;
    };
    for (const Case& c : {Case{3, false, u"", "￥37.50"}, Case{3, true, u"", "￥30.00"},
                          Case{0, false, u"", "￥0.00"}, Case{-2, true, u"", "￥0.00"},
                          Case{3, true, u"25.00", "￥25.00"}, Case{3, true, u"￥25.00", "￥25.00"}}) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(Utf16ToUtf8(PurchaseTotalText(goods, c.count, c.promotion, c.orderFee)), c.shown);
    }
}

TEST(PurchaseTest, ANewOrderCarriesBothFeesAndThePaymentItsMethod) {
    stGoods goods;
    goods.product_id = "g1";
    goods.selling_price = "12.50";
    goods.promotion_price = "10";
    const std::optional<stOrderDetail> order = NewOrderRequest(goods, 3, kWeChatPay, true);
    ASSERT_TRUE(order);
    EXPECT_EQ(order->totalFee, "37.50");
    EXPECT_EQ(order->generalFee, "30.00");
    EXPECT_EQ(order->amount, 3);
    EXPECT_EQ(order->productionID, "g1");
    EXPECT_EQ(order->paidType, 2);
    EXPECT_FALSE(NewOrderRequest(goods, 0, kWeChatPay, true));

    struct Case {
        int method;
        const char* type;
        const char* payMethod;
    };
    for (const Case& c : {Case{kNoMethod, "00", "01"}, Case{kUnionPay, "01", "01"},
                          Case{kWeChatPay, "02", "04"}, Case{kAliPay, "03", "01"}}) {
        SCOPED_TRACE(c.method);
        const stPayInfo payment = PaymentRequest("A1", c.method);
        EXPECT_EQ(payment.orderid, "A1");
        EXPECT_EQ(payment.paytypeid, c.type);
        EXPECT_EQ(payment.paymethodid, c.payMethod);
    }
}

TEST(PurchaseTest, APaymentAnswerNamesItsOrderAndWhetherItIsAQrImage) {
    EXPECT_EQ(ReadPayAnswer("A71")->orderId, "A7");
    EXPECT_TRUE(ReadPayAnswer("A71")->qrImage);
    EXPECT_FALSE(ReadPayAnswer("A70")->qrImage);
    EXPECT_EQ(ReadPayAnswer("1")->orderId, "");
    EXPECT_FALSE(ReadPayAnswer(""));
    EXPECT_EQ(Utf16ToUtf8(PurchaseMethodText(1)), "银联支付");
    EXPECT_EQ(Utf16ToUtf8(PurchaseMethodText(3)), "支付宝支付");
    EXPECT_EQ(Utf16ToUtf8(PurchaseMethodText(0)), "微信支付");
    EXPECT_EQ(Utf16ToUtf8(LimitTipText(2)), "<c #808080>(每个用户限购</c><c #FF0000>2</c><c #808080>个)</c>");
}

TEST(OrderDetailTest, TheLookFollowsThePayStateAndTheTimeLeftToPay) {
    struct Case {
        int status;
        bool known;
        const char* image;
        bool paid, unpaid;
        const char* button;
    };
    for (const Case& c : {Case{1, true, "orderWaitting.png", false, true, "去支付"},
                          Case{2, true, "orderPaid.png", true, false, "再次购买"},
                          Case{9, true, "orderCancel.png", false, false, "再次购买"},
                          Case{4, false, "", false, false, "再次购买"}}) {
        SCOPED_TRACE(c.status);
        const OrderDetailLook look = OrderDetailLookOf(c.status);
        EXPECT_EQ(look.known, c.known);
        EXPECT_EQ(look.statusImage, c.image);
        EXPECT_EQ(look.paidAreas, c.paid);
        EXPECT_EQ(look.unpaidAreas, c.unpaid);
        EXPECT_EQ(Utf16ToUtf8(look.payButton), c.button);
    }
    stOrderDetail order;
    order.createData = "20260301100000";
    order.orderTimeout = "2";
    order.currentDate = "20260301115958";
    EXPECT_EQ(PayableSecondsOf(order), 2);
    order.currentDate = "20260301130000";
    EXPECT_EQ(PayableSecondsOf(order), 0) << "time up";
    order.currentDate = "soon";
    EXPECT_EQ(PayableSecondsOf(order), 0);
    EXPECT_EQ(Utf16ToUtf8(OrderPayMethodText(3)), "支付宝支付");
    EXPECT_EQ(Utf16ToUtf8(OrderPayMethodText(9)), "非法类型");
}

}  // namespace
