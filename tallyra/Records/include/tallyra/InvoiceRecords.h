// Invoices as the invoice list, the invoice detail and the table "InvoiceTable" know them, the
// stored invoice address and title, and one invoice request. Texts are UTF-8.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tallyra/OrderRecords.h"

struct stInvoice {
    virtual ~stInvoice() = default;

    std::string invoiceID;
    std::string createDate;
    std::string invoiceTitle;
    int status = 1;  // 1 applied for, 2 being issued, 3 sent, 9 cancelled
    std::string invoiceMoney;
    int flag = 0;  // as in stOrder
};

struct stInvoiceDetail : stInvoice {
    stInvoiceDetail() = default;
    explicit stInvoiceDetail(const stInvoice& invoice) : stInvoice(invoice) {}

    std::string type;
    std::string invoiceTypeId;
    std::string invoiceTypeName;
    std::string issueDate;
    std::string IssueUser;
    std::string IssueUserName;
    std::string sendDate;
    std::string comment;
    std::string orgId;
    std::string orgname;
    std::string creator;
    std::string creatorFullJid;
    std::string creatorName;
    std::string logCompany;
    std::string trackingNo;
    std::string recipients;
    std::string phone;
    std::string address;
    std::string area;  // province, city and district joined with ","
    std::string content;
    // One map per covered order: the attributes the service sent for it.
    std::vector<std::map<std::string, std::string>> orders;
};

using InvoiceList = std::vector<std::shared_ptr<stInvoice>>;

struct SortInvoiceByCreateDate {
    bool desc = false;
    bool operator()(const std::shared_ptr<stInvoice>& a, const std::shared_ptr<stInvoice>& b) const {
        return desc ? KeyLess(b->createDate, a->createDate) : KeyLess(a->createDate, b->createDate);
    }
};

struct stInvoiceBasicInfo {
    std::string addressid;
    std::string invoicesetid;
    std::string recipients;
    std::string phone;
    std::string address;
    std::string area;
    std::string invoicetitle;
};

struct CreateInvoiceStruct {
    std::string addressid;
    std::string invoicesetid;
    std::string invoicemoney;  // without the currency sign
    std::string orderitems;    // order ids joined with ","
};
