// The account windows' service for their tests: records every request ("<request> <arguments>") and
// what the create, pay and invoice requests carried.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "tallyra/services/AccountService.h"

namespace Tallyra {

// Stands in for the account service by writing down each request instead of sending it, so a test
// can compare what a window asked with what it should have asked. Requests append a line to one
// shared log in call order, and those that carry a whole structure also keep a copy of it. No
// request produces an answer: the test posts the answer message to the window itself. The few
// getters return fixed values, which decide what the windows show first.
class RecordingAccountService : public IAccountService {
public:
    // An empty argument keeps its separating blank: a first order page is logged as "orders
    // refresh" with two blanks, and a first call page as "calls org o2 " with one at the end.
    std::vector<std::string> asked;  // "<request> <arguments>" in call order
    IdNameList orgs{{"星辰科技", "o1"}, {"远山学校", "o2"}};
    std::vector<stOrderDetail> orders;  // what was sent, in order
    std::vector<stPayInfo> payments;
    std::vector<stInvoiceBasicInfo> edited;
    std::vector<CreateInvoiceStruct> invoices;

    // Compares whole lines, so "calls org o2 " does not count "calls org o2 t9".
    size_t Count(const std::string& line) const { return std::count(asked.begin(), asked.end(), line); }

    HWND accountWindow = nullptr;
    void SetAccountWindow(HWND window) override { accountWindow = window; }
    IdNameList GetOrgIds() override { return orgs; }
    std::string GetSelfId() override { return "u1001"; }
    // Names the second entry of orgs, so a selector that puts the own account before the two
    // organisations has to choose index 2.
    stPhoneAccount GetCurAccount() override { return {"org", "o2"}; }
    void QueryAccounts(const IdNameList& o) override {
        asked.push_back("accounts " + std::to_string(o.size()));
    }
    void QueryOrderCount(int kind) override { asked.push_back("count " + std::to_string(kind)); }
    void QueryGoods(int start) override { asked.push_back("goods " + std::to_string(start)); }
    void QueryProduct(HWND, const std::string& id) override { asked.push_back("product " + id); }
    void ViewProduct(const std::string& id) override { asked.push_back("view " + id); }
    void CreateOrder(const stOrderDetail& o, HWND) override {
        asked.push_back("create " + o.productionID);
        orders.push_back(o);
    }
    void CallPay(const stPayInfo& p, HWND) override {
        asked.push_back("pay " + p.orderid);
        payments.push_back(p);
    }
    void CancelOrder(const std::string& id) override { asked.push_back("cancel " + id); }
    void QueryInvoicableOrders(HWND, int page) override {
        asked.push_back("invoicable " + std::to_string(page));
    }
    void QueryBillCount(const std::string& kind, const std::string& type, const std::string& id) override {
        asked.push_back("bills " + kind + " " + type + " " + id);
    }
    void QueryVoiceBills(const std::string& type, const std::string& id, const std::string& end) override {
        asked.push_back("calls " + type + " " + id + " " + end);
    }
    void QuerySmsBills(const std::string& type, const std::string& id, const std::string& end) override {
        asked.push_back("sms " + type + " " + id + " " + end);
    }
    void QueryInvoiceMap(HWND) override { asked.push_back("map"); }
    void EditInvoiceMap(const stInvoiceBasicInfo& info, HWND) override {
        asked.push_back("edit");
        edited.push_back(info);
    }
    void CreateInvoice(const CreateInvoiceStruct& r, HWND) override {
        asked.push_back("invoice " + r.orderitems);
        invoices.push_back(r);
    }
    void CancelInvoice(const std::string& id) override { asked.push_back("cancelInvoice " + id); }
    void LoadOrderPage(const std::string& cursor, bool refresh) override {
        // The last word tells a list that starts anew from one that continues after the cursor.
        asked.push_back("orders " + cursor + (refresh ? " refresh" : " more"));
    }
    void LoadInvoicePage(const std::string& cursor, bool refresh) override {
        asked.push_back("invoices " + cursor + (refresh ? " refresh" : " more"));
    }
    void LoadOrderDetail(const std::string& id) override { asked.push_back("order " + id); }
    void LoadInvoiceDetail(const std::string& id) override { asked.push_back("invoiceDetail " + id); }
};

}  // namespace Tallyra
