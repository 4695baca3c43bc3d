// The private messages of the account windows, with the payload each carries. A payload travels in
// wParam and belongs to the receiving window, which takes it with TakeMessagePayload<Msg>(wParam);
// one that never arrives is freed by the queue. Plain values travel in lParam.
#pragma once

#include <string>

#include "tallyra/AccountRecords.h"
#include "tallyra/BillRecords.h"
#include "tallyra/GoodsRecords.h"
#include "tallyra/InvoiceRecords.h"
#include "tallyra/OrderRecords.h"
#include "win/MessagePayload.h"

namespace Tallyra {

enum : UINT {
    MSG_ACCOUNT_ORDER_LIST = 0x9001,       // OrderList; lParam bit 0 a further page, bit 1 a new list
    MSG_ACCOUNT_ORDER_DETAIL = 0x9002,     // stOrderDetail
    MSG_ACCOUNT_GOODS_LIST = 0x9003,       // GoodsList, or none
    MSG_ACCOUNT_BALANCES = 0x9004,         // stAccountBalance
    MSG_ACCOUNT_BILL_COUNT = 0x9006,       // stBillCount; lParam 1 on success, 0 on failure
    MSG_ACCOUNT_VOICE_BILLS = 0x9007,      // TelRecordList; lParam 1
    MSG_ACCOUNT_SMS_BILLS = 0x9008,        // SmsRecordList; lParam 1
    MSG_ACCOUNT_PAY_PAGE = 0x900A,         // stPayPage; lParam 1 for a QR image, 0 for a web page
    MSG_ACCOUNT_ORDER_CANCELLED = 0x900B,  // std::string order id
    MSG_ACCOUNT_GOODS_DETAIL = 0x900C,     // stGoodsDetail
    MSG_ACCOUNT_PAY_NOTICE = 0x900D,       // std::string order id; lParam the pay status
    MSG_ACCOUNT_ORDER_COUNT = 0x900E,      // plain: wParam the count, lParam the kind
    MSG_ACCOUNT_ERROR = 0x900F,            // std::u16string: what failed, for a message box
    MSG_ACCOUNT_ORDER_PAID = 0x9011,       // plain: the new order is paid already
    // Sent, not posted: wParam points to the new order id (a std::string) for the time of the call;
    // the sender keeps it.
    MSG_ACCOUNT_ORDER_CREATED = 0x9012,
    MSG_ACCOUNT_INVOICE_MAP = 0x9013,         // stInvoiceBasicInfo
    MSG_ACCOUNT_INVOICE_MAP_EDITED = 0x9014,  // CreateInvoiceStruct (addressid, invoicesetid)
    MSG_ACCOUNT_INVOICE_CREATED = 0x9015,     // plain
    MSG_ACCOUNT_INVOICABLE_ORDERS = 0x9016,   // OrderList; lParam the page as sent
    MSG_ACCOUNT_INVOICE_CANCELLED = 0x9017,   // std::string invoice id
    MSG_ACCOUNT_INVOICE_LIST = 0x9018,        // InvoiceList; lParam as 0x9001
    MSG_ACCOUNT_INVOICE_DETAIL = 0x9019,      // stInvoiceDetail
};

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
VT_MESSAGE_PAYLOAD(Tallyra::MSG_ACCOUNT_INVOICE_MAP, stInvoiceBasicInfo);
VT_MESSAGE_PAYLOAD(Tallyra::MSG_ACCOUNT_INVOICE_MAP_EDITED, CreateInvoiceStruct);
VT_MESSAGE_PAYLOAD(Tallyra::MSG_ACCOUNT_INVOICABLE_ORDERS, OrderList);
VT_MESSAGE_PAYLOAD(Tallyra::MSG_ACCOUNT_INVOICE_CANCELLED, std::string);
VT_MESSAGE_PAYLOAD(Tallyra::MSG_ACCOUNT_INVOICE_LIST, InvoiceList);
VT_MESSAGE_PAYLOAD(Tallyra::MSG_ACCOUNT_INVOICE_DETAIL, stInvoiceDetail);
