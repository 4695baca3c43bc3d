// The receiving half of the account manager: answers, worker jobs and the payment notice.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include <gloox/clientbase.h>
#include <gloox/error.h>
#include <gloox/iq.h>

#include "tallyra/logic/AccountEntry.h"
#include "tallyra/logic/AccountInvoice.h"
#include "tallyra/logic/AccountMgr.h"
#include "tallyra/services/AccountNames.h"
#include "tallyra/logic/AccountOrder.h"
#include "tallyra/logic/AccountQuerySet.h"
#include "tallyra/logic/AccountText.h"
#include "tallyra/logic/EPay.h"
#include "tallyra/logic/QueryGoods.h"
#include "utilix/QRCode.h"
#include "win/Folders.h"

namespace Tallyra {

namespace {

int FlagOf(const std::string& flag) {
    if (flag == "delete")
        return -1;
    return flag == "modify" ? 1 : 0;
}

// Fills the order fields the list and the detail share from the children of "orderinfo".
void ReadOrderTexts(const gloox::Tag* info, stOrder& o) {
    o.orderID = ChildText(info, "orderid");
    o.orderName = ChildText(info, "ordername");
    o.orderdetail = ChildText(info, "orderdetail");
    o.generalFee = FormatFee(ChildText(info, "generalfee"));
    o.createData = ChildText(info, "createdate");
    o.payStatus = ToInt(ChildText(info, "paystatus"));
    o.paidType = ToInt(ChildText(info, "paytypeid"));
}

template <typename List>
std::unique_ptr<List> DeepCopy(const List& list) {
    auto copy = std::make_unique<List>();
    for (const auto& item : list)
        copy->push_back(std::make_shared<typename List::value_type::element_type>(*item));
    return copy;
}

// Writes the rows of a list answer, then its change mark, and that only when every row was
// written: a mark ahead of its rows would hide them from the next refresh for good.
template <typename List, typename Write>
void StoreList(CAccountDB& tables, const List& list, const std::string& etagKey, const std::string& etag,
               Write write) {
    const bool batch = list.size() > 20;
    if (batch)
        tables.TransactionBegin();
    bool allWritten = true;
    for (const auto& item : list)
        allWritten = write(*item) && allWritten;
    if (batch)
        tables.TransactionCommit();
    if (allWritten)
        tables.SetETag(etagKey, etag);
}

std::string TextOf(const CAccountInvoice::TextMap& texts, const std::string& name) {
    auto it = texts.find(name);
    return it == texts.end() ? std::string() : it->second;
}

// The payment page: a private file of its own, so no other user can read or replace it.
std::string WritePayPage(const std::string& postData) {
    std::string path;
    int fd = CreateUniqueTempFile("VTPayIndex-", ".html", &path);
    if (fd < 0)
        return path;
    const std::string page =
        "<html><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />" + postData +
        "</html>";
    size_t done = 0;
    while (done < page.size()) {
        ssize_t n = ::write(fd, page.data() + done, page.size() - done);
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    return path;
}

void AddJob(IAccountClient* client, AccountJob::Callback callback, const CAccountBase& ext) {
    auto* copy = dynamic_cast<CommonData*>(ext.clone());
    if (copy)
        client->AddJob(new AccountJob(callback, copy));
}

}  // namespace

bool CAccountMgr::handleIq(const gloox::IQ& iq) {
    const auto* pay = iq.findExtension<CEPay>(kExtEPay);
    // Payment notices are taken from the payment service only.
    const bool accepted = pay && pay->GetAction() == action::kPayCallback && iq.from().bare() == kEPayJid &&
                          (iq.subtype() == gloox::IQ::Set || iq.subtype() == gloox::IQ::Get);
    if (!accepted)
        return false;  // the XMPP client answers with an error
    PostToAccountWnd<MSG_ACCOUNT_PAY_NOTICE>(std::make_unique<std::string>(pay->payinfo.orderid),
                                             pay->payinfo.paystatus);
    if (gloox::ClientBase* cb = m_client ? m_client->GetJabberClient() : nullptr) {
        gloox::IQ result(gloox::IQ::Result, iq.from(), iq.id());
        cb->send(result);
    }
    return true;
}

void CAccountMgr::handleIqID(const gloox::IQ& iq, int context) {
    if (context < 0 || context > kCtxInvoicableOrders || !TakePending(iq.id()))
        return;  // unknown, or reported as lost already
    if (iq.subtype() == gloox::IQ::Result) {
        HandleResult(iq, context);
        return;
    }
    const gloox::Error* error = iq.error();
    Fail(iq.id(), context, HasWindow(context), error ? error->text() : std::string());
}

void CAccountMgr::HandleResult(const gloox::IQ& iq, int context) {
    if (context == kCtxCallPay) {
        if (const auto* pay = iq.findExtension<CEPay>(kExtEPay))
            OnCallPay(iq, *pay);
        return;
    }
    const auto* base = iq.findExtension<CAccountBase>(kExtAccount);
    if (!base)
        return;
    const auto* goods = dynamic_cast<const CQueryGoods*>(base);
    const auto* order = dynamic_cast<const CAccountOrder*>(base);
    const auto* query = dynamic_cast<const CAccountQuerySet*>(base);
    const auto* invoice = dynamic_cast<const CAccountInvoice*>(base);
    switch (context) {
    case kCtxGoods:
        if (!goods)
            return;
        if (goods->GetAction() == action::kQueryProductByArea) {
            PostToAccountWnd<MSG_ACCOUNT_GOODS_LIST>(
                goods->goodsList ? std::make_unique<GoodsList>(*goods->goodsList) : nullptr);
        } else if (goods->GetAction() == action::kQueryProduct && goods->goodsDetail) {
            HWND window = m_client->TakeIqRequestor(iq.id());
            if (window && IsWindow(window))
                PostPayloadMessage<MSG_ACCOUNT_GOODS_DETAIL>(
                    window, std::make_unique<stGoodsDetail>(*goods->goodsDetail));
        }
        return;
    case kCtxBills:
        if (!query)
            return;
        if (query->GetAction() == action::kQueryAccount && query->accountList) {
            PostToAccountWnd<MSG_ACCOUNT_BALANCES>(std::make_unique<stAccountBalance>(*query->accountList));
        } else if (query->GetAction() == action::kQueryBillTerminal) {
            if (query->type == "voice") {
                if (query->voiceBills)
                    PostToAccountWnd<MSG_ACCOUNT_VOICE_BILLS>(
                        std::make_unique<TelRecordList>(*query->voiceBills), 1);
            } else if (query->smsBills) {
                PostToAccountWnd<MSG_ACCOUNT_SMS_BILLS>(std::make_unique<SmsRecordList>(*query->smsBills), 1);
            }
        }
        return;
    case kCtxOrderList:
        if (order)
            AddJob(m_client.get(), &CAccountMgr::OnOrderList, *order);
        return;
    case kCtxOrderDetail:
        if (order)
            AddJob(m_client.get(), &CAccountMgr::OnOrderDetail, *order);
        return;
    case kCtxInvoiceList:
        if (invoice)
            AddJob(m_client.get(), &CAccountMgr::OnInvoiceList, *invoice);
        return;
    case kCtxInvoiceDetail:
        if (invoice)
            AddJob(m_client.get(), &CAccountMgr::OnInvoiceDetail, *invoice);
        return;
    case kCtxCreateOrder:
        if (order)
            OnCreateOrder(iq, *order);
        return;
    case kCtxCancelOrder:
        if (const gloox::Tag* info = order ? order->FindItemChild("orderinfo") : nullptr) {
            std::string id = ChildText(info, "orderid");
            if (!id.empty())
                PostToAccountWnd<MSG_ACCOUNT_ORDER_CANCELLED>(std::make_unique<std::string>(id));
        }
        return;
    case kCtxMyPhoneRecords:
    case kCtxPhoneRecordDetails:
        if (query && query->records) {
            auto list = std::make_unique<VoiceRecordList>(*query->records);
            if (context == kCtxMyPhoneRecords)
                m_client->PostToMainWnd(std::move(list));
            else
                m_client->BroadcastVoiceRecords(std::move(list));
        }
        return;
    case kCtxVoiceBillCount:
    case kCtxSmsBillCount: {
        if (!query)
            return;
        auto result = std::make_unique<stBillCount>();
        if (query->code == kBillCountOk) {
            if (!query->countResult)
                return;
            result->ok = true;
            result->count = *query->countResult;
            result->count.type = context == kCtxVoiceBillCount ? "voice" : "sms";
        } else {
            result->description = query->desp;
        }
        const LPARAM ok = result->ok ? 1 : 0;
        PostToAccountWnd<MSG_ACCOUNT_BILL_COUNT>(std::move(result), ok);
        return;
    }
    case kCtxSetAccount: {
        if (!query)
            return;
        const bool ok = query->code == kAccountConfigOk;
        m_client->BroadcastA118(ok, std::make_unique<std::string>(query->desp));
        if (ok)
            QueryAccountConfig();
        return;
    }
    case kCtxAccountConfig:
        if (query && query->accountConfig)
            m_client->SetPhoneAccount(query->accountConfig.get());
        return;
    case kCtxOrderCount:
        if (const gloox::Tag* count = order ? order->FindItemChild("ordercount") : nullptr)
            PostToAccountWnd(MSG_ACCOUNT_ORDER_COUNT, static_cast<WPARAM>(ToInt(count->cdata())),
                             ToInt(order->GetPara()));
        return;
    case kCtxConsumeAccount:
        if (query && query->consumeAccount)
            m_client->PostToMainWndA122(std::make_unique<stAccountBalanceItem>(*query->consumeAccount));
        return;
    case kCtxInvoiceMap:
    case kCtxEditInvoiceMap: {
        if (!invoice || invoice->itemTexts.empty())
            return;
        const auto& texts = invoice->itemTexts.front();
        HWND window = m_client->TakeIqRequestor(iq.id());
        if (!window || !IsWindow(window))
            return;
        if (context == kCtxInvoiceMap) {
            PostPayloadMessage<MSG_ACCOUNT_INVOICE_MAP>(
                window, std::make_unique<stInvoiceBasicInfo>(stInvoiceBasicInfo{
                            TextOf(texts, "addressid"), TextOf(texts, "invoicesetid"),
                            TextOf(texts, "recipients"), TextOf(texts, "phone"), TextOf(texts, "address"),
                            TextOf(texts, "area"), TextOf(texts, "invoicetitle")}));
        } else {
            auto edited = std::make_unique<CreateInvoiceStruct>();
            edited->addressid = TextOf(texts, "addressid");
            edited->invoicesetid = TextOf(texts, "invoicesetid");
            PostPayloadMessage<MSG_ACCOUNT_INVOICE_MAP_EDITED>(window, std::move(edited));
        }
        return;
    }
    case kCtxCreateInvoice: {
        HWND window = m_client->TakeIqRequestor(iq.id());
        if (window && IsWindow(window))
            PostMessage(window, MSG_ACCOUNT_INVOICE_CREATED, 0, 0);
        return;
    }
    case kCtxCancelInvoice:
        if (invoice && !invoice->itemTexts.empty())
            PostToAccountWnd<MSG_ACCOUNT_INVOICE_CANCELLED>(
                std::make_unique<std::string>(TextOf(invoice->itemTexts.front(), "invoiceid")));
        return;
    case kCtxInvoicableOrders: {
        const gloox::Tag* list = order ? order->FindItemChild("orderlist") : nullptr;
        if (!list)
            return;
        auto orders = std::make_unique<OrderList>();
        for (const gloox::Tag* info : list->findChildren("orderinfo")) {
            auto o = std::make_shared<stOrder>();
            o->orderID = ChildText(info, "orderid");
            o->orderName = ChildText(info, "ordername");
            o->paidData = ChildText(info, "paydate");
            o->generalFee = ChildText(info, "generalfee");
            orders->push_back(std::move(o));
        }
        std::sort(orders->begin(), orders->end(), SortOrderByIdDesc());
        HWND window = m_client->TakeIqRequestor(iq.id());
        if (window && IsWindow(window))
            PostPayloadMessage<MSG_ACCOUNT_INVOICABLE_ORDERS>(window, std::move(orders),
                                                              ToInt(order->GetPara()));
        return;
    }
    default: return;
    }
}

void CAccountMgr::OnCreateOrder(const gloox::IQ& iq, const CAccountOrder& order) {
    const gloox::Tag* info = order.FindItemChild("orderinfo");
    const gloox::Tag* idTag = info ? info->findChild("orderid") : nullptr;
    if (!idTag)
        return;
    const std::string orderId = idTag->cdata();
    int payType = 0;
    {
        std::lock_guard lock(m_lock);
        auto it = m_payTypes.find(iq.id());
        if (it != m_payTypes.end()) {
            payType = it->second;
            m_payTypes.erase(it);
        }
    }
    if (payType == 0 || orderId.empty())
        return;
    stPayInfo payment;
    payment.orderid = orderId;
    payment.paytypeid = PayTypeId(payType);
    payment.paymethodid = PayMethodId(payType);
    HWND window = m_client->TakeIqRequestor(iq.id());
    const bool live = window && IsWindow(window);
    if (live)
        SendPayloadMessage<MSG_ACCOUNT_ORDER_CREATED>(window, orderId);
    if (ChildText(info, "paystatus") == "2") {
        if (live)
            PostMessage(window, MSG_ACCOUNT_ORDER_PAID, 0, 0);
        return;
    }
    CallPay(window, payment);
}

void CAccountMgr::OnCallPay(const gloox::IQ& iq, const CEPay& pay) {
    const std::string& postData = pay.GetPostData();
    const bool isCode = postData.find("weixin") != std::string::npos;
    auto page = std::make_unique<stPayPage>();
    page->path = isCode ? GenerateQRcode(postData) : WritePayPage(postData);
    page->orderFlag = pay.payinfo.orderid + (isCode ? "1" : "0");
    HWND window = m_client->TakeIqRequestor(iq.id());
    if (window && IsWindow(window))
        PostPayloadMessage<MSG_ACCOUNT_PAY_PAGE>(window, std::move(page), isCode ? 1 : 0);
}

// --- worker jobs

int CAccountMgr::OnOrderList(CommonData* argument) {
    const auto* order = dynamic_cast<const CAccountOrder*>(argument);
    const gloox::Tag* list = order ? order->FindItemChild("orderlist") : nullptr;
    if (!list)
        return 0;
    const bool load = order->GetItemAttr("opt") == "load";
    const bool isNew = order->GetItemAttr("oper") == "new";
    OrderList orders;
    for (const gloox::Tag* info : list->findChildren("orderinfo")) {
        auto o = std::make_shared<stOrder>();
        o->flag = FlagOf(info->findAttribute("flag"));
        ReadOrderTexts(info, *o);
        if (const gloox::Tag* products = info->findChild("products"))
            if (const gloox::Tag* product = products->findChild("productinfo")) {
                o->productionID = product->findAttribute("productid");
                o->amount = ToInt(product->findAttribute("amount"));
            }
        orders.push_back(std::move(o));
    }
    std::sort(orders.begin(), orders.end(), SortOrderByCreateData{load});
    PostToAccountWnd<MSG_ACCOUNT_ORDER_LIST>(DeepCopy(orders), (isNew ? 2 : 0) | (load ? 1 : 0));
    if (auto tables = GetAccountDB()) {
        if (isNew)
            tables->TruncateOrders();
        StoreList(*tables, orders, kOrderETagKey, order->GetItemAttr("etag"), [&](const stOrder& o) {
            return o.flag == -1 ? tables->DeleteOrder(o.orderID) : tables->AddOrUpdateOrder(o, false);
        });
    }
    return 1;
}

int CAccountMgr::OnOrderDetail(CommonData* argument) {
    const auto* order = dynamic_cast<const CAccountOrder*>(argument);
    const gloox::Tag* info = order ? order->FindItemChild("orderinfo") : nullptr;
    if (!info)
        return 0;
    auto detail = std::make_unique<stOrderDetail>();
    ReadOrderTexts(info, *detail);
    detail->paidData = ChildText(info, "paydate");
    detail->currentDate = ChildText(info, "currentdate");
    detail->orderTimeout = ChildText(info, "ordertimeout");
    detail->orderContent = ChildText(info, "ordercontent");
    if (const gloox::Tag* products = info->findChild("products"))
        if (const gloox::Tag* product = products->findChild("product"))
            if (const gloox::Tag* amount = product->findChild("amount")) {
                detail->amount = ToInt(amount->cdata());
                detail->productionID = ChildText(product, "productid");
            }
    PostToAccountWnd<MSG_ACCOUNT_ORDER_DETAIL>(std::make_unique<stOrderDetail>(*detail));
    if (auto tables = GetAccountDB())
        tables->AddOrUpdateOrder(*detail, true);
    return 1;
}

int CAccountMgr::OnInvoiceList(CommonData* argument) {
    const auto* invoice = dynamic_cast<const CAccountInvoice*>(argument);
    if (!invoice || invoice->rootAttrs.empty() || invoice->itemAttrs.empty())
        return 0;
    const bool load = invoice->GetRootAttr("opt") == "load";
    const bool isNew = invoice->GetRootAttr("oper") == "new";
    InvoiceList invoices;
    for (size_t i = 0; i < invoice->itemAttrs.size(); ++i) {
        auto v = std::make_shared<stInvoice>();
        v->flag = FlagOf(TextOf(invoice->itemAttrs[i], "flag"));
        const auto& texts = invoice->itemTexts[i];
        v->status = texts.count("status") ? ToInt(TextOf(texts, "status")) : 0;
        v->createDate = TextOf(texts, "createdate");
        v->invoiceID = TextOf(texts, "invoiceid");
        v->invoiceTitle = TextOf(texts, "invoicetitle");
        v->invoiceMoney = TextOf(texts, "invoicemoney");
        invoices.push_back(std::move(v));
    }
    std::sort(invoices.begin(), invoices.end(), SortInvoiceByCreateDate{load});
    PostToAccountWnd<MSG_ACCOUNT_INVOICE_LIST>(DeepCopy(invoices), (isNew ? 2 : 0) | (load ? 1 : 0));
    if (auto tables = GetAccountDB()) {
        if (isNew)
            tables->TruncateInvoices();
        StoreList(*tables, invoices, kInvoiceETagKey, invoice->GetRootAttr("etag"), [&](const stInvoice& v) {
            return v.flag == -1 ? tables->DeleteInvoice(v.invoiceID)
                                : tables->AddOrUpdateInvoice(stInvoiceDetail(v), false);
        });
    }
    return 1;
}

int CAccountMgr::OnInvoiceDetail(CommonData* argument) {
    const auto* invoice = dynamic_cast<const CAccountInvoice*>(argument);
    if (!invoice || invoice->itemTexts.empty() || invoice->itemTexts.front().empty())
        return 0;
    const auto& t = invoice->itemTexts.front();
    auto d = std::make_unique<stInvoiceDetail>();
    d->status = ToInt(TextOf(t, "status"));
    d->address = TextOf(t, "address");
    d->area = TextOf(t, "area");
    d->comment = TextOf(t, "comment");
    d->content = TextOf(t, "content");
    d->creator = TextOf(t, "creator");
    d->phone = TextOf(t, "phone");
    d->recipients = TextOf(t, "recipients");
    d->type = TextOf(t, "type");
    d->createDate = TextOf(t, "createdate");
    d->creatorFullJid = TextOf(t, "creatorfulljid");
    d->creatorName = TextOf(t, "creatorname");
    d->invoiceID = TextOf(t, "invoiceid");
    d->invoiceTitle = TextOf(t, "invoicetitle");
    d->invoiceTypeId = TextOf(t, "invoicetypeid");
    d->invoiceTypeName = TextOf(t, "invoicetypename");
    d->issueDate = TextOf(t, "issuedate");
    d->IssueUser = TextOf(t, "issueuser");
    d->IssueUserName = TextOf(t, "issueusername");
    d->logCompany = TextOf(t, "logcompany");
    d->invoiceMoney = TextOf(t, "invoicemoney");
    d->orgname = TextOf(t, "orgname");
    d->sendDate = TextOf(t, "senddate");
    d->trackingNo = TextOf(t, "trackingno");
    d->orders = invoice->orderItems;
    PostToAccountWnd<MSG_ACCOUNT_INVOICE_DETAIL>(std::make_unique<stInvoiceDetail>(*d));
    if (auto tables = GetAccountDB())
        tables->AddOrUpdateInvoice(*d, true);
    return 1;
}

}  // namespace Tallyra
