// The private messages of the account windows and the call records the host broadcasts for the
// module (the block 0xB100-0xB1FF, win/MessageBlocks.h), with the payload each carries. A payload travels in
// wParam and belongs to the receiving window, which takes it with TakeMessagePayload<Msg>(wParam);
// one that never arrives is freed by the queue. Plain values travel in lParam.
#pragma once

#include <string>

#include "tallyra/AccountRecords.h"
#include "tallyra/BillRecords.h"
#include "tallyra/GoodsRecords.h"
#include "tallyra/InvoiceRecords.h"
#include "tallyra/OrderRecords.h"
#include "win/MessageBlocks.h"
#include "win/MessagePayload.h"

namespace Tallyra {

enum : UINT {
    MSG_ACCOUNT_ORDER_LIST = 0xB101,       // OrderList; lParam bit 0 a further page, bit 1 a new list
    MSG_ACCOUNT_ORDER_DETAIL = 0xB102,     // stOrderDetail
    MSG_ACCOUNT_GOODS_LIST = 0xB103,       // GoodsList, or none
    MSG_ACCOUNT_BALANCES = 0xB104,         // stAccountBalance
    MSG_ACCOUNT_BILL_COUNT = 0xB106,       // stBillCount; lParam 1 on success, 0 on failure
    MSG_ACCOUNT_VOICE_BILLS = 0xB107,      // TelRecordList; lParam 1
    MSG_ACCOUNT_SMS_BILLS = 0xB108,        // SmsRecordList; lParam 1
    MSG_ACCOUNT_PAY_PAGE = 0xB10A,         // stPayPage; lParam 1 for a QR image, 0 for a web page
    MSG_ACCOUNT_ORDER_CANCELLED = 0xB10B,  // std::string order id
    MSG_ACCOUNT_GOODS_DETAIL = 0xB10C,     // stGoodsDetail
    MSG_ACCOUNT_PAY_NOTICE = 0xB10D,       // std::string order id; lParam the pay status
    MSG_ACCOUNT_ORDER_COUNT = 0xB10E,      // plain: wParam the count, lParam the kind
    MSG_ACCOUNT_ERROR = 0xB10F,            // std::u16string: what failed, for a message box
    // Window to window: the payment hint to the purchase window that opened it, the user says the
    // order was paid (or not); std::u16string order id.
    MSG_ACCOUNT_PAYMENT_REPORTED = 0xB110,
    MSG_ACCOUNT_ORDER_PAID = 0xB111,  // plain: the new order is paid already
    // Sent, not posted: the new order id (std::string), read with SentMessagePayload during the call.
    MSG_ACCOUNT_ORDER_CREATED = 0xB112,
    MSG_ACCOUNT_INVOICE_MAP = 0xB113,         // stInvoiceBasicInfo
    MSG_ACCOUNT_INVOICE_MAP_EDITED = 0xB114,  // CreateInvoiceStruct (addressid, invoicesetid)
    // Plain: the manager to the invoice request window; that window posts it on to its owner, the
    // account window, whose invoicable page reloads.
    MSG_ACCOUNT_INVOICE_CREATED = 0xB115,
    MSG_ACCOUNT_INVOICABLE_ORDERS = 0xB116,  // OrderList; lParam the page as sent
    MSG_ACCOUNT_INVOICE_CANCELLED = 0xB117,  // std::string invoice id
    MSG_ACCOUNT_INVOICE_LIST = 0xB118,       // InvoiceList; lParam as MSG_ACCOUNT_ORDER_LIST
    MSG_ACCOUNT_INVOICE_DETAIL = 0xB119,     // stInvoiceDetail
    // VoiceRecordList: call records of a number under the module's own number (the host hands
    // them to its windows as its call-record page, IAccountClient::BroadcastVoiceRecords).
    MSG_ACCOUNT_VOICE_RECORDS = 0xB11A,
};
static_assert(InMessageBlock(MSG_ACCOUNT_ORDER_LIST, kTallyraMessages) &&
              InMessageBlock(MSG_ACCOUNT_VOICE_RECORDS, kTallyraMessages));

// The answer to a bill count: the count on success, the service's description otherwise.
struct stBillCount {
    bool ok = false;
    stQueryCountResult count;
    std::string description;
};

// A payment answer: the file to show and the order id followed by "1" (QR image) or "0" (web page).
struct stPayPage {
    std::string path;
    std::string orderFlag;
};

}  // namespace Tallyra

VT_MESSAGE_PAYLOAD(Tallyra::MSG_ACCOUNT_ORDER_LIST, OrderList);
VT_MESSAGE_PAYLOAD(Tallyra::MSG_ACCOUNT_ORDER_DETAIL, stOrderDetail);
VT_MESSAGE_PAYLOAD(Tallyra::MSG_ACCOUNT_GOODS_LIST, GoodsList);
VT_MESSAGE_PAYLOAD(Tallyra::MSG_ACCOUNT_BALANCES, stAccountBalance);
VT_MESSAGE_PAYLOAD(Tallyra::MSG_ACCOUNT_BILL_COUNT, Tallyra::stBillCount);
VT_MESSAGE_PAYLOAD(Tallyra::MSG_ACCOUNT_VOICE_BILLS, TelRecordList);
VT_MESSAGE_PAYLOAD(Tallyra::MSG_ACCOUNT_SMS_BILLS, SmsRecordList);
VT_MESSAGE_PAYLOAD(Tallyra::MSG_ACCOUNT_PAY_PAGE, Tallyra::stPayPage);
VT_MESSAGE_PAYLOAD(Tallyra::MSG_ACCOUNT_ORDER_CANCELLED, std::string);
VT_MESSAGE_PAYLOAD(Tallyra::MSG_ACCOUNT_GOODS_DETAIL, stGoodsDetail);
VT_MESSAGE_PAYLOAD(Tallyra::MSG_ACCOUNT_PAY_NOTICE, std::string);
VT_MESSAGE_PAYLOAD(Tallyra::MSG_ACCOUNT_ERROR, std::u16string);
VT_MESSAGE_PAYLOAD(Tallyra::MSG_ACCOUNT_PAYMENT_REPORTED, std::u16string);
VT_MESSAGE_PAYLOAD(Tallyra::MSG_ACCOUNT_ORDER_CREATED, std::string);
VT_MESSAGE_PAYLOAD(Tallyra::MSG_ACCOUNT_INVOICE_MAP, stInvoiceBasicInfo);
VT_MESSAGE_PAYLOAD(Tallyra::MSG_ACCOUNT_INVOICE_MAP_EDITED, CreateInvoiceStruct);
VT_MESSAGE_PAYLOAD(Tallyra::MSG_ACCOUNT_INVOICABLE_ORDERS, OrderList);
VT_MESSAGE_PAYLOAD(Tallyra::MSG_ACCOUNT_INVOICE_CANCELLED, std::string);
VT_MESSAGE_PAYLOAD(Tallyra::MSG_ACCOUNT_INVOICE_LIST, InvoiceList);
VT_MESSAGE_PAYLOAD(Tallyra::MSG_ACCOUNT_INVOICE_DETAIL, stInvoiceDetail);
VT_MESSAGE_PAYLOAD(Tallyra::MSG_ACCOUNT_VOICE_RECORDS, VoiceRecordList);
