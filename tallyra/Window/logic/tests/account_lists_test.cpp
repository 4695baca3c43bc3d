// The account window's lists as a user sees them: pages appended or inserted end up newest first,
// deleted records leave, an order row's look follows its state, one request per end of list.
#include <gtest/gtest.h>

#include "tallyra/windowlogic/AccountLists.h"
#include "win/Text.h"

using namespace Tallyra;

namespace {

std::shared_ptr<stOrder> Order(const std::string& id, const std::string& created, int flag = 0) {
    auto o = std::make_shared<stOrder>();
    o->orderID = id;
    o->createData = created;
    o->flag = flag;
    return o;
}

std::vector<std::string> Ids(const AccountRowList& list) {
    std::vector<std::string> ids;
    for (const auto& row : list.Rows())
        ids.push_back(row.id);
    return ids;
}

TEST(AccountListsTest, TheComparatorSortsNewestFirstAndIgnoresMissingItems) {
    const std::u16string older = u"20260301100000", newer = u"20260302100000";
    EXPECT_EQ(CompareUserDataDesc(&newer, &older), -1);
    EXPECT_EQ(CompareUserDataDesc(&older, &newer), 1);
    EXPECT_EQ(CompareUserDataDesc(&older, &older), 0);
    EXPECT_EQ(CompareUserDataDesc(nullptr, &older), 0);
    EXPECT_EQ(CompareUserDataDesc(&older, nullptr), 0);
}

TEST(AccountListsTest, TheLocalPageThenTheServicesEndNewestFirst) {
    AccountRowList list;
    // The local page (a refresh: inserted at the top), then the service's changes since.
    list.Apply(
        AccountRowList::EntriesOf(OrderList{Order("a", "20260301100000"), Order("b", "20260302100000")}), 0);
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"b", "a"}));
    list.Apply(
        AccountRowList::EntriesOf(OrderList{Order("c", "20260303100000"), Order("a", "20260301100000", -1),
                                            Order("b", "20260302100000", 1)}),
        0);
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"c", "b"}));
    // A further page is appended, and still sorted.
    list.Apply(
        AccountRowList::EntriesOf(OrderList{Order("d", "20260228100000"), Order("e", "20260304100000")}), 1);
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"e", "c", "b", "d"}));
    EXPECT_EQ(list.FirstCursor(), "20260304100000");
    EXPECT_EQ(list.LastCursor(), "20260228100000");
    // A deleted record without a row is ignored; a new list replaces every row.
    list.Apply(AccountRowList::EntriesOf(OrderList{Order("zz", "20260101000000", -1), nullptr}), 0);
    EXPECT_EQ(list.Rows().size(), 4u);
    list.Apply(AccountRowList::EntriesOf(OrderList{Order("f", "20260305100000")}), 2);
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"f"}));
    list.Clear();
    EXPECT_EQ(list.FirstCursor(), "");
}

TEST(AccountListsTest, InvoicesKeepTheSameOrder) {
    auto invoice = [](const std::string& id, const std::string& created) {
        auto v = std::make_shared<stInvoice>();
        v->invoiceID = id;
        v->createDate = created;
        return v;
    };
    AccountRowList list;
    list.Apply(AccountRowList::EntriesOf(InvoiceList{invoice("i1", "20260301"), invoice("i2", "20260302"),
                                                     invoice("i3", "20260303")}),
               0);
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"i3", "i2", "i1"}));
    EXPECT_EQ(InvoiceListHeight(list.Rows().size()), 149);
}

struct LookCase {
    int status;
    bool cancel;
    const char* buy;
};

TEST(AccountListsTest, AnOrderRowLooksAsItsState) {
    for (const LookCase& c :
         {LookCase{1, true, "支付"}, LookCase{2, false, "再次购买"}, LookCase{9, false, "再次购买"}}) {
        SCOPED_TRACE(c.status);
        const OrderRowLook look = OrderRowLookOf(c.status);
        EXPECT_EQ(look.statusPage, c.status);
        EXPECT_EQ(look.cancelVisible, c.cancel);
        EXPECT_EQ(Utf16ToUtf8(look.buyText), c.buy);
    }
    EXPECT_EQ(Utf16ToUtf8(InvoiceStatusText(1)), "申请中");
    EXPECT_EQ(Utf16ToUtf8(InvoiceStatusText(2)), "开票中");
    EXPECT_EQ(Utf16ToUtf8(InvoiceStatusText(3)), "发票已寄");
    EXPECT_EQ(Utf16ToUtf8(InvoiceStatusText(9)), "已取消");
    EXPECT_EQ(InvoiceStatusText(4), u"");
}

TEST(AccountListsTest, TwoEndsOfTheListBeforeTheTimerSendOneRequest) {
    PagingGuard guard;
    int requests = 0;
    for (int scroll = 0; scroll < 2; ++scroll)
        requests += guard.TryBegin();
    EXPECT_EQ(requests, 1);
    guard.Release();  // the 500 ms timer
    EXPECT_TRUE(guard.TryBegin());
}

TEST(AccountListsTest, SizesBadgeAndBalances) {
    EXPECT_EQ(GoodsListHeight(0), 0);
    EXPECT_EQ(GoodsListHeight(1), 130);
    EXPECT_EQ(GoodsListHeight(5), 390);
    EXPECT_EQ(GoodsListHeight(6), 390);
    EXPECT_EQ(InvoiceListHeight(0), 35);
    EXPECT_EQ(InvoicableListHeight(2), 105);
    EXPECT_EQ(Utf16ToUtf8(UnpaidBadgeText(3)), "待支付3");
    EXPECT_EQ(Utf16ToUtf8(UnpaidBadgeText(0)), "待支付0");

    std::vector<stAccountBalanceItem> accounts{
        {"org", "o1", "", ""}, {"org", "o2", "", ""}, {"private", "u1", "", ""}, {"org", "o3", "", ""}};
    OwnAccountFirst(accounts);
    std::vector<std::string> ids;
    for (const auto& a : accounts)
        ids.push_back(a.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"u1", "o1", "o2", "o3"}));
    std::vector<stAccountBalanceItem> orgs{{"org", "o1", "", ""}, {"org", "o2", "", ""}};
    OwnAccountFirst(orgs);
    EXPECT_EQ(orgs[0].id, "o1");
    EXPECT_EQ(orgs[1].id, "o2");
}

}  // namespace
