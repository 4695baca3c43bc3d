// The purchase window with its payment hint, the order and invoice detail windows and the invoice
// request form under Xvfb over a recording service: what they ask, how they show the answers, what
// the user's clicks send, and the registries that keep one window per object.
#include <gtest/gtest.h>

#include "RecordingAccountService.h"
#include "dui/ComboUI.h"
#include "dui/ContainerUI.h"
#include "dui/LabelUI.h"
#include "dui/ListUI.h"
#include "dui/PaintManagerUI.h"
#include "dui/SelfDeletingWindow.h"
#include "dui/TabLayoutUI.h"
#include "dui/TestDriver.h"
#include "dui/WindowApi.h"
#include "tallyra/window/AccountWnd.h"
#include "tallyra/window/InvoiceRequestWnd.h"
#include "tallyra/window/OrderDetailWnd.h"
#include "tallyra/window/PurchaseWnd.h"
#include "utilix/SysUtil.h"
#include "win/MessagePayload.h"

using namespace DuiLib;
using namespace Tallyra;

namespace {

// Opens the purchase, order detail, invoice detail and invoice request windows over a recording
// service and follows each through its answers and clicks. Most windows are opened by the
// functions the program itself uses, which enter them in the registries of one shared
// CAccountWindows, and the tests look them up there by goods, order or invoice id. Answers are
// either posted to a window directly or handed to the forwarding functions, which find the window
// by id. Messages to the user and pages to open go through hooks that only record them. The
// windows have to be gone before the fixture is, because the hooks point back to it.
class DetailWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/../");
        g_bOnline = true;
        service = std::make_shared<RecordingAccountService>();
        AccountWindowHooks hooks;
        hooks.tell = [this](const std::string& text, HWND) { told.push_back(text); };
        // Records the target and reports success, so no browser is started by a test.
        hooks.open = [this](const std::string& target) {
            opened.push_back(target);
            return true;
        };
        // Read once and kept for the whole run, since the hooks hold a pointer to it.
        // VT_SOURCE_DIR has to be set in the environment; a string cannot be made from a null
        // result.
        static const AreaList areas =
            ReadAreaList(std::string(std::getenv("VT_SOURCE_DIR")) + "/common/Res/area_list.xml");
        hooks.areas = &areas;
        // The address is the base to which the invoice form adds the name of its explanation page.
        windows = std::make_shared<CAccountWindows>("http://org.example/", hooks);
    }
    // Closes the registered windows, then the hints and forms left over, and finally waits until
    // the registries are empty, so that no window of this test is found by the next one.
    void TearDown() override {
        windows->CloseAll();
        // These kinds are in no registry and are searched by class name. One search finds one
        // window, so it is repeated until there is none.
        for (const char* kind : {"VeltisAccountHint", "VeltisAccountHintBg", "VeltisGENERATEINVOICEWND"})
            while (HWND h = FindWindow(kind, nullptr))
                DestroyWindow(h);
        CTestDriver::WaitFor([&] {
            return !windows->orderDetails.Size() && !windows->invoiceDetails.Size() &&
                   !windows->productPurchases.Size() && !windows->orderPurchases.Size();
        });
        g_bOnline = false;
    }
    bool Asked(const std::string& line, size_t times = 1) {
        return CTestDriver::WaitFor([&] { return service->Count(line) >= times; });
    }
    template <UINT Msg>
    void Post(HWND to, std::unique_ptr<MessagePayloadType<Msg>> payload, LPARAM lParam = 0) {
        ASSERT_TRUE(PostPayloadMessage<Msg>(to, std::move(payload), lParam));
    }
    static int TabOf(CTestDriver& d, const char* name) {
        return static_cast<CTabLayoutUI*>(d.Find(name)->GetInterface("TabLayout"))->GetCurSel();
    }
    // Null for an id without an entry as well as for an entry whose window no longer exists, so a
    // result other than null is a window that can be driven.
    static HWND Live(const DetailWindowRegistry& registry, const std::string& id) {
        HWND h = registry.Find(id);
        return h && IsWindow(h) ? h : nullptr;
    }
    // Goods that can be bought, with 20 in stock. A promotion price adds a promotion that ends
    // exactly one day after the service's current time; without one the flag stays off.
    static std::unique_ptr<stGoodsDetail> Goods(const std::string& price, const std::string& promotion = {}) {
        auto g = std::make_unique<stGoodsDetail>();
        g->product_id = "g1";
        g->product_name = "通话包100分钟";
        g->content = "全国通用，30天有效";
        g->selling_price = price;
        g->stock_quantity = 20;
        g->status = 1;
        if (!promotion.empty()) {
            g->promotion_flag = true;
            g->promotion_price = promotion;
            g->promotion_end_date = "2026/3/2 10:00:00";
            g->current_date = "2026/3/1 10:00:00";
        }
        return g;
    }
    // Created at 10:00:00 with a limit of 2 hours, the order runs out at 12:00:00; the service's
    // time is 11:59:58, so 2 seconds are left to pay. The default payment type 2 is WeChat.
    static std::unique_ptr<stOrderDetail> Detail(const std::string& id, int status, int paidType = 2) {
        auto o = std::make_unique<stOrderDetail>();
        o->orderID = id;
        o->orderName = "通话包100分钟";
        o->orderdetail = "全国通用";
        o->orderContent = "通话包 100 分钟";
        o->amount = 3;
        o->generalFee = "30.00";
        o->createData = "20260301100000";
        o->currentDate = "20260301115958";
        o->orderTimeout = "2";
        o->paidData = "20260301103000";
        o->payStatus = status;
        o->paidType = paidType;
        o->productionID = "g1";
        return o;
    }
    // Opens the purchase window of g1 and gives it the goods.
    HWND Purchase(std::unique_ptr<stGoodsDetail> goods) {
        BuyProduct("g1", service, windows);
        HWND h = Live(windows->productPurchases, "g1");
        // Expectations are used here instead of assertions, because a fatal assertion cannot stand
        // in a function that returns a value.
        EXPECT_TRUE(h);
        EXPECT_TRUE(Asked("product g1"));
        PostPayloadMessage<MSG_ACCOUNT_GOODS_DETAIL>(h, std::move(goods));
        return h;
    }

    std::shared_ptr<RecordingAccountService> service;
    AccountWindowsPtr windows;
    std::vector<std::string> told, opened;
};

TEST_F(DetailWndTest, ThePurchaseTotalIsThePromotionsFeeAndTheOrderSendsBothFees) {
    HWND h = Purchase(Goods("12.50"));
    CTestDriver d(h);
    // The count starts at 1, so the first total equals the price of one piece.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.GetText("payTotalMoney") == "￥12.50"; }));
    ASSERT_TRUE(d.Click("addBtn"));
    ASSERT_TRUE(d.Click("addBtn"));
    // Two clicks raise the count to 3, and 3 x 12.50 = 37.50.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.GetText("payTotalMoney") == "￥37.50"; }));
    EXPECT_EQ(d.GetText("paycountEdit"), "3");
    EXPECT_FALSE(d.IsVisible("PromotionArea"));

    // The same goods on promotion at 10: the total is the promotion's, both fees go with the order.
    Post<MSG_ACCOUNT_GOODS_DETAIL>(h, Goods("12.50", "10"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.IsVisible("PromotionArea"); }));
    // Up to 4 and back to 3: the count ends where it was, but the total is worked out again with
    // the promotion price, 3 x 10 = 30.00.
    ASSERT_TRUE(d.Click("addBtn"));
    ASSERT_TRUE(d.Click("subBtn"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.GetText("payTotalMoney") == "￥30.00"; }));
    // The price is shown as it came, without decimals, while the calculated total has two.
    EXPECT_EQ(d.GetText("SellingPrice"), "￥10") << "as the service wrote it";
    EXPECT_EQ(d.GetText("OldPrice"), "￥12.50");
    // From the 1st of March 10:00:00 to the 2nd at the same time is exactly one day.
    EXPECT_EQ(d.GetText("PromotionTime"), "剩余1天0时0分0秒");
    EXPECT_TRUE(d.SaveDocGrab("tallyra-purchase"));

    ASSERT_TRUE(d.Click("payBtn"));  // no method chosen: nothing is sent
    ASSERT_TRUE(d.Click("OPT_Wechat"));
    ASSERT_TRUE(d.Click("payBtn"));
    ASSERT_TRUE(Asked("create g1"));
    // One order after two clicks on the pay button shows that the first one, without a payment
    // method, sent nothing.
    ASSERT_EQ(service->orders.size(), 1u);
    // totalFee is the price without the promotion, 3 x 12.50, and generalFee is what is really
    // paid, 3 x 10.
    EXPECT_EQ(service->orders[0].totalFee, "37.50");
    EXPECT_EQ(service->orders[0].generalFee, "30.00");
    EXPECT_EQ(service->orders[0].amount, 3);
    EXPECT_EQ(service->orders[0].paidType, 2);

    // A count of 0, or offline: refused.
    ASSERT_TRUE(d.Click("subBtn"));
    ASSERT_TRUE(d.Click("subBtn"));
    ASSERT_TRUE(d.Click("subBtn"));
    // Three clicks take the count from 3 to 0; the button does not stop at 1.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.GetText("paycountEdit") == "0"; }));
    ASSERT_TRUE(d.Click("payBtn"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !told.empty(); }));
    EXPECT_EQ(told.back(), "请先选择购买数量。");
    g_bOnline = false;
    // The count is still 0, yet the offline text is shown, so the connection is checked before the
    // count.
    ASSERT_TRUE(d.Click("payBtn"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return told.size() == 2; }));
    EXPECT_EQ(told.back(), "您的Veltis处于离线状态，无法使用该功能，请检查网络后重新登录");
    // Neither refusal has added an order to the one sent before.
    EXPECT_EQ(service->orders.size(), 1u);
}

TEST_F(DetailWndTest, APerUserLimitOfTwoStopsTheCount) {
    auto goods = Goods("12.50", "10");
    // Set after the helper, as the limit is off in the other tests. It counts pieces for each
    // user.
    goods->account_limit_quantity = 2;
    HWND h = Purchase(std::move(goods));
    CTestDriver d(h);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.IsVisible("limitTip"); }));
    EXPECT_EQ(d.GetText("limitTip"), "<c #808080>(每个用户限购</c><c #FF0000>2</c><c #808080>个)</c>");
    ASSERT_TRUE(d.Click("addBtn"));
    ASSERT_TRUE(d.Click("addBtn"));
    ASSERT_TRUE(d.Click("addBtn"));
    // Three clicks from 1 stop at the limit of 2, and 2 x 10 = 20.00.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.GetText("payTotalMoney") == "￥20.00"; }));
    EXPECT_EQ(d.GetText("paycountEdit"), "2");
    // Typing 3: the count goes back to 0, the total stays.
    d.Find("paycountEdit")->SetText("3");
    // Typing is treated differently from the button: a number above the limit is not cut to 2 but
    // reset to 0.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.GetText("paycountEdit") == "0"; }));
    EXPECT_EQ(d.GetText("payTotalMoney"), "￥20.00");
}

TEST_F(DetailWndTest, AQrAnswerShowsTheHintOverThePurchaseAndItsButtonShowsTheResult) {
    HWND h = Purchase(Goods("12.50"));
    CTestDriver d(h);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !d.GetText("payTotalMoney").empty(); }));
    // The order is created: the window now pays it, no longer the goods.
    SendPayloadMessage<MSG_ACCOUNT_ORDER_CREATED>(h, std::string("A7"));
    // The message was sent, not posted, so it has been handled here and no wait is needed. The
    // window has moved from the goods' registry to the orders' under its new id.
    EXPECT_EQ(Live(windows->orderPurchases, "A7"), h);
    EXPECT_EQ(windows->productPurchases.Find("g1"), nullptr);

    // Any image that can be loaded will do, as only the path is handed over and the code itself is
    // not read.
    const std::string qr = std::string(std::getenv("VT_SOURCE_DIR")) + "/client/skin/MUCRoomAvatar.png";
    // The last argument tells the two kinds of answer apart: 1 for an image to be shown in the
    // hint, 0 for a page to be opened.
    Post<MSG_ACCOUNT_PAY_PAGE>(h, std::make_unique<stPayPage>(stPayPage{qr, "A71"}), 1);
    HWND hint = nullptr;
    ASSERT_TRUE(
        CTestDriver::WaitFor([&] { return (hint = FindWindow("VeltisAccountHint", nullptr)) != nullptr; }));
    CTestDriver hd(hint);
    EXPECT_EQ(TabOf(hd, "ContentPage"), 0);
    // An image is shown in the hint itself and must not be opened outside.
    EXPECT_TRUE(opened.empty());
    RECT owner{}, placed{};
    GetWindowRect(h, &owner);
    // The hint takes its final size after it appears, so both the rectangle and its size are read
    // again until they fit.
    ASSERT_TRUE(CTestDriver::WaitFor([&] {
        GetWindowRect(hint, &placed);
        return placed.right - placed.left == 315 && placed.bottom - placed.top == 305;
    }));
    // Centred over the purchase window: with an owner at left 100 and 615 wide, the hint starts at
    // 100 + (615 - 315) / 2 = 250.
    EXPECT_EQ(placed.left, owner.left + (owner.right - owner.left - 315) / 2);
    // The height is centred with 315 although the hint is 305 high, then moved down by 10. An
    // owner at top 100 and 515 high gives 100 + 100 + 10 = 210.
    EXPECT_EQ(placed.top, owner.top + (owner.bottom - owner.top - 315) / 2 + 10);
    // The hint's parent is a window of its own behind it, which has to disappear together with the
    // hint.
    HWND background = GetParent(hint);
    ASSERT_TRUE(background && IsWindow(background));
    EXPECT_TRUE(hd.SaveDocGrab("tallyra-payment-hint-qr"));

    // "已完成支付": the result page asks for the order's detail and shows it.
    ASSERT_TRUE(hd.Click("payEdBtn"));
    ASSERT_TRUE(Asked("order A7"));
    EXPECT_EQ(TabOf(d, "ContentTabLayout"), 1);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(hint) && !IsWindow(background); }));
    // Finds the purchase window by the order id A7, which works only because the window was
    // registered under it when the order was created.
    ForwardOrderDetail(*Detail("A7", 2, 3), *windows);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.GetText("orderID") == "A7"; }));
    EXPECT_EQ(d.GetText("orderPayMethod"), "支付宝支付");
    // This page shows the fee without a money sign and the orderdetail text; the order detail
    // window shows the sign and the orderContent text instead.
    EXPECT_EQ(d.GetText("orderGenerateFee"), "30.00");
    EXPECT_EQ(d.GetText("orderAmount"), "3");
    EXPECT_EQ(d.GetText("orderDetail"), "全国通用");
    EXPECT_EQ(d.Find("orderStatusImage")->GetFixedWidth(), 160);
    EXPECT_TRUE(d.SaveDocGrab("tallyra-purchase-result"));

    // The result's order opens in the order detail window, and the purchase window closes.
    ASSERT_TRUE(d.Click("LookOrderDetailsBtn"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(h); }));
    // The order moves on to its own window, so the id is now found among the order details and no
    // longer among the purchases.
    EXPECT_TRUE(Live(windows->orderDetails, "A7"));
    EXPECT_EQ(windows->orderPurchases.Find("A7"), nullptr);
}

TEST_F(DetailWndTest, APageAnswerOpensThePageAndTheHintsSecondPageAndAPaidNoticeShowsTheResult) {
    HWND h = Purchase(Goods("12.50"));
    CTestDriver d(h);
    SendPayloadMessage<MSG_ACCOUNT_ORDER_CREATED>(h, std::string("A8"));
    // The file does not have to exist, since the hook only notes its name.
    Post<MSG_ACCOUNT_PAY_PAGE>(h, std::make_unique<stPayPage>(stPayPage{"/tmp/VTPayIndex-1.html", "A80"}), 0);
    HWND hint = nullptr;
    ASSERT_TRUE(
        CTestDriver::WaitFor([&] { return (hint = FindWindow("VeltisAccountHint", nullptr)) != nullptr; }));
    EXPECT_EQ(opened, (std::vector<std::string>{"/tmp/VTPayIndex-1.html"}));
    CTestDriver hd(hint);
    // The hint's second page, which is also smaller than the one with the image.
    EXPECT_EQ(TabOf(hd, "ContentPage"), 1);
    RECT placed{};
    ASSERT_TRUE(CTestDriver::WaitFor([&] {
        GetWindowRect(hint, &placed);
        return placed.right - placed.left == 280 && placed.bottom - placed.top == 180;
    }));
    EXPECT_TRUE(hd.SaveDocGrab("tallyra-payment-hint-page"));

    // The payment service reports the order paid: the hint closes, the result page asks the detail.
    ForwardOrderPaid("A8", *windows);
    // Nobody clicked in the hint here; the notice alone has to close it and switch the purchase to
    // its result page.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(hint); }));
    ASSERT_TRUE(Asked("order A8"));
    EXPECT_EQ(TabOf(d, "ContentTabLayout"), 1);
}

TEST_F(DetailWndTest, GoodsThatCannotBeBoughtShowTheThirdPageWhoseButtonClosesThePurchase) {
    auto goods = Goods("12.50");
    // Status 0 marks goods that cannot be bought, even though 20 are in stock.
    goods->status = 0;
    HWND h = Purchase(std::move(goods));
    HWND hint = nullptr;
    ASSERT_TRUE(
        CTestDriver::WaitFor([&] { return (hint = FindWindow("VeltisAccountHint", nullptr)) != nullptr; }));
    CTestDriver hd(hint);
    EXPECT_EQ(TabOf(hd, "ContentPage"), 2);
    EXPECT_EQ(CTestDriver(h).GetText("ProductName"), "通话包100分钟");  // the page stays filled
    ASSERT_TRUE(hd.Click("IKonwnBtn"));
    // The button on this page ends the purchase as well, not just the hint.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(h) && !IsWindow(hint); }));
}

TEST_F(DetailWndTest, PurchaseWindowsAreKeptByGoodsAndOrderAndAClosingOneRemovesOnlyItsOwnEntry) {
    BuyProduct("g1", service, windows);
    HWND first = Live(windows->productPurchases, "g1");
    ASSERT_TRUE(first);
    BuyProduct("g1", service, windows);
    EXPECT_EQ(Live(windows->productPurchases, "g1"), first) << "raised, not a second";

    // Paying an existing order twice: two windows, the registry names the newer.
    HWND older = PayOrder("g1", "A9", 2, "25.00", 3, service, windows);
    HWND newer = PayOrder("g1", "A9", 2, "25.00", 3, service, windows);
    ASSERT_TRUE(older && newer && older != newer);
    EXPECT_EQ(windows->orderPurchases.Find("A9"), newer);
    CTestDriver d(newer);
    // The second count page shows the order's count in a disabled field, and the buttons to change
    // it are hidden.
    EXPECT_EQ(TabOf(d, "CountTabLayout"), 1);
    EXPECT_EQ(d.GetText("paycountEdit1"), "2");
    EXPECT_FALSE(d.IsEnabled("paycountEdit1"));
    EXPECT_FALSE(d.Find("addBtn")->IsVisible());
    EXPECT_TRUE(d.IsSelected("OPT_AliPay"));
    Post<MSG_ACCOUNT_GOODS_DETAIL>(newer, Goods("12.50", "10"));
    // The order's own fee stands. The promotion price that has just arrived would give 2 x 10 =
    // 20.00.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.GetText("payTotalMoney") == "￥25.00"; }));
    DestroyWindow(older);
    // The older window must not remove the entry, which by now belongs to the newer one; otherwise
    // later answers for A9 would find no window.
    EXPECT_EQ(windows->orderPurchases.Find("A9"), newer);
    ASSERT_TRUE(d.Click("payBtn"));
    ASSERT_TRUE(Asked("pay A9"));
    // Payment type 3 goes out as the two-digit text "03".
    EXPECT_EQ(service->payments.back().paytypeid, "03");
    EXPECT_EQ(service->payments.back().paymethodid, "01");
    DestroyWindow(newer);
    EXPECT_EQ(windows->orderPurchases.Find("A9"), nullptr);
}

TEST_F(DetailWndTest, AnUnpaidOrdersCountDownShowsTwoOneZeroSecondsAndStops) {
    // Made directly and not through OpenOrderDetail, so that the test has the object and can ask
    // whether it is counting down.
    auto* wnd = new COrderDetailWnd("O1", service, windows);
    HWND h = CreateSelfDeleting(wnd, nullptr, COrderDetailWnd::kCaption, 0x10080000, 0x60000);
    ASSERT_TRUE(h);
    // Entered by hand for the same reason; the window is to be found under its order id like one
    // opened in the usual way.
    windows->orderDetails.Set("O1", h);
    CTestDriver d(h);
    ASSERT_TRUE(Asked("order O1"));
    Post<MSG_ACCOUNT_ORDER_DETAIL>(h, Detail("O1", 1));
    std::vector<std::string> shown;
    ASSERT_TRUE(CTestDriver::WaitFor(
        [&] {
            const std::string now = d.GetText("paymentCountDown");
            // Keeps a text only when it differs from the last one, as the condition is polled many
            // times within a second.
            if (now.rfind("剩余", 0) == 0 && (shown.empty() || shown.back() != now))
                shown.push_back(now);
            // Before the answer arrives no count-down is running either, so a stopped one is
            // accepted only after two texts were seen.
            return !wnd->CountingDown() && shown.size() > 1;
        },
        std::chrono::seconds(8)));
    // The order of these texts shows that 0 is still displayed before the count-down stops.
    EXPECT_EQ(shown, (std::vector<std::string>{"剩余0天0时0分2秒", "剩余0天0时0分1秒", "剩余0天0时0分0秒"}));
    EXPECT_TRUE(d.IsVisible("orderCancelBtn"));
    EXPECT_EQ(d.GetText("orderPayBtn"), "去支付");
    EXPECT_EQ(d.GetText("orderGenerateFee"), "￥30.00");
    EXPECT_EQ(d.GetText("orderDetail"), "通话包 100 分钟");
    EXPECT_EQ(d.GetText("orderCreateTime"), "2026-03-01 10:00:00");
    EXPECT_TRUE(d.SaveDocGrab("tallyra-order-detail-unpaid"));

    // Time already up: cancel and the area show, no count-down runs.
    auto late = Detail("O1", 1);
    // 13:00:00 is an hour past the limit of 12:00:00.
    late->currentDate = "20260301130000";
    Post<MSG_ACCOUNT_ORDER_DETAIL>(h, std::move(late));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.IsVisible("timeRemainingArea"); }));
    EXPECT_FALSE(wnd->CountingDown());

    // "去支付" opens a purchase window for this order with its fee and method.
    ASSERT_TRUE(d.Click("orderPayBtn"));
    // The window was opened by the click itself, so the registry can be read at once.
    HWND paying = Live(windows->orderPurchases, "O1");
    ASSERT_TRUE(paying);
    // Payment type 2 of the order selects WeChat in the new window.
    EXPECT_TRUE(CTestDriver(paying).IsSelected("OPT_Wechat"));

    // Cancelled at once, before the service answers.
    ASSERT_TRUE(d.Click("orderCancelBtn"));
    ASSERT_TRUE(Asked("cancel O1"));
    // The service has only logged the request and no answer was posted, so the window has changed
    // by itself.
    EXPECT_FALSE(d.Find("orderCancelBtn")->IsVisible());
    EXPECT_FALSE(d.Find("timeRemainingArea")->IsVisible());
    EXPECT_EQ(d.GetText("orderPayBtn"), "再次购买");
    EXPECT_EQ(d.Find("orderStatusImage")->GetBkImage(), "orderCancel.png");
}

TEST_F(DetailWndTest, APaidOrderNamesItsMethodAndBuysAgainInOneWindowPerOrder) {
    OpenOrderDetail("O2", service, windows);
    HWND h = Live(windows->orderDetails, "O2");
    ASSERT_TRUE(h);
    OpenOrderDetail("O2", service, windows);
    EXPECT_EQ(Live(windows->orderDetails, "O2"), h);
    // The second call raised the existing window and did not ask for the order again.
    EXPECT_EQ(service->Count("order O2"), 1u) << "one window";
    CTestDriver d(h);
    struct Case {
        int paidType;
        const char* text;
    };
    // Two known payment types and 7, which is not one and gets the text for an invalid type.
    for (const Case& c : {Case{3, "支付宝支付"}, Case{1, "银联支付"}, Case{7, "非法类型"}}) {
        SCOPED_TRACE(c.paidType);
        Post<MSG_ACCOUNT_ORDER_DETAIL>(h, Detail("O2", 2, c.paidType));
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.GetText("orderPayMethod") == c.text; }));
    }
    EXPECT_TRUE(d.IsVisible("paidTimeArea"));
    EXPECT_EQ(d.GetText("orderPaidTime"), "2026-03-01 10:30:00");
    EXPECT_FALSE(d.Find("orderCancelBtn")->IsVisible());
    EXPECT_EQ(d.GetText("orderPayBtn"), "再次购买");
    EXPECT_TRUE(d.SaveDocGrab("tallyra-order-detail-paid"));
    ASSERT_TRUE(d.Click("orderPayBtn"));
    // Buying again starts from the goods g1, not from the paid order O2, so the window is in the
    // goods' registry.
    EXPECT_TRUE(Live(windows->productPurchases, "g1"));
    EXPECT_TRUE(Asked("product g1"));
    DestroyWindow(h);
    EXPECT_EQ(windows->orderDetails.Find("O2"), nullptr);
}

TEST_F(DetailWndTest, AnInvoiceDetailShowsItsStateAndItsOrdersNewestFirst) {
    OpenInvoiceDetail("V1", service, windows);
    HWND h = Live(windows->invoiceDetails, "V1");
    ASSERT_TRUE(h);
    OpenInvoiceDetail("V1", service, windows);
    // As for orders, an open window is raised without a second request.
    EXPECT_EQ(service->Count("invoiceDetail V1"), 1u) << "one window";
    CTestDriver d(h);
    // Kept by the test and passed by reference, so that it can be sent again below with another
    // status.
    auto invoice = std::make_unique<stInvoiceDetail>();
    invoice->invoiceID = "V1";
    invoice->status = 3;
    invoice->invoiceTitle = "演示科技有限公司";
    invoice->invoiceMoney = "500.00";
    invoice->invoiceTypeName = "增值税普通发票";
    invoice->createDate = "20260301100000";
    invoice->logCompany = "顺丰速运";
    invoice->trackingNo = "SF1001";
    invoice->recipients = "张三";
    invoice->phone = "13800000001";
    invoice->area = "北京市,北京市,东城区";
    invoice->address = "长安街1号";
    // The dates put D3, of the 20th, before D1, of the 10th. D2 has no date and has to come last
    // without disturbing the others.
    invoice->orders = {
        {{"orderid", "D1"}, {"ordername", "通话包"}, {"gernalfee", "100.07"}, {"cdate", "20260210100000"}},
        {{"orderid", "D3"}, {"ordername", "会议包"}, {"gernalfee", "241.95"}, {"cdate", "20260220100000"}},
        {{"orderid", "D2"}, {"ordername", "短信包"}, {"gernalfee", "157.98"}}};
    ForwardInvoiceDetail(*invoice, *windows);
    auto* list = static_cast<CListUI*>(d.Find("InvoiceAndOrderList")->GetInterface("List"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return list->GetCount() == 3; }));
    EXPECT_EQ(list->GetFixedHeight(), 140);
    std::vector<std::string> ids;
    for (int i = 0; i < list->GetCount(); ++i)
        ids.push_back(static_cast<CListTextElementUI*>(list->GetItemAt(i))->GetText(0));
    EXPECT_EQ(ids, (std::vector<std::string>{"D3", "D1", "D2"}));
    EXPECT_EQ(static_cast<CListTextElementUI*>(list->GetItemAt(0))->GetText(2), "￥241.95");
    // Status 3 is a sent invoice: the second tab with the tracking number is shown and the area is
    // higher, 192 instead of 155.
    EXPECT_EQ(TabOf(d, "tab"), 1);
    EXPECT_EQ(d.Find("areaLayout")->GetFixedHeight(), 192);
    EXPECT_EQ(d.GetText("trackNo"), "SF1001");
    EXPECT_EQ(d.GetText("money"), "￥500.00");
    // The time is cut to the minute here, unlike the times in the order windows.
    EXPECT_EQ(d.GetText("issuratime"), "2026-03-01 10:00");
    EXPECT_TRUE(d.SaveDocGrab("tallyra-invoice-detail"));

    struct Case {
        int status;
        const char* text;
        DWORD colour;  // 0: the skin's
    };
    // Status 5 is not known to the window: the text becomes empty and the colour is not checked.
    // All three have no shipment, so the first tab returns.
    for (const Case& c : {Case{2, "开票中", 0xFF22D0B4}, Case{1, "申请中", 0xFFFF0000}, Case{5, "", 0}}) {
        SCOPED_TRACE(c.status);
        invoice->status = c.status;
        ForwardInvoiceDetail(*invoice, *windows);
        ASSERT_TRUE(
            CTestDriver::WaitFor([&] { return TabOf(d, "tab") == 0 && d.GetText("status1") == c.text; }));
        EXPECT_EQ(d.Find("areaLayout")->GetFixedHeight(), 155);
        if (c.colour) {
            EXPECT_EQ(static_cast<CLabelUI*>(d.Find("status1")->GetInterface("Label"))->GetTextColor(),
                      c.colour);
        }
    }
    invoice->invoiceID = "V2";  // no window for it: dropped
    ForwardInvoiceDetail(*invoice, *windows);
}

// Adds the invoice request form over a real account window. The form is created directly and not
// through the commit button, so no modal loop runs and the tests can drive it in plain sequence.
class InvoiceRequestTest : public DetailWndTest {
protected:
    void SetUp() override {
        DetailWndTest::SetUp();
        // The owner shares the service and the registries with the form, so the requests of both
        // end up in the same log.
        owner = new CAccountWnd(service, {}, {}, windows);
        ownerHwnd = CreateSelfDeleting(owner, nullptr, CAccountWnd::kCaption, 0x96C80000, 0);
        ASSERT_TRUE(ownerHwnd);
        // The order ids are already joined and the total already carries its money sign, just as
        // the account window shows it.
        form = new CGenerateInvoiceWnd(ownerHwnd, "C1,C2", u"￥500.00", service, windows);
        formHwnd = CreateSelfDeleting(form, ownerHwnd, CGenerateInvoiceWnd::kCaption, 0x96C80000, 0);
        ASSERT_TRUE(formHwnd);
        driver = std::make_unique<CTestDriver>(formHwnd);
    }
    // The form is destroyed before its owner, and both before the base class checks that nothing
    // is left.
    void TearDown() override {
        driver.reset();
        for (HWND h : {formHwnd, ownerHwnd})
            if (IsWindow(h))
                DestroyWindow(h);
        DetailWndTest::TearDown();
    }
    CComboUI* Combo(const char* name) {
        return static_cast<CComboUI*>(driver->Find(name)->GetInterface("Combo"));
    }
    // Empty when nothing is chosen, since the index is then negative and must not be used to read
    // an item.
    std::string Chosen(const char* name) {
        CComboUI* c = Combo(name);
        return c->GetCurSel() < 0 ? std::string() : c->GetItemAt(c->GetCurSel())->GetText();
    }
    // Sets the title and recipient to valid values, so that only the number and the address decide
    // the outcome.
    void Fill(const std::string& mobile, const std::string& address) {
        driver->Find("InvoiceTitle")->SetText("演示科技有限公司");
        driver->Find("InvoiceRecipient")->SetText("张三");
        driver->Find("InvoiceTelNum")->SetText(mobile);
        driver->Find("InvoiceAddress")->SetText(address);
    }
    // Submits the form and returns the refusal, or an empty text when the form was passed on. An
    // empty text is also returned when nothing happened before the wait ended, so the tests look
    // at the number of edits as well.
    std::string Submit() {
        const size_t before = told.size(), edits = service->edited.size();
        EXPECT_TRUE(driver->Click("InvoiceSubmit"));
        CTestDriver::WaitFor([&] { return told.size() > before || service->edited.size() > edits; });
        return told.size() > before ? told.back() : std::string();
    }

    CAccountWnd* owner = nullptr;
    HWND ownerHwnd = nullptr;
    CGenerateInvoiceWnd* form = nullptr;
    HWND formHwnd = nullptr;
    std::unique_ptr<CTestDriver> driver;
};

TEST_F(InvoiceRequestTest, TheFormIsCheckedInOrderBeforeItIsSaved) {
    ASSERT_TRUE(Asked("map"));
    EXPECT_EQ(driver->GetText("InvoiceFee"), "￥500.00");
    // A province and a district are chosen before any stored address has arrived.
    EXPECT_EQ(Chosen("InvoiceprvnCmb"), "北京市");
    EXPECT_FALSE(Chosen("InvoiceareaCmb").empty());
    g_bOnline = false;
    // The fields are still empty too, so this text shows which check comes first.
    EXPECT_EQ(Submit(), "您的Veltis处于离线状态，无法使用该功能，请检查网络后重新登录") << "offline first";
    g_bOnline = true;
    EXPECT_EQ(Submit(), "索取发票信息不能为空。");
    const std::string forty(40, 'a');
    // Ten digits, a wrong first digit and eleven digits with blanks are refused for the number,
    // then 41 characters for the address. The last case has exactly 40 and passes.
    struct Case {
        const char* mobile;
        std::string address;
        const char* refusal;
    } cases[] = {
        {"1380000000", forty, "联系电话必须11位手机号。"},
        {"23800000001", forty, "联系电话必须11位手机号。"},
        {"138 0000 0001", forty, "联系电话必须11位手机号。"},
        {"13800000001", forty + "a", "详细地址不得超过40个字符。"},
        {"13800000001", forty, ""},
    };
    for (const Case& c : cases) {
        // The brackets make a string of the right-hand part first; two plain character pointers
        // could not be added.
        SCOPED_TRACE(c.mobile + (" " + std::to_string(c.address.size())));
        Fill(c.mobile, c.address);
        EXPECT_EQ(Submit(), c.refusal);
    }
    // One edit after all submissions: none of the refused ones has reached the service.
    ASSERT_EQ(service->edited.size(), 1u);
    EXPECT_EQ(service->edited[0].phone, "13800000001");
    // Province, city and district joined by commas. For a municipality the province and the city
    // have the same name.
    EXPECT_EQ(service->edited[0].area, "北京市,北京市," + Chosen("InvoiceareaCmb"));
    EXPECT_TRUE(driver->SaveDocGrab("tallyra-invoice-request"));

    // The explanation page of the web service.
    ASSERT_TRUE(driver->Click("CreateInvoiceIntro"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !opened.empty(); }));
    EXPECT_EQ(opened.back(), "http://org.example/invoiceDesc.do");
}

TEST_F(InvoiceRequestTest, TheStoredAddressFillsTheFormAndTheRequestReloadsTheInvoicablePage) {
    ASSERT_TRUE(Asked("map"));
    struct Case {
        const char* area;
        const char* province;
        const char* city;
        const char* district;
    };
    // The second address has only two parts, as stored for a municipality. Its name then has to
    // fill both the province and the city, and the second part is the district.
    for (const Case& c : {Case{"广东省,深圳市,南山区", "广东省", "深圳市", "南山区"},
                          Case{"上海市,浦东新区", "上海市", "上海市", "浦东新区"}}) {
        SCOPED_TRACE(c.area);
        auto stored = std::make_unique<stInvoiceBasicInfo>();
        // Both ids have to come back unchanged when the form is submitted, so that the stored
        // entry is changed and no new one is made.
        stored->addressid = "AD1";
        stored->invoicesetid = "S1";
        stored->invoicetitle = "演示科技有限公司";
        stored->phone = "13800000001";
        stored->area = c.area;
        Post<MSG_ACCOUNT_INVOICE_MAP>(formHwnd, std::move(stored));
        // The district is awaited because it differs between the two cases and depends on the
        // province and city chosen before it.
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return Chosen("InvoiceareaCmb") == c.district; }));
        EXPECT_EQ(Chosen("InvoiceprvnCmb"), c.province);
        EXPECT_EQ(Chosen("Invoicecitycmb"), c.city);
    }
    EXPECT_EQ(driver->GetText("InvoiceTitle"), "演示科技有限公司");
    // The hint text over a field disappears when the stored value fills it and stays over one that
    // is still empty.
    EXPECT_FALSE(driver->Find("titleTips")->IsVisible());
    EXPECT_TRUE(driver->Find("recipientTips")->IsVisible()) << "an empty stored field leaves its edit";

    driver->Find("InvoiceRecipient")->SetText("张三");
    driver->Find("InvoiceAddress")->SetText("世纪大道100号");
    EXPECT_EQ(Submit(), "");
    ASSERT_EQ(service->edited.size(), 1u);
    EXPECT_EQ(service->edited[0].addressid, "AD1");
    EXPECT_EQ(service->edited[0].invoicesetid, "S1");
    // The address came with two parts and goes back with three.
    EXPECT_EQ(service->edited[0].area, "上海市,上海市,浦东新区");

    auto saved = std::make_unique<CreateInvoiceStruct>();
    saved->addressid = "AD1";
    saved->invoicesetid = "S1";
    Post<MSG_ACCOUNT_INVOICE_MAP_EDITED>(formHwnd, std::move(saved));
    // Saving the address is the first step. Only its answer, with the ids to use, makes the form
    // request the invoice for its orders.
    ASSERT_TRUE(Asked("invoice C1,C2"));
    // The money sign of the form's total is removed for the request.
    EXPECT_EQ(service->invoices[0].invoicemoney, "500.00");
    EXPECT_EQ(service->invoices[0].addressid, "AD1");

    // Requested: the account window's invoicable page reloads and the form closes.
    const size_t counts = service->Count("count 1"), pages = service->Count("invoicable -1");
    // Sent to the form, not to the account window: the form has to pass the news on before it
    // closes.
    PostMessage(formHwnd, MSG_ACCOUNT_INVOICE_CREATED, 0, 0);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(formHwnd); }));
    // Counted from before the message, since the account window has asked the same when it opened.
    ASSERT_TRUE(Asked("count 1", counts + 1));
    EXPECT_EQ(service->Count("invoicable -1"), pages + 1);
}

}  // namespace
