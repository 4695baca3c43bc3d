// Creating an order and paying for it against the scripted account and payment services, through
// the client's own XMPP client.
#include <gtest/gtest.h>

#include "XmppSession.h"
#include "tallyra/logic/AccountEntry.h"

using namespace Tallyra;
using tytest::RecordingWnd;

namespace {

// Runs whole purchases over the client's own XMPP client against scripted services. Order sends a
// fixed order in which just the payment type varies, and the module follows a created order with
// its payment request unasked, so the purchase window gets two messages. Notices and order details
// go to the account window instead.
class PayFlowTest : public vt::test::TempEnvTest {
protected:
    // session is declared before module because module is built on its client.
    PayFlowTest() : session(env), module(&session.driver.client, env.path("acct"), account.hwnd) {}
    // The destructor's body runs before any member is destroyed, so the driver is stopped while
    // module and the windows still exist.
    ~PayFlowTest() override { session.driver.Stop(); }
    // The payment type decides the outcome: 2 ends in a QR image and 3 in a payment page.
    void Order(int payType) {
        stOrderDetail order;
        order.productionID = "P7";
        order.amount = 2;
        order.generalFee = "18.00";
        order.totalFee = "20.00";
        order.paidType = payType;
        manager->CreateOrder(order, purchase.hwnd);
    }

    tytest::XmppSession session;
    RecordingWnd account, purchase;
    tytest::ModuleUnderTest module;
    std::shared_ptr<CAccountMgr>& manager = module.manager;
    std::shared_ptr<CAccountDB>& tables = module.tables;
};

TEST_F(PayFlowTest, AWeChatOrderIsCreatedPaidForAndNoticed) {
    ASSERT_TRUE(session.ok);
    Order(2);
    ASSERT_TRUE(purchase.WaitFor(2));
    auto msgs = purchase.Messages();
    EXPECT_EQ(msgs[0].msg, MSG_ACCOUNT_ORDER_CREATED);
    EXPECT_EQ(msgs[0].text, "A1");
    ASSERT_EQ(msgs[1].msg, MSG_ACCOUNT_PAY_PAGE);
    EXPECT_EQ(msgs[1].l, 1) << "a WeChat link is shown as a QR image";
    const auto& page = RecordingWnd::As<stPayPage>(msgs[1]);
    // Order id A1 followed by 1, the value of l for a QR image.
    EXPECT_EQ(page.orderFlag, "A11");
    EXPECT_FALSE(page.path.empty());
    EXPECT_TRUE(std::filesystem::exists(page.path));

    // The notice comes from the service unprompted, under the service's own id n1, which the reply
    // must repeat.
    ASSERT_TRUE(
        session.svc.Push("u1001@z",
                         "<iq type='set' id='n1' from='epay.z' to='u1001@z/pc_win'><epay xmlns='epay.solvar' "
                         "action='paycallback'><item><payinfo><orderid>A1</orderid><paystatus>2</paystatus>"
                         "</payinfo></item></epay></iq>"));
    ASSERT_TRUE(account.WaitFor(1));
    auto notice = account.Messages()[0];
    EXPECT_EQ(notice.msg, MSG_ACCOUNT_PAY_NOTICE);
    EXPECT_EQ(notice.text, "A1");
    EXPECT_EQ(notice.l, 2);
    EXPECT_TRUE(session.svc.WaitForReceived(
        [](const vt::svc::Received& r) {
            return r.name == "iq" && r.tag->findAttribute("id") == "n1" &&
                   r.tag->findAttribute("type") == "result";
        },
        std::chrono::seconds(5)))
        << "the notice is answered";
    EXPECT_TRUE(session.svc.Violations().empty()) << testing::PrintToString(session.svc.Violations());
}

TEST_F(PayFlowTest, AnAlipayOrderGetsItsPaymentPageAndItsDetail) {
    ASSERT_TRUE(session.ok);
    Order(3);
    ASSERT_TRUE(purchase.WaitFor(2));
    auto msgs = purchase.Messages();
    ASSERT_EQ(msgs[1].msg, MSG_ACCOUNT_PAY_PAGE);
    EXPECT_EQ(msgs[1].l, 0);
    const auto& page = RecordingWnd::As<stPayPage>(msgs[1]);
    EXPECT_EQ(page.orderFlag, "A10");
    EXPECT_NE(vt::test::ReadFile(page.path).find("pay.invalid/gateway"), std::string::npos);

    LoadOrderDetail("A1");
    ASSERT_TRUE(account.WaitFor(1));
    auto detail = account.Messages()[0];
    ASSERT_EQ(detail.msg, MSG_ACCOUNT_ORDER_DETAIL);
    EXPECT_EQ(RecordingWnd::As<stOrderDetail>(detail).paidType, 3);
    EXPECT_EQ(RecordingWnd::As<stOrderDetail>(detail).generalFee, "18.00");
    // The window's message does not prove that the row is written yet, so the table is polled. The
    // second load below depends on the stored row.
    ASSERT_TRUE(vt::test::WaitUntil([&] { return tables->GetOrderDetail("A1") != nullptr; }));

    LoadOrderDetail("A1");  // now the stored detail shows first, then the service's
    // Three in total: one from the first load, then the stored detail and the service's fresh one.
    ASSERT_TRUE(account.WaitFor(3));
    EXPECT_EQ(account.Messages()[1].msg, MSG_ACCOUNT_ORDER_DETAIL);
    EXPECT_TRUE(session.svc.Violations().empty()) << testing::PrintToString(session.svc.Violations());
}

TEST_F(PayFlowTest, AnUnknownOrderFailsTowardsTheWindowThatAsked) {
    ASSERT_TRUE(session.ok);
    // The scripted service does not know order A404, so its own error text must reach the purchase
    // window and leave the account window untouched.
    manager->CallPay(purchase.hwnd, stPayInfo{"A404", "", "01", 0});
    ASSERT_TRUE(purchase.WaitFor(1));
    auto m = purchase.Messages()[0];
    EXPECT_EQ(m.msg, MSG_ACCOUNT_ERROR);
    EXPECT_EQ(m.text, "订单不存在");
    EXPECT_EQ(account.Count(), 0u);
}

}  // namespace
