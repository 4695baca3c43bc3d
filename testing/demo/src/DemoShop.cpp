// The account services of the demo: the balances of the own account and the organisation's, goods
// (one on promotion for two days from the start) with their details, orders in each state with
// their details, orders still to invoice, a stored invoice address, invoices in each state with
// their details, call and SMS records. Every request of a kind gets the same answer.
#include <ctime>
#include <string>

#include "DemoData.h"

namespace demo {

namespace {

// Writes t in local time. The longest format used here gives 19 characters, which fit in 32 with
// the end mark; strftime leaves the buffer undefined when the text does not fit.
std::string Stamp(std::time_t t, const char* format) {
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, format, &local);
    return buf;
}

// The text goes in unescaped, so it has to be valid inside an XML element already. Empty text
// still gives an element, as for the paydate of an unpaid order.
std::string Tag(const std::string& name, const std::string& text) {
    return "<" + name + ">" + text + "</" + name + ">";
}

// The status and the payment date are given separately and have to agree: here 2 comes with a
// date, 1 and 9 with an empty one.
std::string OrderInfo(const std::string& id, const std::string& name, const std::string& detail,
                      const std::string& fee, const std::string& created, int status,
                      const std::string& paid) {
    return "<orderinfo>" + Tag("orderid", id) + Tag("ordername", name) + Tag("orderdetail", detail) +
           Tag("generalfee", fee) + Tag("createdate", created) + Tag("paystatus", std::to_string(status)) +
           Tag("paytypeid", "02") + Tag("paydate", paid) +
           "<products><productinfo productid='P1' amount='1'/></products></orderinfo>";
}

// Prices are text so that they go out as written, 30.00 and not 30. The list by area in FillShop
// writes the same values out by hand, so a new price or stock has to go into both.
struct Goods {
    const char* id;
    const char* name;
    const char* price;
    int stock;
    const char* content;
};
constexpr Goods kGoods[] = {
    {"P1", "通话包100分钟", "12.50", 500, "全国通用 30天有效"},
    {"P2", "短信包500条", "30.00", 300, "通知与验证码通用"},
    {"P3", "会议时长包", "99.00", 0, "多人会议 60天有效"},
    {"P4", "通话包1000分钟", "100.00", 120, "全国通用 90天有效"},
};

// Each account's call log: a first page that asks the next by itself (fewer than seven numbers),
// a second page, and an empty third; the calls between Alice and Bob for the popup.
template <typename Day>
void FillCallRecords(vt::svc::ScriptedService& service, const Day& day) {
    // The column names fix the order in which row writes its values. Without rows the page keeps
    // its heading, and such a page ends a log.
    const auto answer = [](const std::string& rows) {
        return "<ecommerce xmlns='account.solvar' action='query-record-terminal' type='voice'><table><item>"
               "<h>name,phone,time,duration,avatar,sex,state,tag</h>" +
               rows + "</item></table></ecommerce>";
    };
    // name, number, days back, hour, duration, avatar, sex, incoming, tag
    const auto row = [&](const std::string& name, const std::string& number, int daysBack, int hour,
                         int duration, const std::string& avatar, const std::string& sex, bool incoming,
                         const std::string& tag) {
        // The commas are bare, so one inside a name would move the later values a column on. An
        // unnamed caller leaves the first column empty.
        return "<r>" + name + "," + number + "," + day(daysBack, hour) + "," + std::to_string(duration) +
               "," + avatar + "," + sex + "," + (incoming ? "1" : "0") + "," + tag + "</r>";
    };
    const std::string aliceAndBob = row("Bob", "13800000002", 0, 11, 0, "1002", "1", true, "A1") +
                                    row("Bob", "13800000002", 0, 10, 0, "1002", "1", true, "A2") +
                                    row("Bob", "13800000002", 0, 9, 0, "1002", "1", true, "A3") +
                                    row("Bob", "13800000002", 1, 16, 245, "1002", "1", true, "A4");
    // Filed under a namespace and a key of action and argument, here the account's number. Of the
    // seven rows four are Bob's, so the page has four different numbers. Its last tag, A7, is the
    // argument of the next request.
    service.SetShopAnswer(
        "account.solvar", "query-record-terminal 13800000001",
        answer(aliceAndBob + row("王经理", "13800138001", 1, 15, 380, "", "1", false, "A5") +
               row("李老师", "13800138002", 2, 14, 0, "", "0", false, "A6") +
               row("", "13912345678", 3, 10, 62, "", "", true, "A7")));
    // Pages are chained by their last tags: A7 leads here, and A10, the last row here, to the
    // empty page below. A new last row needs a new key on the page after it.
    service.SetShopAnswer("account.solvar", "query-record-terminal A7",
                          answer(row("张会计", "13800138003", 5, 9, 120, "", "0", true, "A8") +
                                 row("", "01088886666", 6, 17, 0, "", "", true, "A9") +
                                 row("赵师傅", "13800138004", 8, 8, 30, "", "1", false, "A10")));
    service.SetShopAnswer("account.solvar", "query-record-terminal A10", answer(""));
    // The pair names the owner of the log first. The same numbers the other way round are a
    // separate key below, with Bob's view.
    service.SetShopAnswer("account.solvar", "query-record-terminal 13800000001,13800000002",
                          answer(aliceAndBob));
    // B1 and B2 are A1 and A4 seen from Bob's side: same time and duration, but outgoing, so their
    // state is 0.
    service.SetShopAnswer("account.solvar", "query-record-terminal 13800000002",
                          answer(row("Alice", "13800000001", 0, 11, 0, "1001", "0", false, "B1") +
                                 row("Alice", "13800000001", 1, 16, 245, "1001", "0", false, "B2") +
                                 row("王经理", "13800138001", 2, 9, 95, "", "1", true, "B3")));
    service.SetShopAnswer("account.solvar", "query-record-terminal B3", answer(""));
    service.SetShopAnswer("account.solvar", "query-record-terminal 13800000002,13800000001",
                          answer(row("Alice", "13800000001", 0, 11, 0, "1001", "0", false, "B1") +
                                 row("Alice", "13800000001", 1, 16, 245, "1001", "0", false, "B2")));
}

}  // namespace

// Files each answer as finished text. The times come from one reading of the clock, so the answers
// agree with one another and stay as they were at the start however long the service runs.
void FillShop(vt::svc::ScriptedService& service) {
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    today.tm_hour = today.tm_min = today.tm_sec = 0;
    const std::time_t midnight = std::mktime(&today);
    const auto day = [&](int daysBack, int hour) {
        // Days of 86400 seconds back from local midnight, then the hour forward: day(1, 15) is
        // yesterday at 15:00.
        return Stamp(midnight - daysBack * 86400 + hour * 3600, "%Y%m%d%H%M%S");
    };
    // The unpaid order is two hours old whatever the time of day, so its payment time is running.
    const std::string unpaidCreated = Stamp(now - 2 * 3600, "%Y%m%d%H%M%S");
    service.SetShopAnswer("account.solvar", "query-account",
                          "<ecommerce xmlns='account.solvar' action='query-account'>"
                          "<a accountType='org' id='" +
                              std::string(kOrgId) +
                              "' sms='1200' call='3600'/>"
                              "<b accountType='private' id='{to}' sms='88' call='245'/></ecommerce>");

    const std::string current = Stamp(now, "%Y/%m/%d %H:%M:%S");
    // Sent in the same answers as current, and both are fixed texts: the gap between them is
    // 172800 seconds whenever a client asks.
    const std::string promotionEnd = Stamp(now + 2 * 86400, "%Y/%m/%d %H:%M:%S");
    // Each row fills the ten columns of the heading in order. Goods without a promotion keep empty
    // places: after P2's flag 0 come two empty values, then the current date. Without them the
    // date would stand where the promotion price belongs.
    service.SetShopAnswer("product.solvar", "queryProductByArea",
                          "<ecommerce xmlns='product.solvar' action='queryProductByArea'><table>"
                          "<h>product_id,product_name,selling_price,promotion_flag,promotion_price,promotion_"
                          "end_date,current_date,"
                          "stock_quantity,content_abstract,content</h>"
                          "<r>P1,通话包100分钟,12.50,1,10.00," +
                              promotionEnd + "," + current +
                              ",500,全国通用 30天有效,通话包</r>"
                              "<r>P2,短信包500条,30.00,0,,," +
                              current +
                              ",300,通知与验证码通用,短信包</r>"
                              "<r>P3,会议时长包,99.00,0,,," +
                              current +
                              ",0,多人会议 60天有效,会议包</r>"
                              "<r>P4,通话包1000分钟,100.00,0,,," +
                              current +
                              ",120,全国通用 90天有效,通话包</r>"
                              "</table></ecommerce>");
    for (const Goods& g : kGoods) {
        // Compared as a std::string, since two char pointers would compare addresses. It has to be
        // the goods with flag 1 in the list above.
        const bool promoted = std::string(g.id) == "P1";
        const std::string promotion = promoted ? "<promotion flag='1'>" + Tag("promotion_price", "10.00") +
                                                     Tag("promotion_end_date", promotionEnd) +
                                                     Tag("current_date", current) +
                                                     Tag("account_limit_quantity", "2") + "</promotion>"
                                               : "<promotion flag='0'/>";
        service.SetShopAnswer("product.solvar", std::string("queryProduct ") + g.id,
                              "<ecommerce xmlns='product.solvar' action='queryProduct'>" +
                                  Tag("product_id", g.id) + Tag("product_name", g.name) +
                                  Tag("selling_price", g.price) + promotion +
                                  Tag("stock_quantity", std::to_string(g.stock)) + Tag("content", g.content) +
                                  Tag("status", "1") + "</ecommerce>");
    }

    // Newest first. The size is written by hand and has to match the orders below. D1004 costs
    // 10.00, the promotion price of P1, not the usual 12.50.
    service.SetShopAnswer(
        "order.solvar", "qryorderlist refresh",
        "<ecommerce xmlns='order.solvar' action='qryorderlist'><item opt='refresh' etag='D1'><orderlist "
        "size='4'>" +
            OrderInfo("D1004", "通话包100分钟", "全国通用 30天有效", "10.00", unpaidCreated, 1, "") +
            OrderInfo("D1003", "短信包500条", "通知与验证码通用", "30.00", day(1, 15), 2, day(1, 15)) +
            OrderInfo("D1002", "会议时长包", "多人会议 60天有效", "99.00", day(3, 11), 9, "") +
            OrderInfo("D1001", "通话包1000分钟", "全国通用 90天有效", "100.00", day(6, 10), 2, day(6, 10)) +
            "</orderlist></item></ecommerce>");
    // Goes into each order's details beside its creation date, so for D1004 the two stay 7200
    // seconds apart however late the request comes.
    const std::string serviceNow = Stamp(now, "%Y%m%d%H%M%S");
    // The orders of the list above again, for their details. Id, fee, dates and status have to be
    // the same in both, or an order changes when it is opened.
    const struct {
        const char* id;
        const char* name;
        const char* fee;
        std::string created;
        int status;
        std::string paid;
    } orders[] = {{"D1004", "通话包100分钟", "10.00", unpaidCreated, 1, ""},
                  {"D1003", "短信包500条", "30.00", day(1, 15), 2, day(1, 15)},
                  {"D1002", "会议时长包", "99.00", day(3, 11), 9, ""},
                  {"D1001", "通话包1000分钟", "100.00", day(6, 10), 2, day(6, 10)}};
    for (const auto& o : orders)
        service.SetShopAnswer(
            "order.solvar", std::string("qryorderdetail ") + o.id,
            "<ecommerce xmlns='order.solvar' action='qryorderdetail'><item><orderinfo>" +
                Tag("orderid", o.id) + Tag("ordername", o.name) + Tag("orderdetail", o.name) +
                Tag("ordercontent", o.name) + Tag("generalfee", o.fee) + Tag("createdate", o.created) +
                Tag("paystatus", std::to_string(o.status)) + Tag("paytypeid", "02") + Tag("paydate", o.paid) +
                Tag("currentdate", serviceNow) + Tag("ordertimeout", "24") + "<products><product>" +
                Tag("amount", "1") + Tag("productid", "P1") +
                "</product></products></orderinfo></item></ecommerce>");
    service.SetShopAnswer("order.solvar", "qryordercount 0",
                          "<ecommerce xmlns='order.solvar' action='qryordercount' para='0'><item>"
                          "<ordercount>1</ordercount></item></ecommerce>");
    service.SetShopAnswer("order.solvar", "qryordercount 1",
                          "<ecommerce xmlns='order.solvar' action='qryordercount' para='1'><item>"
                          "<ordercount>3</ordercount></item></ecommerce>");
    // The fees add up to 241.95 + 157.98 + 100.07 = 500.00, the amount of invoice V104, whose
    // details name these three orders.
    service.SetShopAnswer(
        "order.solvar", "qryorderlist qry",
        "<ecommerce xmlns='order.solvar' action='qryorderlist' para='-1'><item><orderlist size='3'>" +
            OrderInfo("D0903", "会议时长包", "", "241.95", day(20, 10), 2, day(20, 10)) +
            OrderInfo("D0902", "短信包500条", "", "157.98", day(25, 10), 2, day(25, 10)) +
            OrderInfo("D0901", "通话包100分钟", "", "100.07", day(30, 10), 2, day(30, 10)) +
            "</orderlist></item></ecommerce>");

    const auto invoice = [](const std::string& id, const std::string& created, int status,
                            const std::string& money) {
        return "<item>" + Tag("invoiceid", id) + Tag("createdate", created) +
               Tag("status", std::to_string(status)) + Tag("invoicetitle", "演示科技有限公司") +
               Tag("invoicemoney", money) + "</item>";
    };
    const std::string invoices =
        invoice("V104", day(2, 10), 1, "500.00") + invoice("V103", day(12, 10), 2, "620.00") +
        invoice("V102", day(40, 10), 3, "800.00") + invoice("V101", day(60, 10), 9, "520.00");
    // Both requests get the same four invoices; only the opt attribute differs.
    for (const char* opt : {"refresh", "load"})
        service.SetShopAnswer("invoice.solvar", std::string("qryinvoicelist ") + opt,
                              "<ecommerce xmlns='invoice.solvar' action='qryinvoicelist' opt='" +
                                  std::string(opt) + "' etag='D1'>" + invoices + "</ecommerce>");

    service.SetShopAnswer("invoice.solvar", "qryinvoicemap",
                          "<ecommerce xmlns='invoice.solvar' action='qryinvoicemap'><item>" +
                              Tag("addressid", "AD1") + Tag("invoicesetid", "S1") +
                              Tag("invoicetitle", "演示科技有限公司") + Tag("recipients", "张三") +
                              Tag("phone", "13800000001") + Tag("address", "中关村大街1号") +
                              Tag("area", "北京市,北京市,海淀区") + "</item></ecommerce>");
    // Answers with the ids of the stored address, AD1 and S1, but changes nothing: qryinvoicemap
    // goes on giving the address above.
    service.SetShopAnswer("invoice.solvar", "editinvoicemap",
                          "<ecommerce xmlns='invoice.solvar' action='editinvoicemap'><item>" +
                              Tag("addressid", "AD1") + Tag("invoicesetid", "S1") + "</item></ecommerce>");
    service.SetShopAnswer("invoice.solvar", "createinvoice",
                          "<ecommerce xmlns='invoice.solvar' action='createinvoice'/>");
    // Repeats the invoices of the lists. An id without an entry here would be listed but get no
    // details, and amounts, dates and states have to match.
    const struct {
        const char* id;
        std::string created;
        int status;
        const char* money;
    } shown[] = {{"V104", day(2, 10), 1, "500.00"},
                 {"V103", day(12, 10), 2, "620.00"},
                 {"V102", day(40, 10), 3, "800.00"},
                 {"V101", day(60, 10), 9, "520.00"}};
    // Only status 3, here V102, gets a carrier and a tracking number; for the others both elements
    // are left out, not sent empty.
    for (const auto& v : shown)
        service.SetShopAnswer(
            "invoice.solvar", std::string("qryinvoicelist qry ") + v.id,
            "<ecommerce xmlns='invoice.solvar' action='qryinvoicelist' opt='qry'><item>" +
                Tag("invoiceid", v.id) + Tag("createdate", v.created) +
                Tag("status", std::to_string(v.status)) + Tag("invoicetitle", "演示科技有限公司") +
                Tag("invoicemoney", v.money) + Tag("invoicetypename", "增值税普通发票") +
                Tag("recipients", "张三") + Tag("phone", "13800000001") +
                Tag("area", "北京市,北京市,海淀区") + Tag("address", "中关村大街1号") +
                (v.status == 3 ? Tag("logcompany", "顺丰速运") + Tag("trackingno", "SF20260001") : "") +
                "<orderitems><o orderid='D0903' ordername='会议时长包' gernalfee='241.95' cdate='" +
                day(20, 10) + "'/><o orderid='D0902' ordername='短信包500条' gernalfee='157.98' cdate='" +
                day(25, 10) + "'/><o orderid='D0901' ordername='通话包100分钟' gernalfee='100.07' cdate='" +
                day(30, 10) + "'/></orderitems></item></ecommerce>");
    // The 12 is the number of rows the loop below makes for either kind; they have to change
    // together.
    for (const char* kind : {"voice", "sms"})
        service.SetShopAnswer("account.solvar", std::string("query-bill-count ") + kind,
                              "<ecommerce xmlns='account.solvar' action='query-bill-count' type='" +
                                  std::string(kind) +
                                  "'><item code='0000000'><table><h>count</h><r>12</r>"
                                  "</table></item></ecommerce>");
    std::string calls, sms;
    for (int i = 0; i < 12; ++i) {
        // Three records a day at 9, 11 and 13 o'clock, over four days: i = 0 is today at 9:00, i =
        // 4 yesterday at 11:00 and i = 11 three days back at 13:00.
        const std::string time = day(i / 3, 9 + i % 3 * 2);
        // The calls with i = 3, 7 and 11 have duration 0; the others grow, so i = 4 gives 60 + 4 *
        // 47 = 248. The number ends in i % 10, which keeps it at eleven digits: i = 10 has the
        // number of i = 0 again, under another name.
        calls += "<r>org," + std::string(kOrgId) + "," + time + "," +
                 (i % 4 == 3 ? "0" : std::to_string(60 + i * 47)) + ",1380013800" + std::to_string(i % 10) +
                 ",同事" + std::to_string(i + 1) + ",C" + std::to_string(i + 1) + "</r>";
        // The name comes before the number here, the other way round than in the calls, as the SMS
        // heading below has it. For i = 5 the count is 1 + 5 % 3 = 3, the category 1 and the tag
        // S6.
        sms += "<r>org," + std::string(kOrgId) + "," + time + ",同事" + std::to_string(i + 1) +
               ",1390013900" + std::to_string(i % 10) + "," + std::to_string(1 + i % 3) + "," +
               (i % 5 == 0 ? "1" : "0") + ",S" + std::to_string(i + 1) + "</r>";
    }
    service.SetShopAnswer(
        "account.solvar", "query-bill-terminal voice",
        "<ecommerce xmlns='account.solvar' action='query-bill-terminal' type='voice'><table><item>"
        "<h>accountType,accountId,time,duration,called,calledName,tag</h>" +
            calls + "</item></table></ecommerce>");
    service.SetShopAnswer(
        "account.solvar", "query-bill-terminal sms",
        "<ecommerce xmlns='account.solvar' action='query-bill-terminal' type='sms'><table><item>"
        "<h>accountType,accountId,time,receiverName,receiverPhone,count,categoryType,tag</h>" +
            sms + "</item></table></ecommerce>");
    // Handing day on makes the call log count from the same midnight as the orders.
    FillCallRecords(service, day);
}

}  // namespace demo
