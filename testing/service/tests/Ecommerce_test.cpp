// The account and payment services: orders made, read, paid for and cancelled; the spending
// account kept; unknown orders refused; requests in the wrong form reported.
#include <gtest/gtest.h>
#include <gloox/tag.h>

#include "RawClient.h"
#include "service/ScriptedService.h"

using namespace vt::svc;

namespace {

// Keeps a logged-in connection for alice and a counter for request ids. The service is new for
// each test, so the first order made in a test is "A1".
class EcommerceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(svc.Start());
        // No account is added here; the grant alone is enough for the login by token.
        svc.SetGrant({"alice", "T", "S", "alice@z/pc_win"});
        c = rawclient::LoginWithToken(svc.xmppPort(), "S", "alice@z/pc_win", "T");
        ASSERT_TRUE(c);
    }
    // Sends the IQ and returns the parsed answer.
    std::unique_ptr<gloox::Tag> Ask(const std::string& type, const std::string& to,
                                    const std::string& payload) {
        // Ids run q1, q2 and so on. The answer's id is compared with the one sent, so a stray or
        // late stanza fails the test instead of passing for the answer.
        const std::string id = "q" + std::to_string(++n);
        c->Send("<iq type='" + type + "' id='" + id + "' to='" + to + "'>" + payload + "</iq>");
        auto answer = c->Next();
        if (!answer)
            return nullptr;
        auto tag = rawclient::Parse(*answer);
        EXPECT_EQ(tag->findAttribute("id"), id);
        return tag;
    }
    static std::string Path(const gloox::Tag* tag, const std::string& path) {
        const gloox::Tag* t = tag->findTag(path);
        return t ? t->cdata() : "<none>";
    }
    // Only the pay type and pay method vary. The fee of 1.5 and the amount of 3 are fixed here and
    // read back by the order test, so they have to change together.
    std::unique_ptr<gloox::Tag> CreateOrder(const std::string& type, const std::string& method) {
        return Ask(
            "set", "ecommerce.z",
            "<ecommerce xmlns='order.solvar' action='createorder'><item><orderinfo><ordertype>01</ordertype>"
            "<totalfee>2</totalfee><generalfee>1.5</generalfee><paytypeid>" +
                type +
                "</paytypeid>"
                "<paymethodid>" +
                method +
                "</paymethodid><products size='1'><product><productid>P1</productid>"
                "<amount>3</amount></product></products></orderinfo></item></ecommerce>");
    }

    // Comes before the connection, so the connection is destroyed first.
    ScriptedService svc;
    std::unique_ptr<rawclient::Connection> c;
    int n = 0;
};

TEST_F(EcommerceTest, AnOrderIsMadeReadPaidForAndCancelled) {
    auto made = CreateOrder("02", "04");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->findAttribute("type"), "result");
    EXPECT_EQ(made->findAttribute("from"), "ecommerce.z");
    EXPECT_EQ(Path(made.get(), "/iq/ecommerce/item/orderinfo/orderid"), "A1");
    // A new order starts with paystatus 1; cancelling it later in this test turns that into 9.
    EXPECT_EQ(Path(made.get(), "/iq/ecommerce/item/orderinfo/paystatus"), "1");

    auto detail =
        Ask("get", "ecommerce.z",
            "<ecommerce xmlns='order.solvar' action='qryorderdetail'><item><orderinfo><orderid>A1</orderid>"
            "</orderinfo></item></ecommerce>");
    // The detail request sends nothing but the order id, so the fee and the amount must come from
    // what the service stored at creation.
    EXPECT_EQ(Path(detail.get(), "/iq/ecommerce/item/orderinfo/generalfee"), "1.5");
    EXPECT_EQ(Path(detail.get(), "/iq/ecommerce/item/orderinfo/products/product/amount"), "3");

    auto pay = Ask("set", "epay.z",
                   "<epay xmlns='epay.solvar' action='callpay'><item><payinfo><orderid>A1</orderid>"
                   "<paytypeid>02</paytypeid><paymethodid>04</paymethodid></payinfo></item></epay>");
    EXPECT_EQ(pay->findAttribute("from"), "epay.z");
    // The payment data ends in the order id, which ties it to the order made above.
    EXPECT_EQ(Path(pay.get(), "/iq/epay/item/payinfo/postdata"), "weixin://wxpay/bizpayurl?pr=A1");

    auto cancelled =
        Ask("set", "ecommerce.z",
            "<ecommerce xmlns='order.solvar' action='cancelorder'><item><orderinfo><orderid>A1</orderid>"
            "</orderinfo></item></ecommerce>");
    EXPECT_EQ(Path(cancelled.get(), "/iq/ecommerce/item/orderinfo/orderid"), "A1");
    detail =
        Ask("get", "ecommerce.z",
            "<ecommerce xmlns='order.solvar' action='qryorderdetail'><item><orderinfo><orderid>A1</orderid>"
            "</orderinfo></item></ecommerce>");
    // A cancelled order is not removed: it can still be read, and only its status tells that it
    // was cancelled.
    EXPECT_EQ(Path(detail.get(), "/iq/ecommerce/item/orderinfo/paystatus"), "9");
    EXPECT_TRUE(svc.Violations().empty()) << testing::PrintToString(svc.Violations());
}

TEST_F(EcommerceTest, UnknownOrdersAreRefusedAndWrongPayTypesReported) {
    auto pay =
        Ask("set", "epay.z",
            "<epay xmlns='epay.solvar' action='callpay'><item><payinfo><orderid>A9</orderid></payinfo></item>"
            "</epay>");
    EXPECT_EQ(pay->findAttribute("type"), "error");
    EXPECT_EQ(Path(pay.get(), "/iq/error/text"), "订单不存在");
    CreateOrder("02", "01");
    // Pay type "02" with method "01" is reported, whereas "02" with "04" passes in the test above.
    // The count of exactly one also shows that paying for the unknown order "A9" is refused
    // without being a violation.
    EXPECT_EQ(svc.Violations().size(), 1u);
}

TEST_F(EcommerceTest, TheSpendingAccountIsKeptAndOtherActionsGetAnEmptyAnswer) {
    auto initial = Ask("get", "ecommerce.z", "<ecommerce xmlns='account.solvar' action='account-config'/>");
    // Before anything is set, the spending account is the private one of the logged-in user.
    EXPECT_EQ(initial->findTag("/iq/ecommerce/item")->findAttribute("type"), "private");
    EXPECT_EQ(initial->findTag("/iq/ecommerce/item")->findAttribute("value"), "alice");
    auto set = Ask("set", "ecommerce.z",
                   "<ecommerce xmlns='account.solvar' action='account-config'><item type='org' "
                   "value='42'/></ecommerce>");
    EXPECT_EQ(set->findTag("/iq/ecommerce/item")->findAttribute("code"), "000000");
    // Reads the account again in a separate request, since the success code of the set does not
    // show that the value was kept.
    auto read = Ask("get", "ecommerce.z", "<ecommerce xmlns='account.solvar' action='account-config'/>");
    EXPECT_EQ(read->findTag("/iq/ecommerce/item")->findAttribute("value"), "42");
    // Nothing is scripted for this action. The answer is still a result and echoes the action, so
    // a client asking for something the test does not care about gets no error.
    auto other = Ask("get", "ecommerce.z", "<ecommerce xmlns='invoice.solvar' action='qryinvoicemap'/>");
    EXPECT_EQ(other->findAttribute("type"), "result");
    EXPECT_EQ(other->findTag("/iq/ecommerce")->findAttribute("action"), "qryinvoicemap");
}

}  // namespace

namespace {

// Lists, counts and balances answer what was set for their action (and "opt"), else empty.
TEST_F(EcommerceTest, StandingAnswersServeEveryRequestOfTheirAction) {
    // "{to}" is filled in when the answer is sent. Here it becomes "alice@z", the bare JID without
    // the resource.
    svc.SetShopAnswer("account.solvar", "query-account",
                      "<ecommerce xmlns='account.solvar' action='query-account'><a accountType='private' "
                      "id='{to}' sms='3' call='9'/></ecommerce>");
    // The key is the action, a space and the item's "opt", so this answer serves only requests
    // with opt='qry'.
    svc.SetShopAnswer(
        "order.solvar", "qryorderlist qry",
        "<ecommerce xmlns='order.solvar' action='qryorderlist'><item><orderlist size='0'/></item>"
        "</ecommerce>");
    // Asked twice because a standing answer must not be used up by the first request.
    for (int round = 0; round < 2; ++round) {
        auto balances =
            Ask("get", "ecommerce.z", "<ecommerce xmlns='account.solvar' action='query-account'/>");
        ASSERT_TRUE(balances);
        const gloox::Tag* a = balances->findTag("/iq/ecommerce/a");
        ASSERT_TRUE(a) << round;
        EXPECT_EQ(a->findAttribute("id"), "alice@z");
    }
    auto invoicable =
        Ask("get", "ecommerce.z",
            "<ecommerce xmlns='order.solvar' action='qryorderlist'><item opt='qry'/></ecommerce>");
    ASSERT_TRUE(invoicable);
    EXPECT_TRUE(invoicable->findTag("/iq/ecommerce/item/orderlist"));
    auto orders =
        Ask("get", "ecommerce.z",
            "<ecommerce xmlns='order.solvar' action='qryorderlist'><item opt='refresh'/></ecommerce>");
    ASSERT_TRUE(orders);
    EXPECT_EQ(orders->findTag("/iq/ecommerce/item"), nullptr) << "another opt: the empty answer";
    // A request without a matching standing answer gets the empty one and is not counted as a
    // violation.
    EXPECT_TRUE(svc.Violations().empty());
}

}  // namespace
