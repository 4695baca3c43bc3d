/*
 * Builds each request as a typed payload and passes it to Send, which files it under a fresh IQ id
 * before it leaves. From then on either the answer, matched by that id on the XMPP thread, or the
 * watch thread, once the deadline passes, removes the entry. Fail reports a time-out to the window
 * registered for the id, or else to the account window. m_pendingLock guards the waiting requests
 * and the stop flag, m_lock the pay types, and neither is held while a failure is reported.
 */
#include "tallyra/logic/AccountMgr.h"

#include <gloox/clientbase.h>
#include <gloox/iq.h>

#include "tallyra/logic/AccountEntry.h"
#include "tallyra/logic/AccountInvoice.h"
#include "tallyra/services/AccountNames.h"
#include "tallyra/logic/AccountOrder.h"
#include "tallyra/logic/AccountQuerySet.h"
#include "tallyra/logic/AccountText.h"
#include "tallyra/logic/EPay.h"
#include "tallyra/logic/QueryGoods.h"
#include "utilix/TimeUtil.h"
#include "win/Thread.h"

namespace Tallyra {

namespace {

// UTF-8, as PostAccountError expects; it converts the text to UTF-16 for the message.
const char kTimeoutText[] = "服务器没有响应，请稍后重试";

// The handler the XMPP client knows: it lives as long as the process and hands every IQ to the
// manager of the moment, so an answer that arrives while (or after) a manager goes never reaches a
// freed one.
class CAccountIqRouter : public gloox::IqHandler {
public:
    bool handleIq(const gloox::IQ& iq) override {
        // The local shared_ptr keeps the manager alive until the call returns, even if its owner
        // lets go meanwhile. Without a manager the IQ counts as not handled.
        std::shared_ptr<CAccountMgr> manager = GetAccountMgr();
        return manager && manager->handleIq(iq);
    }
    void handleIqID(const gloox::IQ& iq, int context) override {
        if (std::shared_ptr<CAccountMgr> manager = GetAccountMgr())
            manager->handleIqID(iq, context);
    }
};

gloox::IqHandler* Router() {
    static auto* router = new CAccountIqRouter();  // never freed: the XMPP client may call it at exit
    return router;
}

// Builds one query condition: Cond("paystatus", "2", "eq") is a "paystatus" element with the text
// 2 and the attribute oper set to eq. The caller owns it until addChild takes it.
gloox::Tag* Cond(const std::string& name, const std::string& text, const std::string& oper) {
    auto* t = new gloox::Tag(name, text);
    AddAttr(t, "oper", oper);
    return t;
}

// The last 90 days: "<then>,<now>" in "%Y%m%d%H%M%S".
std::string RecordWindow() {
    const std::string format = "%Y%m%d%H%M%S";
    return GetBeforeTime(format, 3) + "," + GetCurTimeByFormat(format);
}

}  // namespace

CAccountMgr::CAccountMgr(IAccountClient* client, std::chrono::milliseconds answerTimeout)
    : m_client(client), m_answerTimeout(answerTimeout) {
    if (gloox::ClientBase* cb = m_client ? m_client->GetJabberClient() : nullptr) {
        for (int type : {kExtAccount, kExtEPay}) {
            cb->removeIqHandler(Router(), type);  // once per XMPP client, however often the module starts
            cb->registerIqHandler(Router(), type);
        }
        // The XMPP client takes both prototypes. Their empty texts don't matter, since they only
        // supply the filter and create the real payloads through newInstance.
        cb->registerStanzaExtension(new CAccountBase(std::string(), std::string()));
        cb->registerStanzaExtension(new CEPay(std::string()));
    }
    // Started last, because the thread uses the other members at once.
    m_watch = StartWorkerThread("AccountAnswerThread", [this] { WatchAnswers(); });
}

CAccountMgr::~CAccountMgr() {
    {
        std::lock_guard lock(m_pendingLock);
        // Set under the lock, so the watcher cannot miss it between testing the flag and starting
        // to wait.
        m_stop = true;
    }
    m_pendingChanged.notify_all();
    // The thread uses this object, so it must end before any member is destroyed. Requests still
    // waiting are dropped without a report.
    m_watch.join();
}

std::string CAccountMgr::GetUserName() {
    gloox::ClientBase* cb = m_client ? m_client->GetJabberClient() : nullptr;
    // The part of the JID before the "@"; empty without an XMPP client.
    return cb ? cb->jid().username() : std::string();
}

bool CAccountMgr::HasWindow(int context) {
    switch (context) {
    // Listed because QueryProduct passes a window; QueryGoods and ViewProduct share the context
    // and pass none. Whether one particular request has a window is kept in its Pending entry.
    case kCtxGoods:
    case kCtxCreateOrder:
    case kCtxCallPay:
    case kCtxInvoiceMap:
    case kCtxEditInvoiceMap:
    case kCtxCreateInvoice:
    case kCtxInvoicableOrders: return true;
    default: return false;
    }
}

void CAccountMgr::Send(const std::string& to, bool set, gloox::StanzaExtension* ext, int context, HWND window,
                       int payType) {
    // Owns the payload until the IQ takes it, so the early return below frees it.
    std::unique_ptr<gloox::StanzaExtension> owned(ext);
    gloox::ClientBase* cb = m_client ? m_client->GetJabberClient() : nullptr;
    // Without an XMPP client nothing is sent or filed, so no time-out is reported either.
    if (!cb)
        return;
    // This id ties together the requestor window, the pay type and the pending entry.
    const std::string id = cb->getID();
    gloox::IQ iq(set ? gloox::IQ::Set : gloox::IQ::Get, gloox::JID(to), id);
    iq.addExtension(owned.release());
    // All the bookkeeping comes before the send: the answer arrives on another thread and may be
    // there before send returns.
    if (window)
        m_client->AddIqRequestor(id, window);
    if (context == kCtxCreateOrder) {
        std::lock_guard lock(m_lock);
        // Only order creation has a pay type to remember; it is kept under the IQ id, and Fail
        // removes it when the request fails.
        m_payTypes[id] = payType;
    }
    {
        std::lock_guard lock(m_pendingLock);
        // Whether a window was registered is noted here, so that Fail knows if there is a
        // requestor to take.
        m_pending[id] = {context, window != nullptr, std::chrono::steady_clock::now() + m_answerTimeout};
    }
    // Wakes the watcher, which may be sleeping for up to an hour and has to take the new deadline
    // into account.
    m_pendingChanged.notify_all();
    // The final false tells gloox not to delete the handler, since the router is shared by all
    // requests.
    cb->send(iq, Router(), context, false);
}

bool CAccountMgr::TakePending(const std::string& id) {
    std::lock_guard lock(m_pendingLock);
    // Test and removal are one step under the lock that the watcher also uses. Whoever erases the
    // entry first deals with the request, so an answer after the time-out gets false here.
    return m_pending.erase(id) > 0;
}

// Collects the overdue requests, reports them and sleeps until the nearest deadline. With the
// 30-second time-out and requests sent at 0 s and 10 s, it reports the first at about 30 s, scans
// again and then waits until 40 s for the second, unless its answer removes it before.
void CAccountMgr::WatchAnswers() {
    std::unique_lock lock(m_pendingLock);
    while (!m_stop) {
        auto now = std::chrono::steady_clock::now();
        // The longest sleep when nothing is pending; Send and the destructor wake the thread
        // earlier.
        auto next = now + std::chrono::hours(1);
        std::vector<std::pair<std::string, Pending>> expired;
        for (auto it = m_pending.begin(); it != m_pending.end();) {
            if (it->second.deadline <= now) {
                // Copied before the erase, because the report needs the id and the context after
                // the entry is gone.
                expired.emplace_back(*it);
                it = m_pending.erase(it);
            } else {
                next = std::min(next, it->second.deadline);
                ++it;
            }
        }
        if (!expired.empty()) {
            // Fail calls the host and posts messages; with the lock held, Send and TakePending
            // would block for that long.
            lock.unlock();
            for (const auto& [id, p] : expired)
                Fail(id, p.context, p.hasWindow, kTimeoutText);
            lock.lock();
            // Entries and the stop flag may have changed while the lock was free, so scan again
            // instead of waiting on an outdated deadline.
            continue;
        }
        // The lock is held from the scan to the wait, so no new entry slips in unnoticed. A
        // wake-up without cause only leads to another scan.
        m_pendingChanged.wait_until(lock, next);
    }
}

void CAccountMgr::Fail(const std::string& id, int context, bool hasWindow, const std::string& description) {
    {
        std::lock_guard lock(m_lock);
        // Does nothing for requests other than order creation, which have no entry.
        m_payTypes.erase(id);
    }
    // Without a registered window this stays null, and PostAccountError then turns to the account
    // window.
    HWND window = hasWindow && m_client ? m_client->TakeIqRequestor(id) : nullptr;
    (void)context;
    PostAccountError(window, description);
}

// --- order requests

void CAccountMgr::QueryOrderList(const std::string& anchor, bool refresh) {
    auto* ext = new CAccountOrder(action::kQryOrderList);
    ext->SetItemAttr("opt", refresh ? "refresh" : "load");
    ext->SetItemAttr("p", "orderid,ordername,orderdetail,generalfee,createdate,paystatus,paytypeid");
    auto* condition = new gloox::Tag("qrycondition");
    if (refresh) {
        auto tables = GetAccountDB();
        // Sent on every refresh, with an empty text when there are no tables to read the etag
        // from.
        condition->addChild(Cond("etag", tables ? tables->GetETag(kOrderETagKey) : std::string(), "gt"));
    }
    // No anchor means no time limit, as on a first load or a refresh with nothing stored.
    if (!anchor.empty())
        condition->addChild(Cond("createtime", anchor, refresh ? "gte" : "lte"));
    ext->AddItemChild(condition);
    Send(kEcommerceJid, false, ext, kCtxOrderList);
}

void CAccountMgr::QueryInvoicableOrders(HWND window, int page) {
    // The para keeps the sign of the page while the "page" attribute below carries its absolute
    // value: page -2 gives para "-2" and page "2".
    auto* ext = new CAccountOrder(action::kQryOrderList, std::to_string(page));
    ext->SetItemAttr("opt", "qry");
    ext->SetItemAttr("pagecount", "50");
    // Widened before the negation, because the smallest int has no positive counterpart in int.
    ext->SetItemAttr("page", std::to_string(page < 0 ? -static_cast<int64_t>(page) : page));
    ext->SetItemAttr("p", "orderid,ordername,generalfee,paydate");
    gloox::ClientBase* cb = m_client ? m_client->GetJabberClient() : nullptr;
    auto* condition = new gloox::Tag("qrycondition");
    // Not invoiced and paid, the same pair of conditions QueryOrderCount uses for kind 1; keep the
    // two in step so that count and list agree.
    condition->addChild(Cond("drawingstate", "0", "eq"));
    condition->addChild(Cond("paystatus", "2", "eq"));
    condition->addChild(Cond("creatorid", cb ? cb->jid().bare() : std::string(), "eq"));
    condition->addChild(Cond("ordertypeid", "01", "eq"));
    // Limits the list to the current invoicing year, with 15 days of grace: on 10 January the
    // start of the previous year still applies, on 20 January that of the new one.
    condition->addChild(
        Cond("createdate", InvoicingYearStart(m_client ? m_client->GetServerTime64() : 0), "gte"));
    ext->AddItemChild(condition);
    Send(kEcommerceJid, false, ext, kCtxInvoicableOrders, window);
}

void CAccountMgr::QueryOrderDetail(const std::string& orderId) {
    auto* ext = new CAccountOrder(action::kQryOrderDetail);
    auto* info = new gloox::Tag("orderinfo");
    AddAttr(info, "p",
            "orderid,ordername,orderdetail,generalfee,createdate,paystatus,paydate,amount,paytypeid,"
            "ordercontent");
    // Created with a parent, the element belongs to that parent at once, so the pointer need not
    // be kept.
    new gloox::Tag(info, "orderid", orderId);
    ext->AddItemChild(info);
    Send(kEcommerceJid, false, ext, kCtxOrderDetail);
}

void CAccountMgr::CreateOrder(const stOrderDetail& order, HWND window) {
    auto* ext = new CAccountOrder(action::kCreateOrder);
    auto* info = new gloox::Tag("orderinfo");
    new gloox::Tag(info, "ordertype", "01");
    new gloox::Tag(info, "totalfee", order.totalFee);
    new gloox::Tag(info, "generalfee", order.generalFee);
    // The one pay type yields both ids. It is also handed to Send below, which remembers it for
    // this request.
    new gloox::Tag(info, "paytypeid", PayTypeId(order.paidType));
    new gloox::Tag(info, "paymethodid", PayMethodId(order.paidType));
    auto* products = new gloox::Tag(info, "products");
    // Must match the number of "product" elements; an order carries exactly one here.
    AddAttr(products, "size", "1");
    auto* product = new gloox::Tag(products, "product");
    new gloox::Tag(product, "productid", order.productionID);
    new gloox::Tag(product, "amount", std::to_string(order.amount));
    ext->AddItemChild(info);
    Send(kEcommerceJid, true, ext, kCtxCreateOrder, window, order.paidType);
}

void CAccountMgr::CallPay(HWND window, const stPayInfo& payment) {
    auto* ext = new CEPay(action::kCallPay);
    // Copied into the payload, so the caller's record may go once this returns. The request goes
    // to the payment address, not to the shop's.
    ext->payinfo = payment;
    Send(kEPayJid, true, ext, kCtxCallPay, window);
}

void CAccountMgr::CancelOrder(const std::string& orderId) {
    auto* ext = new CAccountOrder(action::kCancelOrder);
    auto* info = new gloox::Tag("orderinfo");
    new gloox::Tag(info, "orderid", orderId);
    ext->AddItemChild(info);
    // No window is passed, so a time-out shows up at the account window.
    Send(kEcommerceJid, true, ext, kCtxCancelOrder);
}

void CAccountMgr::QueryOrderCount(int kind) {
    // The kind travels as the para, which marks the request as the count of that kind.
    auto* ext = new CAccountOrder(action::kQryOrderCount, std::to_string(kind));
    gloox::ClientBase* cb = m_client ? m_client->GetJabberClient() : nullptr;
    const std::string bare = cb ? cb->jid().bare() : std::string();
    auto* condition = new gloox::Tag("qrycondition");
    auto add = [&](const char* name, const std::string& value) {
        condition->addChild(Cond(name, value, "eq"));
    };
    // Kinds other than 0 and 1 add no condition, and the query goes out with an empty
    // "qrycondition".
    if (kind == 0) {
        add("paystatus", "1");
        add("creatorid", bare);
        add("ordertypeid", "01");
    } else if (kind == 1) {
        add("drawingstate", "0");
        add("paystatus", "2");
        add("creatorid", bare);
        add("ordertypeid", "01");
    }
    ext->AddItemChild(condition);
    Send(kEcommerceJid, false, ext, kCtxOrderCount);
}

// --- goods

void CAccountMgr::QueryGoods(int startIndex) {
    auto* ext = new CQueryGoods(action::kQueryProductByArea);
    ext->SetParam("display_area", "6002");
    ext->SetParam("org_id", "");
    ext->SetParam("profile_id", GetUserName());
    ext->SetParam("product_category", "");
    // The caller moves through the goods by raising the start index; the page size is fixed at 10.
    ext->SetParam("start_index", std::to_string(startIndex));
    ext->SetParam("page_size", "10");
    Send(kEcommerceJid, false, ext, kCtxGoods);
}

void CAccountMgr::QueryProduct(HWND window, const std::string& productId) {
    auto* ext = new CQueryGoods(action::kQueryProduct);
    ext->SetParam("product_id", productId);
    Send(kEcommerceJid, false, ext, kCtxGoods, window);
}

void CAccountMgr::ViewProduct(const char* productId) {
    // Building a std::string from a null pointer is undefined, so this check must come first.
    if (!productId)
        return;
    auto* ext = new CQueryGoods(action::kViewProduct);
    ext->SetParam("product_id", productId);
    Send(kEcommerceJid, true, ext, kCtxGoods);
}

// --- accounts, bills and call records

void CAccountMgr::QueryBillCount(const std::string& kind, const std::string& accountType,
                                 const std::string& accountId) {
    auto* ext = new CAccountQuerySet(action::kQueryBillCount);
    ext->type = kind;
    ext->SetFilter("accountType", accountType);
    ext->SetFilter("accountId", accountId);
    ext->SetFilter("profileId", GetUserName());
    // Only voice counts are narrowed by duration.
    if (kind == "voice")
        ext->SetFilter("duration", "1,");
    ext->SetFilter("time", RecordWindow());
    // The two counts have contexts of their own; a kind other than "voice" counts as SMS.
    Send(kEcommerceJid, false, ext, kind == "voice" ? kCtxVoiceBillCount : kCtxSmsBillCount);
}

void CAccountMgr::QueryBills(const std::string& type, const std::string& fields,
                             const std::string& accountType, const std::string& accountId,
                             const std::string& end) {
    // Shared by the voice and SMS queries, which differ in type and field list only. Both use the
    // same context as QueryAccounts, so the context alone does not tell which of the three an
    // answer belongs to.
    auto* ext = new CAccountQuerySet(action::kQueryBillTerminal);
    ext->type = type;
    ext->fields = fields;
    ext->SetFilter("accountType", accountType);
    ext->SetFilter("accountId", accountId);
    ext->SetFilter("profileId", GetUserName());
    ext->SetFilter("end", end);
    ext->SetFilter("time", RecordWindow());
    Send(kEcommerceJid, false, ext, kCtxBills);
}

void CAccountMgr::QueryVoiceBills(const std::string& accountType, const std::string& accountId,
                                  const std::string& end) {
    QueryBills("voice", "accountType,accountId,time,duration,called,calledName,tag", accountType, accountId,
               end);
}

void CAccountMgr::QuerySmsBills(const std::string& accountType, const std::string& accountId,
                                const std::string& end) {
    QueryBills(
        "sms",
        "accountType,accountId,receiverName,senderName,deptName,time,receiverPhone,count,categoryType,tag",
        accountType, accountId, end);
}

void CAccountMgr::QueryAccounts(const IdNameList& organisations) {
    auto* ext = new CAccountQuerySet(action::kQueryAccount);
    // The second half of each pair goes out as the account id. The user's own account follows
    // last, so the request is never empty, even without organisations.
    for (const auto& org : organisations)
        ext->accounts.emplace_back("org", org.second);
    ext->accounts.emplace_back("private", GetUserName());
    Send(kEcommerceJid, false, ext, kCtxBills);
}

void CAccountMgr::SetAccountConfig(const std::string& key, const std::string& value) {
    auto* ext = new CAccountQuerySet(action::kAccountConfig);
    // Reading and writing the configuration share one action: this is a set IQ with a filter,
    // QueryAccountConfig a get IQ without any, and the contexts keep the answers apart.
    ext->SetFilter(key, value);
    Send(kEcommerceJid, true, ext, kCtxSetAccount);
}

void CAccountMgr::QueryAccountConfig() {
    Send(kEcommerceJid, false, new CAccountQuerySet(action::kAccountConfig), kCtxAccountConfig);
}

void CAccountMgr::QueryConsumeAccount() {
    Send(kEcommerceJid, false, new CAccountQuerySet(action::kQueryConsumeAccount), kCtxConsumeAccount);
}

void CAccountMgr::QueryMyPhoneRecords(const std::string& ownPhone, const std::string& end) {
    auto* ext = new CAccountQuerySet(action::kQueryRecordTerminal);
    ext->fields = "name,phone,time,duration,avatar,sex,state,tag";
    ext->SetFilter("myPhone", ownPhone);
    ext->SetFilter("end", end);
    Send(kEcommerceJid, false, ext, kCtxMyPhoneRecords);
}

void CAccountMgr::QueryPhoneRecordDetails(const std::string& first, const std::string& second,
                                          const std::string& end) {
    auto* ext = new CAccountQuerySet(action::kQueryRecordTerminal);
    ext->fields = "name,phone,time,duration,avatar,sex,state,tag";
    // Both numbers go into one filter value joined by a comma, where QueryMyPhoneRecords filters
    // by the user's own number alone.
    ext->SetFilter("allPhone", first + "," + second);
    ext->SetFilter("end", end);
    Send(kEcommerceJid, false, ext, kCtxPhoneRecordDetails);
}

// --- invoices

void CAccountMgr::QueryInvoiceMap(HWND window) {
    auto* ext = new CAccountInvoice(action::kQryInvoiceMap);
    gloox::ClientBase* cb = m_client ? m_client->GetJabberClient() : nullptr;
    // Without an item, tag() would write none of the texts added below.
    ext->EnsureItem();
    ext->AddItemText("creator", cb ? cb->jid().bare() : std::string());
    ext->AddItemText("type", "01");
    Send(kEcommerceJid, false, ext, kCtxInvoiceMap, window);
}

// Sends only the parts that are filled in; an empty field is left out, so this cannot clear a
// stored value. With addressid "7" and just the phone set, the request holds addressid and phone
// and nothing else.
void CAccountMgr::EditInvoiceMap(HWND window, const stInvoiceBasicInfo& info) {
    // Held by a unique_ptr because the method may leave without sending.
    auto ext = std::make_unique<CAccountInvoice>(action::kEditInvoiceMap);
    ext->EnsureItem();
    bool done = false;
    const std::pair<const char*, const std::string*> addressFields[] = {{"address", &info.address},
                                                                        {"area", &info.area},
                                                                        {"phone", &info.phone},
                                                                        {"recipients", &info.recipients}};
    for (const auto& [name, text] : addressFields) {
        if (text->empty())
            continue;
        // The address id is added once, ahead of the first filled field; an id without any field
        // to change is not sent.
        if (!done && !info.addressid.empty())
            ext->AddItemText("addressid", info.addressid);
        ext->AddItemText(name, *text);
        done = true;
    }
    if (!info.invoicetitle.empty()) {
        done = false;
        if (!info.invoicesetid.empty())
            ext->AddItemText("invoicesetid", info.invoicesetid);
        ext->AddItemText("invoicetitle", info.invoicetitle);
        done = true;
    }
    // Nothing to change: no request goes out, so the window gets neither an answer nor a time-out.
    if (!done)
        return;
    Send(kEcommerceJid, true, ext.release(), kCtxEditInvoiceMap, window);
}

void CAccountMgr::CreateInvoice(HWND window, const CreateInvoiceStruct& request) {
    auto* ext = new CAccountInvoice(action::kCreateInvoice);
    ext->EnsureItem();
    // An id the caller does not have is left out altogether instead of being sent empty.
    if (!request.addressid.empty())
        ext->AddItemText("addressid", request.addressid);
    if (!request.invoicesetid.empty())
        ext->AddItemText("invoicesetid", request.invoicesetid);
    ext->AddItemText("type", "01");
    ext->AddItemText("invoicemoney", request.invoicemoney);
    // A comma-separated list of order ids, which CAccountInvoice::tag() splits into one element
    // per order.
    ext->AddItemText("orderitems", request.orderitems);
    Send(kEcommerceJid, true, ext, kCtxCreateInvoice, window);
}

void CAccountMgr::QueryInvoiceList(const std::string& anchor, bool refresh) {
    auto* ext = new CAccountInvoice(action::kQryInvoiceList);
    ext->SetRootAttr("opt", refresh ? "refresh" : "load");
    ext->SetRootAttr("p", "invoiceid,invoicemoney,createdate,invoicetitle,status");
    ext->EnsureItem();
    // tag() skips this unnamed text; without etag and anchor the item goes out with no children.
    ext->AddItemText("", "");
    if (refresh) {
        auto tables = GetAccountDB();
        std::string etag = tables ? tables->GetETag(kInvoiceETagKey) : std::string();
        // Unlike the order list, a refresh without a stored etag omits the condition.
        if (!etag.empty()) {
            ext->AddItemText("etag", etag);
            ext->SetTextOper("etag", "gt");
        }
    }
    if (!anchor.empty()) {
        ext->AddItemText("createdate", anchor);
        // Inclusive in both directions, as for orders; the name must equal that of the text above
        // or the operator is lost.
        ext->SetTextOper("createdate", refresh ? "gte" : "lte");
    }
    Send(kEcommerceJid, false, ext, kCtxInvoiceList);
}

void CAccountMgr::QueryInvoiceDetail(const std::string& invoiceId) {
    // The same action as the list: "qry" with a single invoice id and the longer field list makes
    // it a detail query, and the separate context marks its answer as one.
    auto* ext = new CAccountInvoice(action::kQryInvoiceList);
    ext->SetRootAttr("opt", "qry");
    ext->SetRootAttr(
        "p",
        "invoiceid,type,invoicetitle,invoicetypeid,invoicetypename,invoicemoney,status,createdate,"
        "issuedate,issueuser,issueusername,senddate,comment,orgid,orgname,creator,creatorfulljid,"
        "creatorname,logcompany,trackingno,recipients,phone,address,area,content");
    ext->EnsureItem();
    ext->AddItemText("invoiceid", invoiceId);
    Send(kEcommerceJid, false, ext, kCtxInvoiceDetail);
}

void CAccountMgr::CancelInvoice(const std::string& invoiceId) {
    auto* ext = new CAccountInvoice(action::kCancelInvoice);
    ext->EnsureItem();
    ext->AddItemText("invoiceid", invoiceId);
    // Sent without a window, so a time-out is reported to the account window.
    Send(kEcommerceJid, true, ext, kCtxCancelInvoice);
}

}  // namespace Tallyra
