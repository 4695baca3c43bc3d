// Every request kind writes its documented tree: compared as parsed XML with what went out.
#include <gtest/gtest.h>

#include "FakeAccountDatabase.h"
#include "FakeXmpp.h"
#include "tallyra/logic/AccountEntry.h"
#include "tallyra/logic/AccountText.h"
#include "testing/TempEnv.h"

using namespace Tallyra;
using tytest::SameXml;

namespace {

// Compares what the manager sends with a literal tree for each request. A case calls one manager
// method, LastPayload checks the envelope of the stanza and copies out its payload, and both sides
// are then compared as parsed XML, so quoting and escaping do not matter. The time range of bill
// requests depends on the clock, so it is checked for its form and then copied into the expected
// text. No request is answered here; later tests cover stored change marks, requests that must not
// go out, the waiting window and the start of the invoicing year.
struct RequestCase {
    const char* name;
    std::function<void(CAccountMgr&, HWND)> send;
    const char* type;  // "get" or "set"
    const char* to;
    const char* payload;  // "{time}" stands for the record window
};

// "<14 digits>,<14 digits>", the older first.
bool IsRecordWindow(const std::string& text) {
    // 29 is twice 14 digits plus the comma, which therefore sits at index 14. The size is tested
    // first, so the index is valid for short text too.
    if (text.size() != 29 || text[14] != ',')
        return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (i != 14 && (text[i] < '0' || text[i] > '9'))
            return false;
    // Both halves are digits of equal length, so comparing them as text gives their order in time:
    // 20260101000000 comes before 20260301000000. Two equal ends are refused.
    return text.substr(0, 14) < text.substr(15);
}

// The module gets no account window and no waiting time of its own here, since these tests look at
// outgoing stanzas. xmpp must stay above module, which takes its address.
class RequestTreeTest : public vt::test::TempEnvTest {
protected:
    RequestTreeTest() : module(&xmpp, env.path("acct")) {}

    // The payload of the last IQ sent, after checking its type and address.
    std::unique_ptr<gloox::Tag> LastPayload(const RequestCase& c) {
        // Picks up the newest stanza, so it has to be called right after the request it is meant
        // for. Null means that nothing has been sent at all.
        auto iq = xmpp.LastSent();
        if (!iq)
            return nullptr;
        EXPECT_EQ(iq->name(), "iq");
        EXPECT_EQ(iq->findAttribute("type"), c.type);
        EXPECT_EQ(iq->findAttribute("to"), c.to);
        EXPECT_FALSE(iq->findAttribute("id").empty());
        // One child exactly: a request carries its payload and nothing beside it.
        EXPECT_EQ(iq->children().size(), 1u);
        // The child belongs to its stanza, which goes away with this function. gloox's clone makes
        // a separate tree, and the caller owns that one.
        return iq->children().empty() ? nullptr
                                      : std::unique_ptr<gloox::Tag>(iq->children().front()->clone());
    }

    tytest::FakeXmppClient xmpp;
    tytest::ModuleUnderTest module;
    tytest::FakeAccountClient* host = module.host;
    std::shared_ptr<CAccountMgr>& manager = module.manager;
    std::shared_ptr<CAccountDB>& tables = module.tables;
    // A made-up handle with no window behind it. It just has to come back unchanged from the host.
    HWND window = reinterpret_cast<HWND>(0x1234);
};

// The list cases pair up. A load asks for rows up to the anchor time with lte, and a refresh asks
// for rows from it on with gte; an empty anchor leaves the time condition out. Without a stored
// mark an order refresh still writes an empty etag element, while an invoice refresh leaves etag
// out altogether. For bill requests an empty end tag is written as an empty value, not omitted.
std::vector<RequestCase> Cases() {
    return {
        {"order list load", [](CAccountMgr& m, HWND) { m.QueryOrderList("20260301000000", false); }, "get",
         "ecommerce.z",
         "<ecommerce xmlns='order.solvar' action='qryorderlist'><item opt='load' "
         "p='orderid,ordername,orderdetail,generalfee,createdate,paystatus,paytypeid'><qrycondition>"
         "<createtime oper='lte'>20260301000000</createtime></qrycondition></item></ecommerce>"},
        {"order list load without anchor", [](CAccountMgr& m, HWND) { m.QueryOrderList("", false); }, "get",
         "ecommerce.z",
         "<ecommerce xmlns='order.solvar' action='qryorderlist'><item opt='load' "
         "p='orderid,ordername,orderdetail,generalfee,createdate,paystatus,paytypeid'><qrycondition/></item>"
         "</ecommerce>"},
        {"order list refresh without etag",
         [](CAccountMgr& m, HWND) { m.QueryOrderList("20260301000000", true); }, "get", "ecommerce.z",
         "<ecommerce xmlns='order.solvar' action='qryorderlist'><item opt='refresh' "
         "p='orderid,ordername,orderdetail,generalfee,createdate,paystatus,paytypeid'><qrycondition>"
         "<etag oper='gt'/><createtime "
         "oper='gte'>20260301000000</createtime></qrycondition></item></ecommerce>"},
        {"invoicable orders, first page", [](CAccountMgr& m, HWND w) { m.QueryInvoicableOrders(w, -1); },
         "get", "ecommerce.z",
         "<ecommerce xmlns='order.solvar' action='qryorderlist' para='-1'><item opt='qry' pagecount='50' "
         "page='1' "
         "p='orderid,ordername,generalfee,paydate'><qrycondition><drawingstate oper='eq'>0</drawingstate>"
         "<paystatus oper='eq'>2</paystatus><creatorid oper='eq'>u1001@z</creatorid>"
         "<ordertypeid oper='eq'>01</ordertypeid><createdate oper='gte'>20260101000000000</createdate>"
         "</qrycondition></item></ecommerce>"},
        {"order detail", [](CAccountMgr& m, HWND) { m.QueryOrderDetail("A1"); }, "get", "ecommerce.z",
         "<ecommerce xmlns='order.solvar' action='qryorderdetail'><item><orderinfo "
         "p='orderid,ordername,orderdetail,generalfee,createdate,paystatus,paydate,amount,paytypeid,"
         "ordercontent'>"
         "<orderid>A1</orderid></orderinfo></item></ecommerce>"},
        {"create order",
         [](CAccountMgr& m, HWND w) {
             // The numeric payment type 2 is written as the two-digit paytypeid 02, and
             // paymethodid 04 is added by the manager. The product and its amount become a
             // products list of size 1.
             stOrderDetail o;
             o.totalFee = "20.00";
             o.generalFee = "18.00";
             o.paidType = 2;
             o.productionID = "P7";
             o.amount = 3;
             m.CreateOrder(o, w);
         },
         "set", "ecommerce.z",
         "<ecommerce xmlns='order.solvar' action='createorder'><item><orderinfo><ordertype>01</ordertype>"
         "<totalfee>20.00</totalfee><generalfee>18.00</generalfee><paytypeid>02</paytypeid>"
         "<paymethodid>04</paymethodid><products "
         "size='1'><product><productid>P7</productid><amount>3</amount>"
         "</product></products></orderinfo></item></ecommerce>"},
        {"cancel order", [](CAccountMgr& m, HWND) { m.CancelOrder("A1"); }, "set", "ecommerce.z",
         "<ecommerce xmlns='order.solvar' "
         "action='cancelorder'><item><orderinfo><orderid>A1</orderid></orderinfo>"
         "</item></ecommerce>"},
        {"unpaid order count", [](CAccountMgr& m, HWND) { m.QueryOrderCount(0); }, "get", "ecommerce.z",
         "<ecommerce xmlns='order.solvar' action='qryordercount' para='0'><item><qrycondition>"
         "<paystatus oper='eq'>1</paystatus><creatorid oper='eq'>u1001@z</creatorid>"
         "<ordertypeid oper='eq'>01</ordertypeid></qrycondition></item></ecommerce>"},
        {"order count of another kind", [](CAccountMgr& m, HWND) { m.QueryOrderCount(2); }, "get",
         "ecommerce.z",
         "<ecommerce xmlns='order.solvar' action='qryordercount' "
         "para='2'><item><qrycondition/></item></ecommerce>"},
        {"payment",
         [](CAccountMgr& m, HWND w) {
             // paystatus is given a value on purpose: it does not appear in the expected tree, so
             // a payment request must not pass it on.
             stPayInfo p;
             p.orderid = "A1";
             p.paytypeid = "03";
             p.paymethodid = "01";
             p.paystatus = 5;
             m.CallPay(w, p);
         },
         "set", "epay.z",
         "<epay xmlns='epay.solvar' "
         "action='callpay'><item><payinfo><orderid>A1</orderid><paytypeid>03</paytypeid>"
         "<paymethodid>01</paymethodid></payinfo></item></epay>"},
        {"goods page", [](CAccountMgr& m, HWND) { m.QueryGoods(10); }, "get", "ecommerce.z",
         "<ecommerce xmlns='product.solvar' "
         "action='queryProductByArea'><display_area>6002</display_area><org_id/>"
         "<page_size>10</page_size><product_category/><profile_id>u1001</profile_id>"
         "<start_index>10</start_index></ecommerce>"},
        {"product", [](CAccountMgr& m, HWND w) { m.QueryProduct(w, "P7"); }, "get", "ecommerce.z",
         "<ecommerce xmlns='product.solvar' action='queryProduct'><product_id>P7</product_id></ecommerce>"},
        {"product viewed", [](CAccountMgr& m, HWND) { m.ViewProduct("P7"); }, "set", "ecommerce.z",
         "<ecommerce xmlns='product.solvar' action='viewProduct'><product_id>P7</product_id></ecommerce>"},
        {"voice bill count", [](CAccountMgr& m, HWND) { m.QueryBillCount("voice", "org", "42"); }, "get",
         "ecommerce.z",
         "<ecommerce xmlns='account.solvar' action='query-bill-count' type='voice'><table>"
         "<filter type='accountId' value='42'/><filter type='accountType' value='org'/>"
         "<filter type='duration' value='1,'/><filter type='profileId' value='u1001'/>"
         "<filter type='time' value='{time}'/></table></ecommerce>"},
        {"sms bill count", [](CAccountMgr& m, HWND) { m.QueryBillCount("sms", "private", "u1001"); }, "get",
         "ecommerce.z",
         "<ecommerce xmlns='account.solvar' action='query-bill-count' type='sms'><table>"
         "<filter type='accountId' value='u1001'/><filter type='accountType' value='private'/>"
         "<filter type='profileId' value='u1001'/><filter type='time' value='{time}'/></table></ecommerce>"},
        {"voice bills", [](CAccountMgr& m, HWND) { m.QueryVoiceBills("org", "42", ""); }, "get",
         "ecommerce.z",
         "<ecommerce xmlns='account.solvar' action='query-bill-terminal' type='voice' pageSize='9'>"
         "<table p='accountType,accountId,time,duration,called,calledName,tag'><item>"
         "<filter type='accountId' value='42'/><filter type='accountType' value='org'/>"
         "<filter type='end' value=''/><filter type='profileId' value='u1001'/>"
         "<filter type='time' value='{time}'/></item></table></ecommerce>"},
        {"sms bills", [](CAccountMgr& m, HWND) { m.QuerySmsBills("org", "42", "T9"); }, "get", "ecommerce.z",
         "<ecommerce xmlns='account.solvar' action='query-bill-terminal' type='sms' pageSize='9'>"
         "<table "
         "p='accountType,accountId,receiverName,senderName,deptName,time,receiverPhone,count,categoryType,"
         "tag'><item><filter type='accountId' value='42'/><filter type='accountType' value='org'/>"
         "<filter type='end' value='T9'/><filter type='profileId' value='u1001'/>"
         "<filter type='time' value='{time}'/></item></table></ecommerce>"},
        {"balances",
         [](CAccountMgr& m, HWND) {
             // Two organisations give three entries, because the user's own private account u1001
             // is appended after them. The names School and Club are not sent, just the ids.
             m.QueryAccounts({{"School", "42"}, {"Club", "7"}});
         },
         "get", "ecommerce.z",
         "<ecommerce xmlns='account.solvar' action='query-account'><item accountType='org' id='42'/>"
         "<item accountType='org' id='7'/><item accountType='private' id='u1001'/></ecommerce>"},
        {"set spending account", [](CAccountMgr& m, HWND) { m.SetAccountConfig("org", "42"); }, "set",
         "ecommerce.z",
         "<ecommerce xmlns='account.solvar' action='account-config'><item type='org' "
         "value='42'/></ecommerce>"},
        {"spending account", [](CAccountMgr& m, HWND) { m.QueryAccountConfig(); }, "get", "ecommerce.z",
         "<ecommerce xmlns='account.solvar' action='account-config'/>"},
        {"consumption", [](CAccountMgr& m, HWND) { m.QueryConsumeAccount(); }, "get", "ecommerce.z",
         "<ecommerce xmlns='account.solvar' action='query-consume-account'/>"},
        {"own call records", [](CAccountMgr& m, HWND) { m.QueryMyPhoneRecords("13800000001", ""); }, "get",
         "ecommerce.z",
         "<ecommerce xmlns='account.solvar' action='query-record-terminal' type='voice' pageSize='20'>"
         "<table p='name,phone,time,duration,avatar,sex,state,tag'><item><filter type='end' value=''/>"
         "<filter type='myPhone' value='13800000001'/></item></table></ecommerce>"},
        {"call records of a pair", [](CAccountMgr& m, HWND) { m.QueryPhoneRecordDetails("a", "b", "T1"); },
         "get", "ecommerce.z",
         "<ecommerce xmlns='account.solvar' action='query-record-terminal' type='voice' pageSize='20'>"
         "<table p='name,phone,time,duration,avatar,sex,state,tag'><item><filter type='allPhone' "
         "value='a,b'/>"
         "<filter type='end' value='T1'/></item></table></ecommerce>"},
        {"invoice address and title", [](CAccountMgr& m, HWND w) { m.QueryInvoiceMap(w); }, "get",
         "ecommerce.z",
         "<ecommerce xmlns='invoice.solvar' "
         "action='qryinvoicemap'><item><creator>u1001@z</creator><type>01</type>"
         "</item></ecommerce>"},
        {"edit the address",
         [](CAccountMgr& m, HWND w) {
             // Both ids are set but only address fields are filled, so the request carries
             // addressid and must leave out invoicesetid. Fields without a value get no element,
             // which keeps an edit from blanking them.
             stInvoiceBasicInfo i;
             i.addressid = "AD1";
             i.invoicesetid = "S1";
             i.address = "1 Road";
             i.phone = "139";
             m.EditInvoiceMap(w, i);
         },
         "set", "ecommerce.z",
         "<ecommerce xmlns='invoice.solvar' action='editinvoicemap'><item><address>1 Road</address>"
         "<addressid>AD1</addressid><phone>139</phone></item></ecommerce>"},
        {"edit the title",
         [](CAccountMgr& m, HWND w) {
             // The counterpart of the address case: with a title alone, invoicesetid goes out and
             // addressid stays behind. The ampersand in the title has to be escaped on the wire
             // and come back as one character when parsed.
             stInvoiceBasicInfo i;
             i.addressid = "AD1";
             i.invoicesetid = "S1";
             i.invoicetitle = "Veltis & Co";
             m.EditInvoiceMap(w, i);
         },
         "set", "ecommerce.z",
         "<ecommerce xmlns='invoice.solvar' action='editinvoicemap'><item><invoicesetid>S1</invoicesetid>"
         "<invoicetitle>Veltis &amp; Co</invoicetitle></item></ecommerce>"},
        {"create invoice",
         [](CAccountMgr& m, HWND w) {
             // The order ids come as one comma-separated text and leave as one orderid element
             // each, so A1,A2 gives two. The two empty ids are left out and the type 01 is added.
             m.CreateInvoice(w, CreateInvoiceStruct{"", "", "30.00", "A1,A2"});
         },
         "set", "ecommerce.z",
         "<ecommerce xmlns='invoice.solvar' action='createinvoice'><item><invoicemoney>30.00</invoicemoney>"
         "<orderitems><orderid>A1</orderid><orderid>A2</orderid></orderitems><type>01</type></item></"
         "ecommerce>"},
        {"invoice list refresh without etag",
         [](CAccountMgr& m, HWND) { m.QueryInvoiceList("20260301000000", true); }, "get", "ecommerce.z",
         "<ecommerce xmlns='invoice.solvar' action='qryinvoicelist' opt='refresh' "
         "p='invoiceid,invoicemoney,createdate,invoicetitle,status'><item>"
         "<createdate oper='gte'>20260301000000</createdate></item></ecommerce>"},
        {"invoice list load", [](CAccountMgr& m, HWND) { m.QueryInvoiceList("20260301000000", false); },
         "get", "ecommerce.z",
         "<ecommerce xmlns='invoice.solvar' action='qryinvoicelist' opt='load' "
         "p='invoiceid,invoicemoney,createdate,invoicetitle,status'><item>"
         "<createdate oper='lte'>20260301000000</createdate></item></ecommerce>"},
        {"invoice detail", [](CAccountMgr& m, HWND) { m.QueryInvoiceDetail("I1"); }, "get", "ecommerce.z",
         "<ecommerce xmlns='invoice.solvar' action='qryinvoicelist' opt='qry' "
         "p='invoiceid,type,invoicetitle,invoicetypeid,invoicetypename,invoicemoney,status,createdate,"
         "issuedate,"
         "issueuser,issueusername,senddate,comment,orgid,orgname,creator,creatorfulljid,creatorname,"
         "logcompany,"
         "trackingno,recipients,phone,address,area,content'><item><invoiceid>I1</invoiceid></item></"
         "ecommerce>"},
        {"cancel invoice", [](CAccountMgr& m, HWND) { m.CancelInvoice("I1"); }, "set", "ecommerce.z",
         "<ecommerce xmlns='invoice.solvar' action='cancelinvoice'><item><invoiceid>I1</invoiceid></item>"
         "</ecommerce>"},
    };
}

// All cases share one manager and one fake client, so a case is judged by the last stanza alone.
// The trace name tells which case failed.
TEST_F(RequestTreeTest, EveryRequestKindWritesItsTree) {
    for (const RequestCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        c.send(*manager, window);
        auto payload = LastPayload(c);
        // Stops the whole run when there is no payload, since the comparison below dereferences
        // it.
        ASSERT_TRUE(payload);
        std::string expected = c.payload;
        // Cases without the placeholder are compared as they stand. The rest first need the time
        // range that was really sent.
        if (expected.find("{time}") != std::string::npos) {
            const gloox::Tag* table = payload->findChild("table");
            // A bill count puts its filters directly under table, while a bill list wraps them in
            // an item. Whichever level holds them is searched.
            const gloox::Tag* filters = table && table->findChild("item") ? table->findChild("item") : table;
            // Stays empty when no time filter is found. An empty text then fails the form check,
            // so a missing filter is noticed.
            std::string window90;
            for (const gloox::Tag* f : filters->findChildren("filter"))
                if (f->findAttribute("type") == "time")
                    window90 = f->findAttribute("value");
            // Must be checked on its own, because the value is copied into the expected tree next
            // and would match itself there whatever it held.
            EXPECT_TRUE(IsRecordWindow(window90)) << window90;
            // 6 is the length of the placeholder with its braces.
            expected.replace(expected.find("{time}"), 6, window90);
        }
        // Parsing the literal as well puts both sides through the same decoding. A typing error in
        // a case shows up as a failed parse, not as a difference.
        auto want = tytest::ParseXml(expected);
        ASSERT_TRUE(want) << expected;
        // SameXml returns text, and an empty one means that the trees agree. The tree that was
        // sent is printed on failure.
        EXPECT_EQ(SameXml(*want, *payload), "") << payload->xml();
    }
}

TEST_F(RequestTreeTest, RefreshesSendTheStoredChangeMarks) {
    // These are the names under which answers store their marks, so this covers the other half of
    // the round trip: what a list answer leaves behind, the next refresh sends.
    tables->SetETag("query_Order", "E7");
    tables->SetETag("query_Invoices", "E9");
    // The empty anchor leaves the mark as the one condition in the tree, so no createtime is
    // expected beside it.
    manager->QueryOrderList("", true);
    auto order = xmpp.LastSent();
    auto want = tytest::ParseXml(
        "<ecommerce xmlns='order.solvar' action='qryorderlist'><item opt='refresh' "
        "p='orderid,ordername,orderdetail,generalfee,createdate,paystatus,paytypeid'><qrycondition>"
        "<etag oper='gt'>E7</etag></qrycondition></item></ecommerce>");
    // The first child of the stanza is the payload. The stanza is held in order, so the payload
    // needs no copy here.
    EXPECT_EQ(SameXml(*want, *order->children().front()), "");
    manager->QueryInvoiceList("", true);
    auto invoice = xmpp.LastSent();
    // The invoice request has its etag directly under item and opt on the root element, whereas
    // the order request uses a qrycondition inside the item.
    want = tytest::ParseXml(
        "<ecommerce xmlns='invoice.solvar' action='qryinvoicelist' opt='refresh' "
        "p='invoiceid,invoicemoney,createdate,invoicetitle,status'><item><etag oper='gt'>E9</etag></item>"
        "</ecommerce>");
    EXPECT_EQ(SameXml(*want, *invoice->children().front()), "");
}

TEST_F(RequestTreeTest, RequestsWithNothingToSendSendNothing) {
    // The count is taken beforehand, so the test does not depend on what the module may have sent
    // while it was set up.
    const size_t before = xmpp.SentStanzas().size();
    // A null product id is accepted and ignored.
    manager->ViewProduct(nullptr);
    // The ids alone do not make an edit: without an address field or a title there is nothing to
    // change at the service.
    manager->EditInvoiceMap(window, stInvoiceBasicInfo{"AD1", "S1", "", "", "", "", ""});
    EXPECT_EQ(xmpp.SentStanzas().size(), before);
    // No window may be left registered either, as no answer would ever come to remove its entry.
    EXPECT_TRUE(host->requestors.empty());
}

TEST_F(RequestTreeTest, WindowsAreRegisteredBeforeTheirRequestGoesOut) {
    manager->QueryInvoiceMap(window);
    auto iq = xmpp.LastSent();
    // The host must know the window under the very id that the stanza carries. That is how an
    // answer or an error, which brings back just the id, finds the window that asked.
    EXPECT_EQ(host->TakeIqRequestor(iq->findAttribute("id")), window);
}

// serverTime is a date and time written as one decimal number, year first and seconds last. start
// adds three digits for milliseconds, so 1 January 2026 reads 20260101000000000, the form used in
// the first-page request for invoicable orders.
struct YearCase {
    int64_t serverTime;
    const char* start;
};

TEST(InvoicingYearTest, FifteenDaysIntoTheYearStillInvoiceThePreviousOne) {
    vt::test::TempEnv env;  // Asia/Shanghai
    // The first two cases stand one second apart on either side of the limit: the last second of
    // 15 January 2026 still gives 2025, and midnight of the 16th gives 2026. The last day of
    // December stays in its own year. A server time of zero or below gives year 0, written as a
    // single digit without padding, so the text is 14 characters long instead of 17.
    for (const YearCase& c :
         {YearCase{20260115235959, "20250101000000000"}, YearCase{20260116000000, "20260101000000000"},
          YearCase{20261231000000, "20260101000000000"}, YearCase{0, "00101000000000"},
          YearCase{-5, "00101000000000"}}) {
        SCOPED_TRACE(c.serverTime);
        EXPECT_EQ(InvoicingYearStart(c.serverTime), c.start);
    }
}

}  // namespace
