// Every answer kind is parsed and reaches its window as its message (0xB101-0xB119) or the host;
// list answers are stored with their change marks after their rows; failures and lost requests
// reach the window that waits; payment notices are taken from the payment service only.
#include <gtest/gtest.h>

#include <filesystem>
#include <type_traits>

#include "FakeAccountDatabase.h"
#include "FakeXmpp.h"
#include "tallyra/logic/AccountEntry.h"
#include "testing/TempEnv.h"

using namespace Tallyra;
using tytest::RecordingWnd;

namespace {

// Drives the account module through a fake XMPP client and checks where its answers end up. A test
// calls a manager method, takes the id from the stanza that went out, feeds back a literal answer
// under that id, and then reads the recording windows, the fake host or the tables. The request
// has to come first, because an answer finds its request by that id. Two windows tell the routes
// apart: account is given to the module once, while requester is passed with the calls that take a
// window. Both keep their messages for the whole test, so counts and indexes are cumulative.
class AnswerTest : public vt::test::TempEnvTest {
protected:
    // Members are built in the order they are declared, not in the order written here. xmpp and
    // account stand above module because module takes a pointer to the one and the window handle
    // of the other; moving module up would hand it objects that do not exist yet. The base class
    // comes first of all, so env is ready for the path.
    AnswerTest() : module(&xmpp, env.path("acct"), account.hwnd, std::chrono::milliseconds(300)) {}

    // The id of the request just sent.
    std::string LastId() {
        // With nothing sent yet the id is an empty string, so a test that forgot its request fails
        // on its expectations instead of dereferencing null.
        auto iq = xmpp.LastSent();
        return iq ? iq->findAttribute("id") : std::string();
    }
    // The payload is pasted in as raw XML, so special characters in values must already be
    // escaped. Answers to payment requests need epay.z as the sender in place of the default.
    void Answer(const std::string& id, const std::string& payload, const std::string& from = "ecommerce.z") {
        xmpp.Receive("<iq type='result' id='" + id + "' from='" + from + "' to='u1001@z/pc_win'>" + payload +
                     "</iq>");
    }
    // The id is read at the moment of the call. If handling one answer makes the module send a
    // further request, the next AnswerLast answers that further request.
    void AnswerLast(const std::string& payload, const std::string& from = "ecommerce.z") {
        Answer(LastId(), payload, from);
    }
    // Fits a window that has received nothing before, since the count covers its whole life. It
    // uses EXPECT and falls back to an empty message because gtest's ASSERT macros return without
    // a value and do not compile in a function that returns one.
    RecordingWnd::Msg Only(RecordingWnd& w) {
        EXPECT_TRUE(w.WaitFor(1));
        auto all = w.Messages();
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? RecordingWnd::Msg{} : all.front();
    }

    tytest::FakeXmppClient xmpp;
    RecordingWnd account, requester;
    tytest::ModuleUnderTest module;
    // These are references into module, so they must be declared after it. Resetting manager
    // through its reference empties the module's own pointer, which the last test relies on.
    tytest::SharedDatabase& db = module.db;
    tytest::FakeAccountClient* host = module.host;
    std::shared_ptr<CAccountMgr>& manager = module.manager;
    std::shared_ptr<CAccountDB>& tables = module.tables;
};

// The rows are out of date order on purpose (1, 3 and 2 March) so that sorting shows. A1 has a fee
// with one decimal, A3 a fee that is no number and a modify flag, and A2 has neither fee nor flag.
// The product is given by attributes here, whereas the detail answer gives it by child elements.
const char kOrderList[] =
    "<ecommerce xmlns='order.solvar' action='qryorderlist'><item opt='load' oper='new' etag='E5'><orderlist "
    "size='3'><orderinfo><orderid>A1</orderid><ordername>one</ordername><generalfee>12.5</generalfee>"
    "<createdate>20260301100000</createdate><paystatus>1</paystatus><paytypeid>02</paytypeid><products>"
    "<productinfo productid='P7' amount='2'/></products></orderinfo><orderinfo "
    "flag='modify'><orderid>A3</orderid>"
    "<createdate>20260303100000</createdate><generalfee>abc</generalfee></orderinfo><orderinfo><orderid>A2</"
    "orderid>"
    "<createdate>20260302100000</createdate></orderinfo></orderlist></item></ecommerce>";

TEST_F(AnswerTest, AnOrderListReachesTheWindowNewestFirstAndIsStoredBeforeItsMark) {
    manager->QueryOrderList("", false);
    AnswerLast(kOrderList);
    auto m = Only(account);
    EXPECT_EQ(m.msg, MSG_ACCOUNT_ORDER_LIST);
    // The 3 belongs to opt load together with oper new. The refresh in the next test has no oper
    // and arrives with 0.
    EXPECT_EQ(m.l, 3) << "a load of a new list";
    const auto& list = RecordingWnd::As<OrderList>(m);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->orderID, "A3");
    EXPECT_EQ(list[0]->flag, 1);
    // A fee is brought to two decimals on the way in: 12.5 becomes 12.50, and the unreadable abc
    // becomes 0.00 instead of dropping the row.
    EXPECT_EQ(list[0]->generalFee, "0.00");
    EXPECT_EQ(list[2]->orderID, "A1");
    EXPECT_EQ(list[2]->generalFee, "12.50");
    EXPECT_EQ(list[2]->paidType, 2);
    EXPECT_EQ(list[2]->productionID, "P7");
    EXPECT_EQ(list[2]->amount, 2);
    // A3 is flagged as modified although the table has never held it. It is stored all the same,
    // so a modify for an unknown order acts as an insert.
    EXPECT_EQ(tables->GetOrderPage("")->size(), 3u);
    EXPECT_EQ(tables->GetETag("query_Order"), "E5");
    EXPECT_EQ(db.begins.load(), 0) << "twenty rows or fewer need no transaction";
}

TEST_F(AnswerTest, LongListsAreOneTransactionAndDeletedOrdersLeaveTheTable) {
    // A9 is put into the table beforehand so that the delete row in the answer has something to
    // remove.
    stOrder old;
    old.orderID = "A9";
    old.createData = "20250101000000";
    tables->AddOrUpdateOrder(old, false);
    std::string rows;
    // Gives 21 rows, B10 to B30, and the delete row makes 22, which is past the twenty that go
    // without a transaction. The two digits of i serve as the seconds, so B10 is dated
    // 20260301100010 and text order equals time order.
    for (int i = 10; i < 31; ++i)
        rows += "<orderinfo><orderid>B" + std::to_string(i) + "</orderid><createdate>202603011000" +
                std::to_string(i) + "</createdate></orderinfo>";
    // The delete row carries no createdate, and that is why A9 comes out ahead of B10 when the
    // oldest go first.
    rows += "<orderinfo flag='delete'><orderid>A9</orderid></orderinfo>";
    manager->QueryOrderList("", true);
    AnswerLast(
        "<ecommerce xmlns='order.solvar' action='qryorderlist'><item opt='refresh' etag='E6'><orderlist>" +
        rows + "</orderlist></item></ecommerce>");
    auto m = Only(account);
    EXPECT_EQ(m.l, 0) << "a refresh of a list that is not new";
    const auto& list = RecordingWnd::As<OrderList>(m);
    ASSERT_EQ(list.size(), 22u);
    EXPECT_EQ(list[0]->orderID, "A9") << "a refresh sorts oldest first";
    // A deleted order stays in the window's list with flag -1, so the window can take its row
    // away. In the table it is simply gone.
    EXPECT_EQ(list[0]->flag, -1);
    EXPECT_EQ(list[1]->orderID, "B10");
    // One begin and one commit for 22 rows shows that the whole list shares a transaction, not
    // that each row has its own.
    EXPECT_EQ(db.begins.load(), 1);
    EXPECT_EQ(db.commits.load(), 1);
    EXPECT_EQ(tables->GetOrderDetail("A9"), nullptr);
    EXPECT_TRUE(tables->GetOrderDetail("B30"));
    EXPECT_EQ(tables->GetETag("query_Order"), "E6");
}

TEST_F(AnswerTest, AMarkIsNotStoredWhenItsRowsCouldNotBe) {
    // An older mark is needed to tell the outcomes apart: E1 must survive, while the answer brings
    // E5.
    tables->SetETag("query_Order", "E1");
    db.db.close();  // every row write fails now
    manager->QueryOrderList("", true);
    AnswerLast(kOrderList);
    EXPECT_EQ(Only(account).msg, MSG_ACCOUNT_ORDER_LIST) << "the window still gets the list";
    // A refresh asks for changes after the stored mark. Had E5 been kept without its rows, the
    // next refresh would skip those orders and the table would stay short of them.
    EXPECT_EQ(tables->GetETag("query_Order"), "E1");
}

TEST_F(AnswerTest, DetailsReachTheWindowAndAreStoredWhole) {
    manager->QueryOrderDetail("A1");
    AnswerLast(
        "<ecommerce xmlns='order.solvar' action='qryorderdetail'><item><orderinfo><orderid>A1</orderid>"
        "<ordername>one</ordername><generalfee>12.5</generalfee><createdate>20260301100000</createdate>"
        "<paystatus>2</paystatus><paydate>20260301110000</paydate><paytypeid>03</paytypeid>"
        "<currentdate>20260302100000</currentdate><ordertimeout>24</ordertimeout><ordercontent>all</"
        "ordercontent>"
        "<products><product><amount>4</amount><productid>P9</productid></product></products></orderinfo></"
        "item>"
        "</ecommerce>");
    auto m = Only(account);
    EXPECT_EQ(m.msg, MSG_ACCOUNT_ORDER_DETAIL);
    const auto& d = RecordingWnd::As<stOrderDetail>(m);
    // The detail goes through the same two-decimal rule as the list, 12.5 to 12.50, and its
    // paytypeid 03 arrives as the number 3.
    EXPECT_EQ(d.generalFee, "12.50");
    EXPECT_EQ(d.paidType, 3);
    EXPECT_EQ(d.amount, 4);
    EXPECT_EQ(d.productionID, "P9");
    EXPECT_EQ(d.orderTimeout, "24");
    // Reads the row back to see that fields beyond those of the list, such as the content and the
    // payment date, are written too.
    auto stored = tables->GetOrderDetail("A1");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->orderContent, "all");
    EXPECT_EQ(stored->paidData, "20260301110000");

    manager->QueryInvoiceDetail("I1");
    // An invoice detail comes back under the same action as an invoice list, qryinvoicelist. What
    // sets the two answers apart here is opt, which is qry for the detail and load for the list.
    AnswerLast(
        "<ecommerce xmlns='invoice.solvar' action='qryinvoicelist' opt='qry'><item><invoiceid>I1</invoiceid>"
        "<status>3</status><invoicetitle>T</invoicetitle><area>a,b,c</area><trackingno>N</trackingno>"
        "<orderitems><order orderid='A1' ordername='one' gernalfee='1.00' "
        "cdate='20260301'/></orderitems></item>"
        "</ecommerce>");
    // The order detail is already message 0 of this window, so the invoice is awaited as the
    // second message and read at index 1. Only would fail here on its count of one.
    ASSERT_TRUE(account.WaitFor(2));
    auto inv = account.Messages()[1];
    EXPECT_EQ(inv.msg, MSG_ACCOUNT_INVOICE_DETAIL);
    const auto& id = RecordingWnd::As<stInvoiceDetail>(inv);
    EXPECT_EQ(id.status, 3);
    EXPECT_EQ(id.area, "a,b,c");
    ASSERT_EQ(id.orders.size(), 1u);
    // An invoice's orders are looked up by the attribute names of the answer, so the key has to be
    // spelled gernalfee exactly as it is received. at() throws if the name is absent.
    EXPECT_EQ(id.orders[0].at("gernalfee"), "1.00");
    ASSERT_TRUE(tables->GetInvoiceDetail("I1"));
    EXPECT_EQ(tables->GetInvoiceDetail("I1")->trackingNo, "N");
}

TEST_F(AnswerTest, AnInvoiceListReachesTheWindowAndTheTable) {
    manager->QueryInvoiceList("", false);
    // For invoices opt, oper and etag sit on the ecommerce element itself. In an order list they
    // sit on the item.
    AnswerLast(
        "<ecommerce xmlns='invoice.solvar' action='qryinvoicelist' opt='load' oper='new' etag='E3'>"
        "<item><invoiceid>I1</invoiceid><createdate>20260301000000</createdate><status>2</status></item>"
        "<item flag='delete'><invoiceid>I0</invoiceid><createdate>20260302000000</createdate></item>"
        "<item><invoiceid>I2</invoiceid><createdate>20260303000000</createdate></item></ecommerce>");
    auto m = Only(account);
    EXPECT_EQ(m.msg, MSG_ACCOUNT_INVOICE_LIST);
    EXPECT_EQ(m.l, 3);
    const auto& list = RecordingWnd::As<InvoiceList>(m);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->invoiceID, "I2");
    EXPECT_EQ(list[0]->status, 0) << "an answer without a status";
    // I0 is marked as deleted and still takes its place by date, between 3 and 1 March.
    EXPECT_EQ(list[1]->flag, -1);
    EXPECT_EQ(list[2]->status, 2);
    // Two rows for a list of three: the deleted I0 is shown to the window but not stored.
    EXPECT_EQ(tables->GetInvoicePage("")->size(), 2u);
    EXPECT_EQ(tables->GetETag("query_Invoices"), "E3");
}

// One request with its canned answer and the single message that must come of it. send gets the
// requester's handle and ignores it when the manager method takes no window; toRequester names the
// window that must receive msg, and check looks into the payload.
struct DeliveryCase {
    const char* name;
    std::function<void(CAccountMgr&, HWND)> send;
    const char* answer;
    bool toRequester;
    UINT msg;
    std::function<void(const RecordingWnd::Msg&)> check;
};

// The cases run in this order against one manager, and each must produce exactly one message. A
// case that yields none or two upsets the running counts in the test below.
std::vector<DeliveryCase> DeliveryCases() {
    return {
        {"goods page", [](CAccountMgr& m, HWND) { m.QueryGoods(0); },
         "<ecommerce xmlns='product.solvar' action='queryProductByArea'><table>"
         "<h>product_id,product_name,selling_price,promotion_flag,promotion_price,promotion_end_date,current_"
         "date,"
         "stock_quantity,content_abstract,content</h><r>P1,Card&amp;#44 blue,10.00,1,8.00,2026/3/31 0:0:0,"
         "2026/3/1 "
         "0:0:0,5,&lt;![CDATA[short]]&gt;,long</r><r>P2,Pen,2.00,0,1.00,x,y,0,a,b</r></table></ecommerce>",
         false, MSG_ACCOUNT_GOODS_LIST,
         [](const RecordingWnd::Msg& m) {
             const auto& g = RecordingWnd::As<GoodsList>(m);
             ASSERT_EQ(g.size(), 2u);
             // The name holds an escaped comma. XML parsing turns the received text into Card&#44
             // blue, the row is split at its real commas, and after that the code becomes a comma.
             // Decoding before the split would shift each later column by one.
             EXPECT_EQ(g[0].product_name, "Card, blue");
             EXPECT_TRUE(g[0].promotion_flag);
             EXPECT_EQ(g[0].promotion_price, "8.00");
             EXPECT_EQ(g[0].stock_quantity, 5);
             // The CDATA wrapper is escaped in the answer, so the parser leaves it as plain text
             // and the module has to strip it to get at the word short.
             EXPECT_EQ(g[0].content_abstract, "short");
             EXPECT_EQ(g[1].promotion_price, "") << "read only on promotion";
         }},
        {"product", [](CAccountMgr& m, HWND w) { m.QueryProduct(w, "P1"); },
         "<ecommerce xmlns='product.solvar' action='queryProduct'><product_id>P1</product_id>"
         "<selling_price>10</selling_price><promotion flag='1'><promotion_price>8</promotion_price>"
         "<account_limit_quantity>2</account_limit_quantity></promotion><stock_quantity>7</stock_quantity>"
         "<status>1</status></ecommerce>",
         true, MSG_ACCOUNT_GOODS_DETAIL,
         [](const RecordingWnd::Msg& m) {
             const auto& g = RecordingWnd::As<stGoodsDetail>(m);
             // The promotion price and the account limit are nested in the promotion element, one
             // level below the other fields.
             EXPECT_EQ(g.promotion_price, "8");
             EXPECT_EQ(g.account_limit_quantity, 2);
             EXPECT_EQ(g.stock_quantity, 7);
             EXPECT_EQ(g.status, 1);
         }},
        {"balances", [](CAccountMgr& m, HWND) { m.QueryAccounts({}); },
         "<ecommerce xmlns='account.solvar' action='query-account'><a accountType='org' id='42' sms='3' "
         "call='9'/>"
         "<b accountType='private' id='u1001' sms='0' call='1'/></ecommerce>",
         false, MSG_ACCOUNT_BALANCES,
         [](const RecordingWnd::Msg& m) {
             const auto& b = RecordingWnd::As<stAccountBalance>(m);
             // The two entries have different element names, a and b, and both are taken: accounts
             // are recognised by their attributes.
             ASSERT_EQ(b.accounts.size(), 2u);
             EXPECT_EQ(b.accounts[0].call, "9");
             EXPECT_EQ(b.accounts[1].accountType, "private");
         }},
        {"voice bill count", [](CAccountMgr& m, HWND) { m.QueryBillCount("voice", "org", "42"); },
         "<ecommerce xmlns='account.solvar' action='query-bill-count' type='sms'><item code='0000000'><table>"
         "<h>count</h><r>31</r></table></item></ecommerce>",
         false, MSG_ACCOUNT_BILL_COUNT,
         [](const RecordingWnd::Msg& m) {
             const auto& c = RecordingWnd::As<stBillCount>(m);
             // l tells success from failure: 1 for code 0000000 here, 0 for the error code in the
             // next case, where the description carries the reason.
             EXPECT_EQ(m.l, 1);
             EXPECT_TRUE(c.ok);
             EXPECT_EQ(c.count.type, "voice") << "the kind asked for, whatever the answer says";
             EXPECT_EQ(c.count.count, 31);
         }},
        {"failed bill count", [](CAccountMgr& m, HWND) { m.QueryBillCount("sms", "org", "42"); },
         "<ecommerce xmlns='account.solvar' action='query-bill-count' type='sms'><item code='0210101' "
         "desp='no account'/></ecommerce>",
         false, MSG_ACCOUNT_BILL_COUNT,
         [](const RecordingWnd::Msg& m) {
             EXPECT_EQ(m.l, 0);
             EXPECT_FALSE(RecordingWnd::As<stBillCount>(m).ok);
             EXPECT_EQ(RecordingWnd::As<stBillCount>(m).description, "no account");
         }},
        {"voice bills", [](CAccountMgr& m, HWND) { m.QueryVoiceBills("org", "42", ""); },
         "<ecommerce xmlns='account.solvar' action='query-bill-terminal' type='voice'><table><item>"
         "<h>accountType,accountId,time,duration,called,calledName,tag</h><r>org,42,20260301,60,139,Li,T1</r>"
         "</item></table></ecommerce>",
         false, MSG_ACCOUNT_VOICE_BILLS,
         [](const RecordingWnd::Msg& m) {
             const auto& b = RecordingWnd::As<TelRecordList>(m);
             ASSERT_EQ(b.size(), 1u);
             // The h row names the columns and r gives the values in the same order, so calledName
             // is the sixth of the seven values.
             EXPECT_EQ(b[0].calledName, "Li");
             EXPECT_EQ(b[0].tag, "T1");
         }},
        {"sms bills", [](CAccountMgr& m, HWND) { m.QuerySmsBills("org", "42", ""); },
         "<ecommerce xmlns='account.solvar' action='query-bill-terminal' type='sms'><table><item>"
         "<h>receiverName,count,categoryType,tag</h><r>Wang,3,1,T2</r><r>Zhao</r></item></table></ecommerce>",
         false, MSG_ACCOUNT_SMS_BILLS,
         [](const RecordingWnd::Msg& m) {
             const auto& b = RecordingWnd::As<SmsRecordList>(m);
             // The second row holds just a name for four columns. It must still count as a record
             // and not be thrown away.
             ASSERT_EQ(b.size(), 2u);
             EXPECT_EQ(b[0].count, 3);
             EXPECT_EQ(b[0].categoryType, 1);
             EXPECT_EQ(b[1].tag, "") << "a short row reads empty values";
         }},
        {"cancel order", [](CAccountMgr& m, HWND) { m.CancelOrder("A1"); },
         "<ecommerce xmlns='order.solvar' "
         "action='cancelorder'><item><orderinfo><orderid>A1</orderid></orderinfo>"
         "</item></ecommerce>",
         false, MSG_ACCOUNT_ORDER_CANCELLED, [](const RecordingWnd::Msg& m) { EXPECT_EQ(m.text, "A1"); }},
        {"order count", [](CAccountMgr& m, HWND) { m.QueryOrderCount(1); },
         "<ecommerce xmlns='order.solvar' action='qryordercount' "
         "para='1'><item><ordercount>4</ordercount></item>"
         "</ecommerce>",
         false, MSG_ACCOUNT_ORDER_COUNT,
         [](const RecordingWnd::Msg& m) {
             // The count travels in w and the kind that was asked for in l, so this message needs
             // no payload.
             EXPECT_EQ(m.w, 4u);
             EXPECT_EQ(m.l, 1);
         }},
        {"invoice map", [](CAccountMgr& m, HWND w) { m.QueryInvoiceMap(w); },
         "<ecommerce xmlns='invoice.solvar' action='qryinvoicemap'><item><addressid>AD1</addressid>"
         "<invoicetitle>T</invoicetitle><area>a,b</area></item></ecommerce>",
         true, MSG_ACCOUNT_INVOICE_MAP,
         [](const RecordingWnd::Msg& m) {
             const auto& i = RecordingWnd::As<stInvoiceBasicInfo>(m);
             EXPECT_EQ(i.addressid, "AD1");
             EXPECT_EQ(i.invoicetitle, "T");
             EXPECT_EQ(i.area, "a,b");
         }},
        {"edited invoice map",
         [](CAccountMgr& m, HWND w) {
             // At least one value besides the two ids must be set. With none the manager sends
             // nothing, and AnswerLast would then answer the request of the case before.
             m.EditInvoiceMap(w, stInvoiceBasicInfo{"", "", "", "", "", "", "T"});
         },
         "<ecommerce xmlns='invoice.solvar' action='editinvoicemap'><item><addressid>AD2</addressid>"
         "<invoicesetid>S2</invoicesetid></item></ecommerce>",
         true, MSG_ACCOUNT_INVOICE_MAP_EDITED,
         [](const RecordingWnd::Msg& m) {
             EXPECT_EQ(RecordingWnd::As<CreateInvoiceStruct>(m).addressid, "AD2");
             EXPECT_EQ(RecordingWnd::As<CreateInvoiceStruct>(m).invoicesetid, "S2");
         }},
        {"create invoice",
         [](CAccountMgr& m, HWND w) {
             // The answer to this request is an empty element, so there is nothing to check beyond
             // the arrival of the message.
             m.CreateInvoice(w, {"", "", "1", "A1"});
         },
         "<ecommerce xmlns='invoice.solvar' action='createinvoice'/>", true, MSG_ACCOUNT_INVOICE_CREATED,
         [](const RecordingWnd::Msg&) {}},
        {"invoicable orders", [](CAccountMgr& m, HWND w) { m.QueryInvoicableOrders(w, -1); },
         "<ecommerce xmlns='order.solvar' action='qryorderlist' para='-1'><item><orderlist "
         "size='2'><orderinfo>"
         "<orderid>9</orderid><generalfee>12.5</generalfee></orderinfo><orderinfo><orderid>10</orderid></"
         "orderinfo>"
         "</orderlist></item></ecommerce>",
         true, MSG_ACCOUNT_INVOICABLE_ORDERS,
         [](const RecordingWnd::Msg& m) {
             // l repeats the para of the request, -1, so the window can tell which query the list
             // belongs to.
             EXPECT_EQ(m.l, -1);
             const auto& l = RecordingWnd::As<OrderList>(m);
             ASSERT_EQ(l.size(), 2u);
             // Ids are compared as text: 9 sorts above 10 because the character 9 is greater than
             // the character 1.
             EXPECT_EQ(l[0]->orderID, "9") << "text order, highest first";
             EXPECT_EQ(l[0]->generalFee, "12.5") << "kept as received";
         }},
        {"cancel invoice", [](CAccountMgr& m, HWND) { m.CancelInvoice("I1"); },
         "<ecommerce xmlns='invoice.solvar' action='cancelinvoice'><item><invoiceid>I1</invoiceid></item>"
         "</ecommerce>",
         false, MSG_ACCOUNT_INVOICE_CANCELLED, [](const RecordingWnd::Msg& m) { EXPECT_EQ(m.text, "I1"); }},
    };
}

TEST_F(AnswerTest, EveryAnswerKindReachesItsWindow) {
    // Each window has its own counter, as their messages pile up separately. The counter is both
    // the number seen so far and the index of the next message.
    size_t accountSeen = 0, requesterSeen = 0;
    for (const DeliveryCase& c : DeliveryCases()) {
        SCOPED_TRACE(c.name);
        c.send(*manager, requester.hwnd);
        AnswerLast(c.answer);
        RecordingWnd& target = c.toRequester ? requester : account;
        size_t& seen = c.toRequester ? requesterSeen : accountSeen;
        ASSERT_TRUE(target.WaitFor(seen + 1));
        auto m = target.Messages()[seen++];
        EXPECT_EQ(m.msg, c.msg);
        c.check(m);
    }
    // Catches strays: an answer delivered to both windows, or twice to one, leaves a total above
    // what the cases account for.
    EXPECT_EQ(account.Count(), accountSeen);
    EXPECT_EQ(requester.Count(), requesterSeen);
}

TEST_F(AnswerTest, HostAnswersGoToTheHost) {
    manager->QueryMyPhoneRecords("139", "");
    AnswerLast(
        "<ecommerce xmlns='account.solvar' action='query-record-terminal'><table><item>"
        "<h>name,phone,duration,state</h><r>Li,139,75,1</r></item></table></ecommerce>");
    manager->QueryConsumeAccount();
    AnswerLast(
        "<ecommerce xmlns='account.solvar' action='query-consume-account'><item account-type='org' "
        "account-id='42' sms='5' call='0'/></ecommerce>");
    manager->SetAccountConfig("org", "42");
    AnswerLast(
        "<ecommerce xmlns='account.solvar' action='account-config'><item code='0000000' "
        "desp='no'/></ecommerce>");
    // There is no wait here, so the host must have been called by the time Receive returned.
    auto seen = host->Seen_();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].op, "A116");
    const auto& records = tytest::FakeAccountClient::As<VoiceRecordList>(seen[0]);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->duration, 75);
    // State is sent as a digit: 1 reads as true here, and 0 reads as false in the test of a single
    // number's records.
    EXPECT_TRUE(records[0]->state);
    EXPECT_EQ(seen[1].op, "A122");
    EXPECT_EQ(tytest::FakeAccountClient::As<stAccountBalanceItem>(seen[1]).sms, "5");
    EXPECT_EQ(seen[2].op, "A118");
    // Success is coded differently per request. Seven zeros mean success for a bill count, but
    // setting the account succeeds with six, so this answer reaches the host with w 0 and its
    // description.
    EXPECT_EQ(seen[2].w, 0u) << "seven zeros are not the set-account success";
    EXPECT_EQ(tytest::FakeAccountClient::As<std::string>(seen[2]), "no");
    const std::string setId = LastId();

    manager->SetAccountConfig("org", "42");
    AnswerLast(
        "<ecommerce xmlns='account.solvar' action='account-config'><item code='000000' "
        "desp='ok'/></ecommerce>");
    EXPECT_NE(LastId(), setId);
    auto reread = xmpp.LastSent();
    // Setting the account goes out with type set, so a last stanza of type get can only be the
    // read that follows the success.
    EXPECT_EQ(reread->findAttribute("type"), "get") << "a successful set reads the account back";
    // This answers the read, not the set, because the read is now the last stanza sent. Its type
    // and value become the host's phone account.
    AnswerLast(
        "<ecommerce xmlns='account.solvar' action='account-config'><item type='org' "
        "value='42'/></ecommerce>");
    EXPECT_EQ(host->GetPhoneAccount().kind, "org");
    EXPECT_EQ(host->GetPhoneAccount().id, "42");
}

// The call records of a number travel under a number of the module's block, whose row names their type.
TEST_F(AnswerTest, CallRecordsOfANumberGoToTheHostUnderTheModulesOwnNumber) {
    static_assert(std::is_same_v<MessagePayloadType<Tallyra::MSG_ACCOUNT_VOICE_RECORDS>, VoiceRecordList>);
    static_assert(InMessageBlock(Tallyra::MSG_ACCOUNT_VOICE_RECORDS, kTallyraMessages));
    manager->QueryPhoneRecordDetails("139", "138", "");
    AnswerLast(
        "<ecommerce xmlns='account.solvar' action='query-record-terminal'><table><item>"
        "<h>name,phone,duration,state</h><r>Li,138,12,0</r><r>Wu,139,30,1</r></item></table></ecommerce>");
    auto seen = host->Seen_();
    ASSERT_EQ(seen.size(), 1u);
    // The answer has the same action and row layout as the one for the user's own records, which
    // reaches the host as A116. The request behind the id decides between the two.
    EXPECT_EQ(seen[0].op, "VoiceRecords");
    const auto& records = tytest::FakeAccountClient::As<VoiceRecordList>(seen[0]);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->duration, 12);
    EXPECT_FALSE(records[0]->state);
    EXPECT_EQ(records[1]->duration, 30);
}

TEST_F(AnswerTest, AFailedAnswerReachesTheWindowThatWaitsOrElseTheAccountWindow) {
    manager->QueryInvoiceMap(requester.hwnd);
    // An error stanza brings no ecommerce element to tell its kind, so the id is all that links it
    // to the request and to the window.
    xmpp.Receive(
        "<iq type='error' id='" + LastId() +
        "' from='ecommerce.z'><error type='cancel'><item-not-found "
        "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/><text xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'>"
        "没有发票信息</text></error></iq>");
    auto m = Only(requester);
    EXPECT_EQ(m.msg, MSG_ACCOUNT_ERROR);
    EXPECT_EQ(m.text, "没有发票信息");

    manager->QueryOrderList("", true);
    xmpp.Receive("<iq type='error' id='" + LastId() + "' from='ecommerce.z'><error type='cancel'/></iq>");
    // Only also proves that the first failure went to the requester alone, because one earlier
    // message here would make the count two.
    m = Only(account);
    EXPECT_EQ(m.msg, MSG_ACCOUNT_ERROR);
    // GetOrderPage gives null, not an empty page, while the table holds no orders.
    EXPECT_EQ(tables->GetOrderPage(""), nullptr) << "a failed list changes no table";
}

TEST_F(AnswerTest, ALostRequestIsReportedOnceAndItsLateAnswerIgnored) {
    manager->QueryProduct(requester.hwnd, "P1");
    // The id is kept because the answer is sent under it later, after the request has been given
    // up.
    const std::string id = LastId();
    // Nothing has been answered at this point, so the error comes from the module's own waiting
    // time running out.
    auto m = Only(requester);
    EXPECT_EQ(m.msg, MSG_ACCOUNT_ERROR);
    EXPECT_FALSE(m.text.empty());
    // A complete product answer that would have reached the requester in time. Coming late, it
    // must add neither a detail message nor a second error.
    Answer(id,
           "<ecommerce xmlns='product.solvar' action='queryProduct'><product_id>P1</product_id></ecommerce>");
    vt::test::PumpFor(std::chrono::milliseconds(0));  // the answer was handled at once: what it posted runs
    EXPECT_EQ(requester.Count(), 1u);
    EXPECT_EQ(account.Count(), 0u);
}

TEST_F(AnswerTest, PaymentNoticesAreTakenFromThePaymentServiceOnlyAndAnswered) {
    const std::string notice =
        "<epay xmlns='epay.solvar' "
        "action='paycallback'><item><payinfo><orderid>A1</orderid><paystatus>2</paystatus>"
        "</payinfo></item></epay>";
    // The notice is word for word the one accepted below, so the sender, another user, is the sole
    // ground for refusing it.
    xmpp.Receive("<iq type='set' id='p1' from='u2002@z/pc_win' to='u1001@z/pc_win'>" + notice + "</iq>");
    // Here the sender is right and the action is unknown, which must be refused as well.
    xmpp.Receive(
        "<iq type='set' id='p2' from='epay.z' to='u1001@z/pc_win'><epay xmlns='epay.solvar' "
        "action='other'/></iq>");
    xmpp.Receive("<iq type='set' id='p3' from='epay.z' to='u1001@z/pc_win'>" + notice + "</iq>");
    auto m = Only(account);
    EXPECT_EQ(m.msg, MSG_ACCOUNT_PAY_NOTICE);
    EXPECT_EQ(m.text, "A1");
    EXPECT_EQ(m.l, 2);
    // Replies are gathered by id, so their order does not matter. A request left unanswered reads
    // as an empty string and fails its comparison.
    std::map<std::string, std::string> replies;
    for (const auto& tag : xmpp.SentStanzas())
        replies[tag->findAttribute("id")] = tag->findAttribute("type");
    EXPECT_EQ(replies["p1"], "error");
    EXPECT_EQ(replies["p2"], "error");
    EXPECT_EQ(replies["p3"], "result");
}

TEST_F(AnswerTest, APaymentPageIsAPrivateFileOfItsOwn) {
    manager->CallPay(requester.hwnd, stPayInfo{"A1", "01", "01", 0});
    AnswerLast(
        "<epay xmlns='epay.solvar' action='callpay'><item><payinfo><orderid>A1</orderid>"
        "<postdata>&lt;form action='x'/&gt;</postdata></payinfo></item></epay>",
        "epay.z");
    manager->CallPay(requester.hwnd, stPayInfo{"A2", "01", "01", 0});
    AnswerLast(
        "<epay xmlns='epay.solvar' action='callpay'><item><payinfo><orderid>A2</orderid>"
        "<postdata>second</postdata></payinfo></item></epay>",
        "epay.z");
    ASSERT_TRUE(requester.WaitFor(2));
    auto all = requester.Messages();
    const auto& first = RecordingWnd::As<stPayPage>(all[0]);
    const auto& second = RecordingWnd::As<stPayPage>(all[1]);
    EXPECT_EQ(all[0].l, 0);
    // The flag is the order id followed by the digit in l: A1 and 0 give A10. A QR image has l 1
    // and gives A11.
    EXPECT_EQ(first.orderFlag, "A10");
    // Separate files keep a second payment from overwriting a page that the first window may still
    // be showing.
    EXPECT_NE(first.path, second.path);
    // The escaped postdata is decoded and wrapped unchanged, with the character set declared as
    // UTF-8.
    EXPECT_EQ(
        vt::test::ReadFile(first.path),
        "<html><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" /><form action='x'/>"
        "</html>");
    // Masks out the owner's bits and requires the rest to be empty, so no group or other user may
    // read, write or run the page.
    auto perms = std::filesystem::status(first.path).permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

TEST_F(AnswerTest, AfterTheManagerIsGoneAnswersReachNothing) {
    manager->QueryOrderList("", false);
    // Taken before the manager goes, while the request is still the last stanza.
    const std::string id = LastId();
    // The shared reference is set to null as well as the module's own pointer. A reference left
    // behind would keep the manager alive, and the test would prove nothing.
    SetAccountRefs(nullptr, tables);
    manager.reset();
    Answer(id, kOrderList);
    vt::test::PumpFor(std::chrono::milliseconds(0));
    EXPECT_EQ(account.Count(), 0u);
    // The tables outlive the manager, so an answer that was still handled would show up here even
    // without a window message.
    EXPECT_EQ(tables->GetOrderPage(""), nullptr);
}

}  // namespace
