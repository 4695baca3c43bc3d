// Amounts in whole cents: the totals that are checked, sent and shown are the same cents.
#include <gtest/gtest.h>

#include "tallyra/windowlogic/Invoicing.h"
#include "tallyra/windowlogic/Money.h"
#include "tallyra/windowlogic/Purchase.h"
#include "win/Text.h"

using namespace Tallyra;

namespace {

struct CentsCase {
    const char* text;
    std::optional<int64_t> cents;
};

TEST(MoneyTest, AmountsAreReadIntoCents) {
    for (const CentsCase& c :
         {CentsCase{"12.5", 1250}, CentsCase{"300.00", 30000}, CentsCase{" 241.95 ", 24195},
          CentsCase{"0.07", 7}, CentsCase{"7", 700}, CentsCase{".5", 50}, CentsCase{"1.005", 101},
          CentsCase{"1.004", 100}, CentsCase{"-0.05", -5}, CentsCase{"", std::nullopt},
          CentsCase{".", std::nullopt}, CentsCase{"abc", std::nullopt}, CentsCase{"1e3", std::nullopt},
          CentsCase{"12.5x", std::nullopt}, CentsCase{"inf", std::nullopt},
          CentsCase{"99999999999999999999", std::nullopt}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseCents(std::string(c.text)), c.cents);
    }
    EXPECT_EQ(ParseCents(u"￥1.00"), std::nullopt);  // the shown text is never read back
    EXPECT_EQ(CentsText(3750), "37.50");
    EXPECT_EQ(CentsText(7), "0.07");
    EXPECT_EQ(CentsText(-5), "-0.05");
    EXPECT_EQ(CentsText(INT64_MIN), "-92233720368547758.08");
    EXPECT_EQ(Utf16ToUtf8(ShownMoney(3000)), "￥30.00");
}

struct SelectionCase {
    std::vector<const char*> fees;
    bool allowed;
    const char* shown;
};

TEST(MoneyTest, AnInvoiceNeedsFiveHundredInWholeCents) {
    for (const SelectionCase& c :
         {SelectionCase{{"300.00", "200.00"}, true, "￥500.00"}, SelectionCase{{"499.99"}, false, "￥499.99"},
          // in binary floating point these three add up to 499.99999999999994
          SelectionCase{{"100.07", "157.98", "241.95"}, true, "￥500.00"},
          SelectionCase{{"600", "junk"}, true, "￥600.00"}, SelectionCase{{}, false, "￥0.00"}}) {
        SCOPED_TRACE(testing::PrintToString(c.fees));
        InvoicableSelection selection;
        int n = 0;
        for (const char* fee : c.fees)
            selection.Tick("o" + std::to_string(++n), fee);
        EXPECT_EQ(selection.RequestRefusal(true).empty(), c.allowed);
        if (!c.allowed)
            EXPECT_EQ(selection.RequestRefusal(true), kInvoiceMinimumText);
        EXPECT_EQ(Utf16ToUtf8(selection.TotalText()), c.shown);
        EXPECT_EQ(selection.RequestRefusal(false), kOfflineText);  // offline is told first

        // The request sends the amount shown, without its sign.
        CreateInvoiceStruct request;
        CompleteInvoiceRequest(request, selection.JoinedIds(), selection.TotalText());
        EXPECT_EQ("￥" + request.invoicemoney, c.shown);
    }
}

TEST(MoneyTest, TheSelectionKeepsOneFeePerOrderAndJoinsItsIds) {
    InvoicableSelection selection;
    selection.Tick("b2", "10.00");
    selection.Tick("a1", "5.00");
    selection.Tick("b2", "10.00");
    EXPECT_EQ(selection.Count(), 2u);
    EXPECT_EQ(selection.TotalCents(), 1500);
    EXPECT_EQ(selection.JoinedIds(), "a1,b2");
    selection.Untick("a1");
    selection.Untick("zz");
    EXPECT_EQ(selection.JoinedIds(), "b2");
    selection.Clear();
    EXPECT_EQ(selection.TotalCents(), 0);
    EXPECT_EQ(Utf16ToUtf8(SelectedCountText(2, 5)), "已选<c ff0000><f 10>2</f></c>个订单，未选3个订单");
    EXPECT_EQ(Utf16ToUtf8(SelectedCountText(4, 1)), "已选<c ff0000><f 10>4</f></c>个订单，未选0个订单");
}

struct PurchaseCase {
    const char* selling;
    const char* promotion;
    int count;
    bool promotionRuns;
    int64_t total, general;
};

TEST(MoneyTest, APurchaseSendsTheTotalItShows) {
    for (const PurchaseCase& c : {
             PurchaseCase{"12.50", "", 3, false, 3750, 3750},
             PurchaseCase{"12.50", "10", 3, true, 3750, 3000},
             PurchaseCase{"12.50", "10", 3, false, 3750, 3750},  // ended: the normal price
             // 16777217 × 1 is no float: a narrowed product would lose the cent
             PurchaseCase{"167772.17", "", 100, false, 1677721700, 1677721700},
             PurchaseCase{"0.10", "", 3, false, 30, 30},
         }) {
        SCOPED_TRACE(std::string(c.selling) + " x" + std::to_string(c.count));
        stGoods goods;
        goods.selling_price = c.selling;
        goods.promotion_price = c.promotion;
        const auto totals = PurchaseTotalsFor(goods, c.count, c.promotionRuns);
        ASSERT_TRUE(totals);
        EXPECT_EQ(totals->totalFee, c.total);
        EXPECT_EQ(totals->generalFee, c.general);
    }
    stGoods goods;
    goods.selling_price = "12.50";
    EXPECT_FALSE(PurchaseTotalsFor(goods, 0, false));
    goods.promotion_price = "n/a";
    EXPECT_FALSE(PurchaseTotalsFor(goods, 1, true));
    EXPECT_EQ(Utf16ToUtf8(ShownMoney(PurchaseTotalsFor(goods, 3, false)->generalFee)), "￥37.50");
    EXPECT_EQ(CentsText(PurchaseTotalsFor(goods, 3, false)->totalFee), "37.50");
}

TEST(MoneyTest, APerUserLimitBoundsTheCount) {
    EXPECT_TRUE(CountAllowed(2, 2));
    EXPECT_FALSE(CountAllowed(3, 2));
    EXPECT_TRUE(CountAllowed(300, 0));  // no limit
}

}  // namespace
