// The account window the program opens: the facade through the shared library, the real window
// over the module's service, the client's XMPP client against the scripted service answering as the
// demo does. Every page the demo fills shows its rows; goods are bought, an invoice is requested and
// an order's detail opens.
#include <gtest/gtest.h>

#include "DemoData.h"
#include "FakeAccountDatabase.h"
#include "XmppSession.h"
#include "dui/ComboUI.h"
#include "dui/ContainerUI.h"
#include "dui/ListUI.h"
#include "dui/PaintManagerUI.h"
#include "dui/TestDriver.h"
#include "tallyra/Tallyra.h"
#include "dui/TabLayoutUI.h"
#include "dui/WindowApi.h"
#include "tallyra/window/AccountWnd.h"
#include "utilix/SysUtil.h"

#include <QTimer>

using namespace DuiLib;

namespace {

// The steps share one window and one session and build on each other, so their order matters: the
// purchase makes order A1, and the windows opened on the way are still needed for the closing
// check at the end.
TEST(AccountWindowOverTheModule, TheDemosAccountServicesFillEveryPage) {
    vt::test::TempEnv env;
    tytest::XmppSession session(env);
    ASSERT_TRUE(session.ok);
    demo::FillShop(session.svc);
    tytest::SharedDatabase db(env.path("acct"));
    // DuiLib looks for its resources under this path, so it is set before any window is made.
    CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/");
    // A global that outlives this test, so it is turned off again at the end.
    g_bOnline = true;
    HWND hwnd = nullptr;
    // The hooks capture both lists by reference and fill them while the windows are in use.
    std::vector<std::string> opened, told;
    Tallyra::AccountWindowHooks hooks;
    // Records the target and reports success, so no browser is needed for the payment page.
    hooks.open = [&](const std::string& target) {
        opened.push_back(target);
        return true;
    };
    hooks.tell = [&](const std::string& text, HWND) { told.push_back(text); };
    // Static because the hooks keep only its address. VT_SOURCE_DIR must be set in the environment
    // for the file to be found.
    static const AreaList areas =
        ReadAreaList(std::string(std::getenv("VT_SOURCE_DIR")) + "/common/Res/area_list.xml");
    hooks.areas = &areas;
    // The factory callbacks use this set of windows, and the test looks up purchase and detail
    // windows in it by their ids.
    auto shared = std::make_shared<Tallyra::CAccountWindows>("http://org.example/", hooks);
    Tallyra::AccountWindowFactory windows;
    windows.create = [&](std::shared_ptr<Tallyra::IAccountService> service) {
        // The assignment keeps the handle for the test while the same value goes back to the
        // facade.
        return hwnd = Tallyra::CreateAccountWindow(std::move(service), shared);
    };
    windows.raise = &Tallyra::RaiseAccountWindow;
    windows.closeOthers = [shared] { shared->CloseAll(); };
    CTallyra facade(session.NewHost(), new tytest::FakeAccountDatabase(db), windows);
    facade.ShowAccountWnd(false);
    ASSERT_TRUE(hwnd && IsWindow(hwnd));
    CTestDriver driver(hwnd);
    // The name must exist in the window, since the result of Find is used directly.
    auto count = [&](const char* name) {
        return static_cast<CContainerUI*>(driver.Find(name)->GetInterface("Container"))->GetCount();
    };
    // Changes the page as a user does, by selecting the list entry whose index is the page
    // constant.
    auto choose = [&](int page) {
        static_cast<CListUI*>(driver.Find("AccountList")->GetInterface("List"))->SelectItem(page);
    };

    // Rows appear only after the service has answered, so this and the later checks poll; a single
    // read would race the answers.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return count("BalanceInfo") == 2; }, std::chrono::seconds(10)));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return driver.GetText("OrderRedPot") == "待支付1"; }));
    choose(Tallyra::CAccountWnd::kGoods);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return count("GoodsList") == 4; }, std::chrono::seconds(10)));
    EXPECT_TRUE(driver.SaveDocGrab("tallyra-demo-goods"));

    // Buying the SMS package by UnionPay: the order is made and paid on the payment page.
    auto clickIn = [&](CTestDriver& d, CControlUI* parent, const char* name) {
        // Searching under the parent lets several rows carry a button of the same name and still
        // picks the right one.
        CControlUI* c = static_cast<CContainerUI*>(parent->GetInterface("Container"))->FindSubControl(name);
        // Clicks the middle of the control: with left 10 and right 50, x is 30. The click goes to
        // a position, so the control must be on the page now shown.
        const RECT at = c->GetPos();
        return d.ClickAt({(at.left + at.right) / 2, (at.top + at.bottom) / 2});
    };
    CControlUI* sms =
        static_cast<CContainerUI*>(driver.Find("GoodsList")->GetInterface("Container"))->FindSubControl("P2");
    ASSERT_TRUE(sms);
    ASSERT_TRUE(clickIn(driver, sms, "ViewProductBtn"));
    HWND purchase = nullptr;
    // The lambda stores the handle as it tests it, so the window can be driven once the wait
    // succeeds.
    ASSERT_TRUE(
        CTestDriver::WaitFor([&] { return (purchase = shared->productPurchases.Find("P2")) != nullptr; }));
    CTestDriver buying(purchase);
    // The total shows that the product has loaded, so the payment choice is clicked only after it.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return buying.GetText("payTotalMoney") == "￥30.00"; },
                                     std::chrono::seconds(10)));
    ASSERT_TRUE(buying.Click("OPT_UniPay"));
    ASSERT_TRUE(buying.Click("payBtn"));
    HWND hint = nullptr;
    ASSERT_TRUE(
        CTestDriver::WaitFor([&] { return (hint = FindWindow("VeltisAccountHint", nullptr)) != nullptr; },
                             std::chrono::seconds(10)));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("VTPayIndex-"), std::string::npos) << opened[0];
    // The window first found under product P2 is now found under order A1 as well; it is the same
    // handle.
    EXPECT_EQ(shared->orderPurchases.Find("A1"), purchase);
    CTestDriver hintDriver(hint);
    auto* pages = static_cast<CTabLayoutUI*>(hintDriver.Find("ContentPage")->GetInterface("TabLayout"));
    ASSERT_EQ(pages->GetCurSel(), 1);
    // This click makes the purchase window turn to its result, where the order number appears.
    ASSERT_TRUE(clickIn(hintDriver, pages->GetItemAt(1), "payEdBtn"));
    ASSERT_TRUE(
        CTestDriver::WaitFor([&] { return buying.GetText("orderID") == "A1"; }, std::chrono::seconds(10)));
    EXPECT_EQ(buying.GetText("orderPayMethod"), "银联支付");
    EXPECT_TRUE(buying.SaveDocGrab("tallyra-demo-purchase-result"));
    ASSERT_TRUE(buying.Click("LookOrderDetailsBtn"));
    // Opening the order's detail also closes the purchase window; both must have happened before
    // the test goes on.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(purchase) && shared->orderDetails.Find("A1"); }));

    choose(Tallyra::CAccountWnd::kOrders);
    ASSERT_TRUE(
        CTestDriver::WaitFor([&] { return count("accountOrderList") >= 4; }, std::chrono::seconds(10)));
    EXPECT_TRUE(driver.SaveDocGrab("tallyra-demo-orders"));
    // The unpaid order's detail: its time left counts down.
    auto* orders = static_cast<CListUI*>(driver.Find("accountOrderList")->GetInterface("List"));
    // SelectItem takes a position, so the row is found by its order id first and its index asked
    // for; the test then does not depend on the sort order.
    orders->SelectItem(orders->GetItemIndex(orders->FindSubControl("D1004")));
    HWND detail = nullptr;
    ASSERT_TRUE(
        CTestDriver::WaitFor([&] { return (detail = shared->orderDetails.Find("D1004")) != nullptr; }));
    CTestDriver unpaid(detail);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return unpaid.GetText("orderPayBtn") == "去支付"; },
                                     std::chrono::seconds(10)));
    const std::string left = unpaid.GetText("paymentCountDown");
    // Searching backwards from position 0 matches only at the start, so this is a prefix test: the
    // text must begin with zero days left.
    EXPECT_EQ(left.rfind("剩余0天", 0), 0u) << left;
    // Any change from the first reading within three seconds shows that the countdown runs.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return unpaid.GetText("paymentCountDown") != left; },
                                     std::chrono::seconds(3)));
    EXPECT_TRUE(unpaid.SaveDocGrab("tallyra-demo-order-detail"));
    choose(Tallyra::CAccountWnd::kCalls);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return count("TelRecordList") > 0; }, std::chrono::seconds(10)));
    choose(Tallyra::CAccountWnd::kInvoicable);
    ASSERT_TRUE(
        CTestDriver::WaitFor([&] { return count("InvoicableOrderList") == 3; }, std::chrono::seconds(10)));
    ASSERT_TRUE(driver.Click("IOL_SelAll"));
    // Selecting all three rows must give the sum of their fees.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return driver.GetText("IOL_TotalFee") == "￥500.00"; }));
    // The request form fills from the stored address; its submit saves it and requests the invoice.
    bool submitted = false;
    // The click that opens the form returns only when the form has closed, so the form is driven
    // from a timer that fires inside its event loop. A failed ASSERT here leaves only the lambda,
    // and submitted then stays false.
    QTimer::singleShot(0, [&] {
        HWND form = nullptr;
        ASSERT_TRUE(CTestDriver::WaitFor(
            [&] { return (form = FindWindow("VeltisGENERATEINVOICEWND", nullptr)) != nullptr; }));
        CTestDriver request(form);
        auto* district = static_cast<CComboUI*>(request.Find("InvoiceareaCmb")->GetInterface("Combo"));
        // The district is chosen once the stored address has been filled in, so submitting waits
        // for it. While the combo has no selection, chosen is null.
        ASSERT_TRUE(CTestDriver::WaitFor(
            [&] {
                CControlUI* chosen = district->GetItemAt(district->GetCurSel());
                return chosen && chosen->GetText() == "海淀区";
            },
            std::chrono::seconds(10)));
        EXPECT_EQ(request.GetText("InvoiceTitle"), "演示科技有限公司");
        EXPECT_TRUE(request.SaveDocGrab("tallyra-demo-invoice-request"));
        submitted = request.Click("InvoiceSubmit");
    });
    ASSERT_TRUE(driver.Click("IOL_CommitBtn"));  // returns when the form has closed
    // Both parts are needed: the absence of the window alone would also hold if the form had never
    // opened.
    ASSERT_TRUE(
        CTestDriver::WaitFor([&] { return submitted && !FindWindow("VeltisGENERATEINVOICEWND", nullptr); },
                             std::chrono::seconds(10)));
    // A message shown through the tell hook up to this point fails the test, and its text is
    // printed.
    EXPECT_TRUE(told.empty()) << testing::PrintToString(told);
    choose(Tallyra::CAccountWnd::kInvoices);
    ASSERT_TRUE(
        CTestDriver::WaitFor([&] { return count("HistoryInvoiceList") == 4; }, std::chrono::seconds(10)));
    EXPECT_TRUE(driver.SaveDocGrab("tallyra-demo-invoices"));
    // A sent invoice's detail with its orders.
    CControlUI* sent =
        static_cast<CContainerUI*>(driver.Find("HistoryInvoiceList")->GetInterface("Container"))
            ->FindSubControl("V102");
    ASSERT_TRUE(sent);
    ASSERT_TRUE(clickIn(driver, sent, "QueryInvoicedetailsBtn"));
    HWND invoice = nullptr;
    ASSERT_TRUE(
        CTestDriver::WaitFor([&] { return (invoice = shared->invoiceDetails.Find("V102")) != nullptr; }));
    CTestDriver invoiceDriver(invoice);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return invoiceDriver.GetText("trackNo") == "SF20260001"; },
                                     std::chrono::seconds(10)));
    // Invoice V102 covers three orders, listed beside its tracking number.
    EXPECT_EQ(
        static_cast<CListUI*>(invoiceDriver.Find("InvoiceAndOrderList")->GetInterface("List"))->GetCount(),
        3);
    EXPECT_TRUE(invoiceDriver.SaveDocGrab("tallyra-demo-invoice-detail"));

    facade.ShowAccountWnd(true);
    // The account window closes on a posted message, so the handles are polled until all three are
    // gone.
    EXPECT_TRUE(CTestDriver::WaitFor([&] {
        return !IsWindow(hwnd) && !IsWindow(detail) && !IsWindow(invoice);
    })) << "the module's close takes the detail windows with it";
    g_bOnline = false;
    EXPECT_TRUE(session.svc.Violations().empty()) << testing::PrintToString(session.svc.Violations());
}

}  // namespace
