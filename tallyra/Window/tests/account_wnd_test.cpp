// The account window under Xvfb over a recording service: what it asks when it opens and when a page
// is chosen, how each page shows the answers, and what the user's clicks send.
#include <gtest/gtest.h>

#include <QTimer>

#include "dui/ComboUI.h"
#include "dui/ContainerUI.h"
#include "dui/ListUI.h"
#include "dui/OptionUI.h"
#include "dui/PaintManagerUI.h"
#include "dui/SelfDeletingWindow.h"
#include "dui/TabLayoutUI.h"
#include "dui/TestDriver.h"
#include "dui/WindowApi.h"
#include "tallyra/window/AccountWnd.h"
#include "RecordingAccountService.h"
#include "testing/TempEnv.h"
#include "utilix/SysUtil.h"
#include "win/MessagePayload.h"

using namespace DuiLib;
using namespace Tallyra;

namespace {

// Runs a real account window against a recording service and plays both the user and the service.
// Each test chooses a page, waits for the request in the service's log, posts the answer as a
// window message and then reads the controls. Requests and messages are handled while the event
// loop is pumped, so results are mostly awaited through the test driver; a check without a wait
// relies on the step before it having finished that work. The window's messages to the user and
// its confirmation are callbacks into the fixture, which therefore has to outlive the window. The
// helper below builds an order whose goods id is derived from its order id and whose paid time
// equals its creation time.
std::shared_ptr<stOrder> Order(const std::string& id, const std::string& name, const std::string& created,
                               int status, const std::string& fee = "12.50") {
    auto o = std::make_shared<stOrder>();
    o->orderID = id;
    o->orderName = name;
    o->orderdetail = "通话时长包";
    o->createData = created;
    o->payStatus = status;
    o->generalFee = fee;
    o->amount = 1;
    o->productionID = "p-" + id;
    o->paidData = created;
    return o;
}

class AccountWndTest : public ::testing::Test {
protected:
    // The resource path and the online flag are set before the window is made, because the window
    // already loads its skin and sends its first requests while it opens.
    void SetUp() override {
        CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/../");
        g_bOnline = true;
        service = std::make_shared<RecordingAccountService>();
        // Both callbacks capture the fixture. The confirmation reads the member at the moment of
        // the question, so a test can change the answer while the window is open.
        wnd = new CAccountWnd(
            service, [this](const std::string& text, HWND) { told.push_back(text); },
            [this](HWND) { return confirm; });
        // The fixture keeps wnd only as a plain pointer and does not delete it; its life ends with
        // the window handle.
        hwnd = CreateSelfDeleting(wnd, nullptr, CAccountWnd::kCaption, 0x96C80000, 0);
        ASSERT_TRUE(hwnd);
        wnd->CenterWindow();
        driver = std::make_unique<CTestDriver>(hwnd);
    }
    // The driver goes first because it works on the handle destroyed next. The handle is checked
    // since a test may have closed the window already, and the global online flag is put back for
    // the next test.
    void TearDown() override {
        driver.reset();
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
        g_bOnline = false;
    }
    // The page constants double as row indexes of the navigation list, so selecting the row takes
    // the same path as a user's choice.
    void Choose(int page) {
        static_cast<CListUI*>(driver->Find("AccountList")->GetInterface("List"))->SelectItem(page);
    }
    template <UINT Msg>
    void Post(std::unique_ptr<MessagePayloadType<Msg>> payload, LPARAM lParam = 0) {
        // A fatal assertion leaves only this helper, not the test that called it, which is also
        // why the helper has to return void.
        ASSERT_TRUE(PostPayloadMessage<Msg>(hwnd, std::move(payload), lParam));
    }
    // True as soon as the line was logged at least that many times, also when this happened before
    // the call. It sets no upper bound; where a request must not be repeated, the tests compare
    // the exact count.
    bool Asked(const std::string& line, size_t times = 1) {
        return CTestDriver::WaitFor([&] { return service->Count(line) >= times; });
    }
    CContainerUI* Container(const std::string& name) {
        return static_cast<CContainerUI*>(driver->Find(name)->GetInterface("Container"));
    }
    std::string SubText(CControlUI* parent, const char* name) {
        CControlUI* c = static_cast<CContainerUI*>(parent->GetInterface("Container"))->FindSubControl(name);
        // The marker keeps a control that does not exist apart from one whose text is empty.
        return c ? c->GetText() : "<missing>";
    }
    bool SubVisible(CControlUI* parent, const char* name) {
        CControlUI* c = static_cast<CContainerUI*>(parent->GetInterface("Container"))->FindSubControl(name);
        return c && c->IsVisible();
    }
    // Reads the chosen tab inside a row. The named control has to exist and be a tab layout, as
    // neither is checked here.
    int TabOf(CControlUI* parent, const char* name) {
        CControlUI* c = static_cast<CContainerUI*>(parent->GetInterface("Container"))->FindSubControl(name);
        return static_cast<CTabLayoutUI*>(c->GetInterface("TabLayout"))->GetCurSel();
    }
    // The rows are named by order or invoice id, so this list of names shows both which rows exist
    // and their order.
    std::vector<std::string> RowNames(const char* list) {
        std::vector<std::string> names;
        auto* l = static_cast<CListUI*>(driver->Find(list)->GetInterface("List"));
        for (int i = 0; i < l->GetCount(); ++i)
            names.push_back(l->GetItemAt(i)->GetName());
        return names;
    }
    // Clicks the middle of a control inside one row, where names repeat from row to row and a
    // search through the whole window would not tell them apart. A hidden or absent control gives
    // false.
    bool ClickIn(CControlUI* row, const char* name) {
        CControlUI* c = static_cast<CContainerUI*>(row->GetInterface("Container"))->FindSubControl(name);
        if (!c || !c->IsVisible())
            return false;
        driver->Find("ContentTabLayout");  // lays the window out
        // The position is read only after the layout above; a row that was just added or moved
        // would otherwise still carry an old rectangle.
        const RECT at = c->GetPos();
        return driver->ClickAt({(at.left + at.right) / 2, (at.top + at.bottom) / 2});
    }

    vt::test::TempEnv env;
    std::shared_ptr<RecordingAccountService> service;
    CAccountWnd* wnd = nullptr;
    HWND hwnd = nullptr;
    std::unique_ptr<CTestDriver> driver;
    // Texts the window wanted to show in a message box, oldest first.
    std::vector<std::string> told;
    // The answer to the question before an invoice is cancelled; declined unless a test changes
    // it.
    bool confirm = false;
};

TEST_F(AccountWndTest, OpeningAsksBalancesCountsAndInvoicableOrdersAndShowsTheOwnAccountFirst) {
    // Compared whole and without waiting: the four requests have to be sent, in this order, by the
    // time the window is created.
    EXPECT_EQ(service->asked,
              (std::vector<std::string>{"accounts 2", "count 0", "count 1", "invoicable -1"}));
    EXPECT_EQ(service->accountWindow, hwnd) << "named before the first request";
    // The selectors name the own account first and choose the current one.
    auto* combo = static_cast<CComboUI*>(driver->Find("tel_comboAccount")->GetInterface("Combo"));
    // One own account and two organisations make three entries; the service names "o2" as current,
    // which is index 2.
    ASSERT_EQ(combo->GetCount(), 3);
    EXPECT_EQ(combo->GetItemAt(0)->GetText(), "个人账户");
    EXPECT_EQ(combo->GetItemAt(0)->GetUserData(), "u1001");
    EXPECT_EQ(combo->GetCurSel(), 2);

    auto balances = std::make_unique<stAccountBalance>();
    // The own account is sent second but has to be shown first, while the two organisations keep
    // the order in which they came.
    balances->accounts = {
        {"org", "o1", "120", "300"}, {"private", "u1001", "35", "88"}, {"org", "o2", "9", "40"}};
    Post<MSG_ACCOUNT_BALANCES>(std::move(balances));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return Container("BalanceInfo")->GetCount() == 3; }));
    CContainerUI* info = Container("BalanceInfo");
    EXPECT_EQ(SubText(info->GetItemAt(0), "AccountName"), "个人账户");
    // 88 is the last value of the own account's entry, not the 35 before it.
    EXPECT_EQ(SubText(info->GetItemAt(0), "telvalue"), "88");
    EXPECT_EQ(SubText(info->GetItemAt(1), "AccountName"), "星辰科技");
    EXPECT_EQ(SubText(info->GetItemAt(2), "AccountName"), "远山学校");
    EXPECT_TRUE(driver->SaveDocGrab("tallyra-account-balances"));

    // The unpaid badge.
    PostMessage(hwnd, MSG_ACCOUNT_ORDER_COUNT, 3, 0);
    // The message carries the count first and the kind second: 3 orders of kind 0, the unpaid
    // ones. Kind 1 is used for the invoicable orders further down.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return driver->GetText("OrderRedPot") == "待支付3"; }));
    // Requires the badge to be visible only while the order list is; on another page the text
    // alone is checked.
    EXPECT_TRUE(driver->IsVisible("OrderRedPot") || !driver->IsVisible("accountOrderList"));
    PostMessage(hwnd, MSG_ACCOUNT_ORDER_COUNT, 0, 0);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return driver->GetText("OrderRedPot") == "待支付0"; }));
    // A count of 0 still updates the text, but the badge itself is hidden.
    EXPECT_FALSE(driver->Find("OrderRedPot")->IsVisible());

    // A failed request is told in a message box.
    Post<MSG_ACCOUNT_ERROR>(std::make_unique<std::u16string>(u"订单不存在"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !told.empty(); }));
    EXPECT_EQ(told.back(), "订单不存在");
}

TEST_F(AccountWndTest, GoodsTilesTwoToARowWithPromotionsAndSoldOutGoods) {
    Choose(CAccountWnd::kGoods);
    ASSERT_TRUE(Asked("goods 0"));
    // Three goods for three cases: g1 with a promotion that has 3 seconds left, g2 with one that
    // ended an hour before the service's time, and g3 with no promotion and no stock. The time
    // left is the end minus current_date, both from the service, so the clock of the test machine
    // does not matter.
    auto page = std::make_unique<GoodsList>(3);
    (*page)[0].product_id = "g1";
    (*page)[0].product_name = "通话包100分钟";
    (*page)[0].content_abstract = "全国通用，30天有效";
    (*page)[0].selling_price = "12.50";
    (*page)[0].stock_quantity = 20;
    (*page)[0].promotion_flag = true;
    (*page)[0].promotion_price = "10.00";
    (*page)[0].promotion_end_date = "2026/3/1 10:00:03";
    (*page)[0].current_date = "2026/3/1 10:00:00";
    (*page)[1] = (*page)[0];
    (*page)[1].product_id = "g2";
    (*page)[1].product_name = "短信包500条";
    (*page)[1].promotion_end_date = "2026/3/1 09:00:00";  // ended already
    (*page)[1].selling_price = "30.00";
    (*page)[2] = (*page)[1];
    (*page)[2].product_id = "g3";
    (*page)[2].product_name = "会议时长包";
    (*page)[2].promotion_flag = false;
    (*page)[2].stock_quantity = 0;
    // The first message gets a copy because the second one takes the page itself away.
    Post<MSG_ACCOUNT_GOODS_LIST>(std::make_unique<GoodsList>(*page));
    Post<MSG_ACCOUNT_GOODS_LIST>(std::move(page));  // the same page again adds nothing
    CContainerUI* goods = Container("GoodsList");
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return goods->GetCount() == 3; }));
    // The condition is never true, so this just runs the event loop for 50 ms. Without it the
    // count below could be read before the second message arrived and would prove nothing.
    CTestDriver::WaitFor([&] { return false; }, std::chrono::milliseconds(50));  // the repeat is handled
    EXPECT_EQ(goods->GetCount(), 3);
    // Three tiles, two to a row, need two rows, and the fixed height has to cover both.
    EXPECT_EQ(goods->GetFixedHeight(), 260);

    CControlUI* promoted = goods->GetItemAt(0);
    // During a promotion its price takes the place of the selling price, which moves to the old
    // price.
    EXPECT_EQ(SubText(promoted, "SellingPrice"), "￥10.00");
    EXPECT_EQ(SubText(promoted, "OldPrice"), "￥12.50");
    EXPECT_TRUE(SubVisible(promoted, "PromotionArea"));
    EXPECT_EQ(SubText(goods->GetItemAt(1), "SellingPrice"), "￥30.00");  // ended: the normal price
    EXPECT_FALSE(SubVisible(goods->GetItemAt(1), "PromotionArea"));
    EXPECT_TRUE(SubVisible(goods->GetItemAt(2), "StockTip"));
    CControlUI* soldOut = static_cast<CContainerUI*>(goods->GetItemAt(2))->FindSubControl("ViewProductBtn");
    // Goods with a stock of 0 keep their tile and show the stock tip, but the button no longer
    // reacts.
    EXPECT_FALSE(soldOut->IsEnabled());
    EXPECT_TRUE(driver->SaveDocGrab("tallyra-account-goods"));

    // The 3 s promotion reverts on its third tick.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !SubVisible(promoted, "PromotionArea"); },
                                     std::chrono::seconds(8)));
    // When the promotion runs out, the tile returns to the 12.50 it came with, without a new
    // request for the goods.
    EXPECT_EQ(SubText(promoted, "SellingPrice"), "￥12.50");

    // Viewing offline shows the offline box and asks nothing.
    g_bOnline = false;
    // The online flag is read at the click, not when the tile was built, so the same button
    // refuses now and works a few lines later.
    ASSERT_TRUE(ClickIn(promoted, "ViewProductBtn"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !told.empty(); }));
    EXPECT_EQ(told.back(), "您的Veltis处于离线状态，无法使用该功能，请检查网络后重新登录");
    EXPECT_EQ(service->Count("view g1"), 0u);
    g_bOnline = true;
    ASSERT_TRUE(ClickIn(promoted, "ViewProductBtn"));
    EXPECT_TRUE(Asked("view g1"));
}

TEST_F(AccountWndTest, OrdersLocalThenTheServicesNewestFirstWithCancelAndPayPushes) {
    Choose(CAccountWnd::kOrders);
    // Two blanks: a refresh starts with an empty cursor.
    ASSERT_TRUE(Asked("orders  refresh"));
    Post<MSG_ACCOUNT_ORDER_LIST>(std::make_unique<OrderList>(OrderList{
        Order("A2", "通话包100分钟", "20260302100000", 1), Order("A1", "短信包500条", "20260301100000", 2)}));
    Post<MSG_ACCOUNT_ORDER_LIST>(
        std::make_unique<OrderList>(OrderList{Order("A3", "会议时长包", "20260303100000", 9, "30.00"),
                                              Order("A1", "短信包500条", "20260301100000", 2)}));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return RowNames("accountOrderList").size() == 3; }));
    // Four orders arrive in two lists, but A1 is in both and must give one row. The rows follow
    // the creation time downwards, the 3rd, 2nd and 1st of March, whatever list an order came in.
    EXPECT_EQ(RowNames("accountOrderList"), (std::vector<std::string>{"A3", "A2", "A1"}));
    CContainerUI* list = Container("accountOrderList");
    CControlUI* unpaid = list->FindSubControl("A2");
    // Payment status 1 is unpaid: the button pays, cancelling is offered, and the status tab has
    // the same index as the status.
    EXPECT_EQ(SubText(unpaid, "orderBuy"), "支付");
    EXPECT_TRUE(SubVisible(unpaid, "orderCancel"));
    EXPECT_EQ(SubText(unpaid, "orderPrice"), "￥12.50");
    EXPECT_EQ(SubText(unpaid, "orderCreateData"), "2026-03-02 10:00:00");
    EXPECT_EQ(TabOf(unpaid, "orderStatus"), 1);
    PostMessage(hwnd, MSG_ACCOUNT_ORDER_COUNT, 1, 0);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return driver->IsVisible("OrderRedPot"); }));
    EXPECT_TRUE(driver->SaveDocGrab("tallyra-account-orders"));

    ASSERT_TRUE(ClickIn(unpaid, "orderCancel"));
    // The click only sends the request. The row changes once the cancelled message below arrives,
    // which the test posts in the service's place.
    ASSERT_TRUE(Asked("cancel A2"));
    Post<MSG_ACCOUNT_ORDER_CANCELLED>(std::make_unique<std::string>("A2"));
    // The same row pointer is read again, so the row has to be updated in place and not replaced
    // by a new one.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return TabOf(unpaid, "orderStatus") == 9; }));
    EXPECT_EQ(SubText(unpaid, "orderBuy"), "再次购买");
    EXPECT_FALSE(SubVisible(unpaid, "orderCancel"));

    // A pay push: paid, and the balances are read again.
    Post<MSG_ACCOUNT_ORDER_LIST>(
        std::make_unique<OrderList>(OrderList{Order("A4", "通话包", "20260304100000", 1)}));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return list->FindSubControl("A4") != nullptr; }));
    // Opening the window has asked for the balances already, so the count is taken now and only
    // the increase is checked.
    const size_t balancesBefore = service->Count("accounts 2");
    Post<MSG_ACCOUNT_PAY_NOTICE>(std::make_unique<std::string>("A4"), 2);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return TabOf(list->FindSubControl("A4"), "orderStatus") == 2; }));
    // Read without another wait: by the time the row shows the paid tab, the balances must have
    // been requested.
    EXPECT_EQ(service->Count("accounts 2"), balancesBefore + 1);
    // A4 was created on the 4th of March, later than the others, so it belongs in front.
    EXPECT_EQ(RowNames("accountOrderList").front(), "A4");

    // Choosing an order opens its detail window, which asks for the order; choosing it again raises it.
    ASSERT_TRUE(ClickIn(list->FindSubControl("A3"), "orderName"));
    ASSERT_TRUE(Asked("order A3"));
    // The detail window is a top-level window of its own and is found by its class name, not
    // through this window's driver.
    HWND detail = FindWindow("VeltisOrderDetails", nullptr);
    ASSERT_TRUE(detail);
    ASSERT_TRUE(ClickIn(list->FindSubControl("A3"), "orderName"));
    // Gives a wrong second request 300 ms to appear. The result is ignored on purpose, as running
    // out of time is the good case; the exact count follows.
    CTestDriver::WaitFor([&] { return service->Count("order A3") > 1; }, std::chrono::milliseconds(300));
    EXPECT_EQ(service->Count("order A3"), 1u);
    DestroyWindow(detail);

    // Deleted on the service: the row goes; a new list replaces every row.
    auto gone = Order("A1", "", "20260301100000", 2);
    // A flag of -1 in a list marks an order as deleted. With A4 there are four rows, so removing
    // A1 leaves three.
    gone->flag = -1;
    Post<MSG_ACCOUNT_ORDER_LIST>(std::make_unique<OrderList>(OrderList{gone}));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return RowNames("accountOrderList").size() == 3; }));
    // The window's own order data has to shrink with the list, not just the visible rows.
    EXPECT_EQ(wnd->Orders().Rows().size(), 3u);
}

// Reaching the end of the list asks for older orders, and a guard keeps a second arrival shortly
// afterwards from asking the same again.
TEST_F(AccountWndTest, TwoEndsOfTheOrderListWithinTheGuardSendOneRequest) {
    Choose(CAccountWnd::kOrders);
    OrderList orders;
    for (int i = 0; i < 14; ++i)
        orders.push_back(
            Order("B" + std::to_string(10 + i), "通话包", "202603" + std::to_string(10 + i) + "100000", 2));
    Post<MSG_ACCOUNT_ORDER_LIST>(std::make_unique<OrderList>(orders));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return RowNames("accountOrderList").size() == 14; }));
    // The cursor is the creation time of the oldest order. The loop makes B10 to B23, created from
    // the 10th to the 23rd of March, so the end of the list is B10.
    const std::string more = "orders 20260310100000 more";
    ASSERT_TRUE(driver->Wheel("accountOrderList", -40));
    ASSERT_TRUE(Asked(more));
    // Scrolling up a little and down again reaches the end a second time, now within the guard.
    ASSERT_TRUE(driver->Wheel("accountOrderList", 2));
    ASSERT_TRUE(driver->Wheel("accountOrderList", -40));
    EXPECT_EQ(service->Count(more), 1u);
    // After the guard's timer, the end asks again.
    ASSERT_TRUE(CTestDriver::WaitFor([&] {
        // Each poll leaves the end and returns to it, because the request needs a new arrival
        // there; waiting at the bottom would not be enough.
        driver->Wheel("accountOrderList", 2);
        driver->Wheel("accountOrderList", -40);
        return service->Count(more) == 2;
    }));
}

TEST_F(AccountWndTest, InvoicesAreListedNewestFirstAndCancelledOnlyWhenConfirmed) {
    Choose(CAccountWnd::kInvoices);
    ASSERT_TRUE(Asked("invoices  refresh"));
    // Leaves the fields that the list test does not read at their defaults.
    auto invoice = [](const std::string& id, const std::string& created, int status) {
        auto v = std::make_shared<stInvoice>();
        v->invoiceID = id;
        v->createDate = created;
        v->status = status;
        v->invoiceTitle = "星辰科技有限公司";
        v->invoiceMoney = "500.00";
        return v;
    };
    // Sent in the order I1, I3, I2, so the expected order can only come from sorting by creation
    // date.
    Post<MSG_ACCOUNT_INVOICE_LIST>(std::make_unique<InvoiceList>(
        InvoiceList{invoice("I1", "20260301100000", 3), invoice("I3", "20260303100000", 1),
                    invoice("I2", "20260302100000", 9)}));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return RowNames("HistoryInvoiceList").size() == 3; }));
    EXPECT_EQ(RowNames("HistoryInvoiceList"), (std::vector<std::string>{"I3", "I2", "I1"}));
    EXPECT_EQ(driver->Find("HistoryInvoiceList")->GetFixedHeight(), 149);
    CContainerUI* list = Container("HistoryInvoiceList");
    EXPECT_EQ(SubText(list->FindSubControl("I1"), "status"), "发票已寄");
    // Status 1 is the tab with the cancel button; after the cancellation the same row has to
    // change to tab 0.
    EXPECT_EQ(TabOf(list->FindSubControl("I3"), "InvoiceStatusTab"), 1);
    EXPECT_EQ(SubText(list->FindSubControl("I3"), "money"), "￥500.00");
    EXPECT_TRUE(driver->SaveDocGrab("tallyra-account-invoices"));

    CControlUI* applied = list->FindSubControl("I3");
    ASSERT_TRUE(ClickIn(applied, "CancleInvoiceBtn"));  // declined
    // Lets a wrongly sent request reach the log before its absence is checked.
    CTestDriver::WaitFor([&] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(service->Count("cancelInvoice I3"), 0u);
    confirm = true;
    ASSERT_TRUE(ClickIn(applied, "CancleInvoiceBtn"));
    // As with orders, the request goes out first and the row changes only on the answer.
    ASSERT_TRUE(Asked("cancelInvoice I3"));
    Post<MSG_ACCOUNT_INVOICE_CANCELLED>(std::make_unique<std::string>("I3"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return SubText(applied, "status") == "已取消"; }));
    EXPECT_EQ(TabOf(applied, "InvoiceStatusTab"), 0);
}

// The three fees are 10007, 15798 and 24195 cents, together exactly 50000. As binary fractions
// none of them is exact, and a rounded sum could fall just short of the 500 that an invoice needs.
TEST_F(AccountWndTest, TheInvoicableTotalIsCountedInCents) {
    Choose(CAccountWnd::kInvoicable);
    // The count of kind 1 is the total that the "not selected" figure is taken from: 3 orders
    // minus 3 ticked gives 0.
    PostMessage(hwnd, MSG_ACCOUNT_ORDER_COUNT, 3, 1);
    Post<MSG_ACCOUNT_INVOICABLE_ORDERS>(
        std::make_unique<OrderList>(OrderList{Order("C1", "通话包", "20260301100000", 2, "100.07"),
                                              Order("C2", "短信包", "20260302100000", 2, "157.98"),
                                              Order("C3", "会议包", "20260303100000", 2, "241.95")}),
        -1);
    auto* list = static_cast<CListUI*>(driver->Find("InvoicableOrderList")->GetInterface("List"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return list->GetCount() == 3; }));
    EXPECT_EQ(list->GetFixedHeight(), 140);
    ASSERT_TRUE(driver->Click("IOL_SelAll"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return driver->GetText("IOL_TotalFee") == "￥500.00"; }));
    // The ids are joined by commas in list order, the form in which they go into the invoice
    // request.
    EXPECT_EQ(wnd->Selection().JoinedIds(), "C1,C2,C3");
    EXPECT_EQ(driver->GetText("IOL_SelectedCount"), "已选<c ff0000><f 10>3</f></c>个订单，未选0个订单");
    EXPECT_TRUE(driver->SaveDocGrab("tallyra-account-invoicable"));
    // The request form opens, modal over this window, with the ticked orders' total.
    std::string formFee;
    // Scheduled before the click, because the form is modal and the click may not return until it
    // closes. The timer runs inside the form's event loop, reads the total and closes it.
    QTimer::singleShot(0, [&] {
        HWND form = nullptr;
        CTestDriver::WaitFor(
            [&] { return (form = FindWindow("VeltisGENERATEINVOICEWND", nullptr)) != nullptr; });
        ASSERT_TRUE(form);
        EXPECT_EQ(GetParent(form), hwnd);
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return service->Count("map") == 1; }));
        // Copied into a variable of the test, since the form is gone when the result is compared.
        formFee = CTestDriver(form).GetText("InvoiceFee");
        PostMessage(form, WM_CLOSE, 0, 0);
    });
    ASSERT_TRUE(driver->Click("IOL_CommitBtn"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !formFee.empty(); }));
    EXPECT_EQ(formFee, "￥500.00");
    // No refusal was shown, so a total of exactly 500.00 is enough.
    EXPECT_TRUE(told.empty());

    ASSERT_TRUE(ClickIn(list->GetItemAt(0), "ItemSelOpt"));
    // Without the first order 15798 + 24195 = 39993 cents remain, which is below the limit.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return driver->GetText("IOL_TotalFee") == "￥399.93"; }));
    ASSERT_TRUE(driver->Click("IOL_CommitBtn"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !told.empty(); }));
    EXPECT_EQ(told.back(), "合计满500元才能开发票");

    // The invoice was requested (the request window passes it on): the page starts again.
    const size_t counts = service->Count("count 1"), pages = service->Count("invoicable -1");
    // Posted straight to the account window, as the request form would do after its own answer.
    PostMessage(hwnd, MSG_ACCOUNT_INVOICE_CREATED, 0, 0);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return list->GetCount() == 0; }));
    EXPECT_EQ(service->Count("count 1"), counts + 1);
    EXPECT_EQ(service->Count("invoicable -1"), pages + 1);
    // The ticked orders have to be forgotten with the rows; otherwise the next request could name
    // orders that are no longer listed.
    EXPECT_EQ(wnd->Selection().Count(), 0u);
    EXPECT_EQ(driver->GetText("IOL_TotalFee"), "￥0.00");
}

TEST_F(AccountWndTest, CallRecordPagesComeFromTheCacheOrTheServiceAfterTheLastRow) {
    Choose(CAccountWnd::kCalls);
    // Showing the page sends two requests for the current account: the number of records and the
    // newest records, the latter with an empty last argument.
    ASSERT_TRUE(Asked("bills voice org o2"));
    ASSERT_TRUE(Asked("calls org o2 "));
    auto count = std::make_unique<stBillCount>();
    count->ok = true;
    count->count.type = "voice";
    // With 9 records to a page, 18 records make the 2 pages checked below.
    count->count.count = 18;
    Post<MSG_ACCOUNT_BILL_COUNT>(std::move(count), 1);
    // Builds nine calls whose names and tags count on from first: page(1) gives t1 to t9 and
    // page(10) gives t10 to t18. The first call of each page has a duration of 0, which is shown
    // as not connected.
    auto page = [](int first) {
        auto calls = std::make_unique<TelRecordList>(9);
        for (int i = 0; i < 9; ++i) {
            stTelRecord& r = (*calls)[static_cast<size_t>(i)];
            r.accountId = "o2";
            r.time = "20260301" + std::to_string(10 + i) + "0000";
            r.duration = i == 0 ? "0" : "3725";
            r.called = "1380013800" + std::to_string(i);
            r.calledName = "联系人" + std::to_string(first + i);
            r.tag = "t" + std::to_string(first + i);
        }
        return calls;
    };
    Post<MSG_ACCOUNT_VOICE_BILLS>(page(1), 1);
    auto* list = static_cast<CListUI*>(driver->Find("TelRecordList")->GetInterface("List"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return list->GetCount() == 9; }));
    // The page control depends on the count answer, not on the nine rows received so far.
    EXPECT_TRUE(driver->IsVisible("TelRecordPage"));
    EXPECT_EQ(driver->GetText("TelTotalPage"), "2");
    auto* first = static_cast<CListTextElementUI*>(list->GetItemAt(0)->GetInterface("ListTextElement"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetText(3), "未接通");
    EXPECT_TRUE(driver->SaveDocGrab("tallyra-account-calls"));

    // Page 2 is not cached yet: the service, after the last row's tag.
    ASSERT_TRUE(driver->Click("toTelNextPage"));
    // The tag of the last row on page 1 is the place where the service continues.
    ASSERT_TRUE(Asked("calls org o2 t9"));
    // The page number moves on at once, before the rows of page 2 have arrived.
    EXPECT_EQ(driver->GetText("TelCurPage"), "2");
    Post<MSG_ACCOUNT_VOICE_BILLS>(page(10), 1);
    // Each row carries its record's tag as user data, so the first row's tag tells which page is
    // shown.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return list->GetItemAt(0)->GetUserData() == "t10"; }));
    // 18 cached: both pages from the cache.
    ASSERT_TRUE(driver->Click("toTelUpPage"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return list->GetItemAt(0)->GetUserData() == "t1"; }));
    ASSERT_TRUE(driver->Click("toTelNextPage"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return list->GetItemAt(0)->GetUserData() == "t10"; }));
    // Still one request after going back and forth, so the second visit to page 2 was served from
    // the cache.
    EXPECT_EQ(service->Count("calls org o2 t9"), 1u);
    // t18 is the last record there is; asking after it would mean that the window looked for a
    // third page.
    EXPECT_EQ(service->Count("calls org o2 t18"), 0u);
    ASSERT_TRUE(driver->Click("toTelNextPage"));  // beyond the last page: nothing
    EXPECT_EQ(driver->GetText("TelCurPage"), "2");

    // Showing the page again empties the account's records and asks for the newest.
    Choose(CAccountWnd::kSms);
    Choose(CAccountWnd::kCalls);
    // The second time the log holds this line: the earlier records were dropped and the newest are
    // asked for again.
    ASSERT_TRUE(Asked("calls org o2 ", 2));
}

}  // namespace

namespace {

// The window as the module makes it, without a confirmation of its own: cancelling an invoice asks
// in the tip window (CCancleInvoiceTip), whose "cancelBtn" keeps it and "confirmBtn" cancels it.
class AccountWndTipTest : public AccountWndTest {
protected:
    // Repeats the base class's set-up except for the third constructor argument. TearDown is
    // inherited and works for both.
    void SetUp() override {
        CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/../");
        g_bOnline = true;
        service = std::make_shared<RecordingAccountService>();
        wnd = new CAccountWnd(service, [this](const std::string& text, HWND) { told.push_back(text); });
        hwnd = CreateSelfDeleting(wnd, nullptr, CAccountWnd::kCaption, 0x96C80000, 0);
        ASSERT_TRUE(hwnd);
        wnd->CenterWindow();
        driver = std::make_unique<CTestDriver>(hwnd);
    }
};

TEST_F(AccountWndTipTest, CancellingAnInvoiceAsksInTheTipWindow) {
    Choose(CAccountWnd::kInvoices);
    ASSERT_TRUE(Asked("invoices  refresh"));
    auto invoice = std::make_shared<stInvoice>();
    invoice->invoiceID = "I3";
    invoice->createDate = "20260303100000";
    invoice->status = 1;
    Post<MSG_ACCOUNT_INVOICE_LIST>(std::make_unique<InvoiceList>(InvoiceList{invoice}));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return RowNames("HistoryInvoiceList").size() == 1; }));
    CControlUI* applied = Container("HistoryInvoiceList")->FindSubControl("I3");
    // Declining comes first, so that its expected count is still 0; confirming afterwards raises
    // it to 1. In the other order the second check could not tell a wrong request from the earlier
    // one.
    for (const char* answer : {"cancelBtn", "confirmBtn"}) {
        SCOPED_TRACE(answer);
        // Without this flag the wait after the click could succeed before the tip window had ever
        // opened, as there is no such window then either.
        bool tipShown = false;
        // The timer is set before the click because the tip window runs its own loop; the answer
        // has to be given from inside it.
        QTimer::singleShot(0, [&] {
            HWND tip = nullptr;
            CTestDriver::WaitFor(
                [&] { return (tip = FindWindow("VeltisCancleInvoiceTipWnd", nullptr)) != nullptr; });
            ASSERT_TRUE(tip);
            tipShown = true;
            EXPECT_EQ(GetParent(tip), hwnd);
            CTestDriver d(tip);
            EXPECT_TRUE(d.Click(answer));
        });
        ASSERT_TRUE(ClickIn(applied, "CancleInvoiceBtn"));
        ASSERT_TRUE(CTestDriver::WaitFor(
            [&] { return tipShown && !FindWindow("VeltisCancleInvoiceTipWnd", nullptr); }));
        // Gives a request that follows the closing of the tip time to be logged, and a wrong one
        // time to show itself.
        CTestDriver::Pump(std::chrono::milliseconds(30));
        EXPECT_EQ(service->Count("cancelInvoice I3"), std::string(answer) == "confirmBtn" ? 1u : 0u);
    }
}

// A row's click ticks or unticks it; choosing the page's row in the navigation reloads the page.
TEST_F(AccountWndTest, TheInvoicablePageTicksARowOnItsClickAndReloadsWhenChosen) {
    Choose(CAccountWnd::kInvoicable);
    // Twice, because opening the window has already sent both requests once.
    ASSERT_TRUE(Asked("count 1", 2));
    ASSERT_TRUE(Asked("invoicable -1", 2));
    PostMessage(hwnd, MSG_ACCOUNT_ORDER_COUNT, 2, 1);
    Post<MSG_ACCOUNT_INVOICABLE_ORDERS>(
        std::make_unique<OrderList>(OrderList{Order("C1", "通话包", "20260301100000", 2, "300.00"),
                                              Order("C2", "短信包", "20260302100000", 2, "200.00")}),
        -1);
    auto* list = static_cast<CListUI*>(driver->Find("InvoicableOrderList")->GetInterface("List"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return list->GetCount() == 2; }));
    // Clicks the label with the order's name, not the tick box, so the whole row has to work as
    // the switch.
    ASSERT_TRUE(ClickIn(list->GetItemAt(1), "ItemOrderNameLab"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return driver->GetText("IOL_TotalFee") == "￥200.00"; }));
    // One of the two orders counted by the message is ticked, which leaves one.
    EXPECT_EQ(driver->GetText("IOL_SelectedCount"), "已选<c ff0000><f 10>1</f></c>个订单，未选1个订单");
    ASSERT_TRUE(ClickIn(list->GetItemAt(1), "ItemOrderNameLab"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return driver->GetText("IOL_TotalFee") == "￥0.00"; }));
    // chosen again: asked again and emptied by the answer marked -1
    Choose(CAccountWnd::kGoods);
    Choose(CAccountWnd::kInvoicable);
    // The third time: once at opening and once for each choice of this page.
    ASSERT_TRUE(Asked("count 1", 3));
    ASSERT_TRUE(Asked("invoicable -1", 3));
    // No answer has been posted since the page was chosen again, so the rows have to be gone
    // before one arrives.
    EXPECT_EQ(list->GetCount(), 0);
}

}  // namespace
