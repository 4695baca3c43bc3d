// The account window the program opens: the facade through the shared library, the real window
// over the module's service, the client's XMPP client against the scripted service answering as the
// demo does. Every page the demo fills shows its rows.
#include <gtest/gtest.h>

#include "DemoData.h"
#include "FakeAccountDatabase.h"
#include "XmppSession.h"
#include "dui/ContainerUI.h"
#include "dui/ListUI.h"
#include "dui/PaintManagerUI.h"
#include "dui/TestDriver.h"
#include "tallyra/Tallyra.h"
#include "tallyra/window/AccountWnd.h"
#include "utilix/SysUtil.h"

using namespace DuiLib;

namespace {

TEST(AccountWindowOverTheModule, TheDemosAccountServicesFillEveryPage) {
    vt::test::TempEnv env;
    tytest::XmppSession session(env);
    ASSERT_TRUE(session.ok);
    demo::FillShop(session.svc);
    tytest::SharedDatabase db(env.path("acct"));
    CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/");
    g_bOnline = true;
    HWND hwnd = nullptr;
    Tallyra::AccountWindowFactory windows;
    windows.create = [&](std::shared_ptr<Tallyra::IAccountService> service) {
        return hwnd = Tallyra::CreateAccountWindow(std::move(service));
    };
    windows.raise = &Tallyra::RaiseAccountWindow;
    CTallyra facade(session.NewHost(), new tytest::FakeAccountDatabase(db), windows);
    facade.ShowAccountWnd(false);
    ASSERT_TRUE(hwnd && IsWindow(hwnd));
    CTestDriver driver(hwnd);
    auto count = [&](const char* name) {
        return static_cast<CContainerUI*>(driver.Find(name)->GetInterface("Container"))->GetCount();
    };
    auto choose = [&](int page) {
        static_cast<CListUI*>(driver.Find("AccountList")->GetInterface("List"))->SelectItem(page);
    };

    ASSERT_TRUE(CTestDriver::WaitFor([&] { return count("BalanceInfo") == 2; }, std::chrono::seconds(10)));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return driver.GetText("OrderRedPot") == "待支付1"; }));
    choose(Tallyra::CAccountWnd::kGoods);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return count("GoodsList") == 4; }, std::chrono::seconds(10)));
    EXPECT_TRUE(driver.SaveDocGrab("tallyra-demo-goods"));
    choose(Tallyra::CAccountWnd::kOrders);
    ASSERT_TRUE(
        CTestDriver::WaitFor([&] { return count("accountOrderList") == 4; }, std::chrono::seconds(10)));
    EXPECT_TRUE(driver.SaveDocGrab("tallyra-demo-orders"));
    choose(Tallyra::CAccountWnd::kCalls);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return count("TelRecordList") > 0; }, std::chrono::seconds(10)));
    choose(Tallyra::CAccountWnd::kInvoicable);
    ASSERT_TRUE(
        CTestDriver::WaitFor([&] { return count("InvoicableOrderList") == 3; }, std::chrono::seconds(10)));
    ASSERT_TRUE(driver.Click("IOL_SelAll"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return driver.GetText("IOL_TotalFee") == "￥500.00"; }));
    choose(Tallyra::CAccountWnd::kInvoices);
    ASSERT_TRUE(
        CTestDriver::WaitFor([&] { return count("HistoryInvoiceList") == 4; }, std::chrono::seconds(10)));
    EXPECT_TRUE(driver.SaveDocGrab("tallyra-demo-invoices"));

    facade.ShowAccountWnd(true);
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(hwnd); }));
    g_bOnline = false;
    EXPECT_TRUE(session.svc.Violations().empty()) << testing::PrintToString(session.svc.Violations());
}

}  // namespace
