#include "AccountService.h"

#include "tallyra/logic/AccountEntry.h"

namespace Tallyra {

void CAccountService::SetAccountWindow(HWND window) { SetAccountWnd(window); }

IdNameList CAccountService::GetOrgIds() {
    IdNameList out;
    Tallyra::GetOrgIds(out);
    return out;
}

std::string CAccountService::GetSelfId() { return Tallyra::GetSelfId(); }

stPhoneAccount CAccountService::GetCurAccount() { return Tallyra::GetCurAccount(); }

void CAccountService::QueryAccounts(const IdNameList& organisations) {
    WithAccountMgr([&](CAccountMgr& m) { m.QueryAccounts(organisations); });
}

void CAccountService::QueryOrderCount(int kind) {
    WithAccountMgr([&](CAccountMgr& m) { m.QueryOrderCount(kind); });
}

void CAccountService::QueryGoods(int startIndex) {
    WithAccountMgr([&](CAccountMgr& m) { m.QueryGoods(startIndex); });
}

void CAccountService::QueryProduct(HWND window, const std::string& productId) {
    WithAccountMgr([&](CAccountMgr& m) { m.QueryProduct(window, productId); });
}

void CAccountService::ViewProduct(const std::string& productId) {
    WithAccountMgr([&](CAccountMgr& m) { m.ViewProduct(productId.c_str()); });
}

void CAccountService::CreateOrder(const stOrderDetail& order, HWND window) {
    WithAccountMgr([&](CAccountMgr& m) { m.CreateOrder(order, window); });
}

void CAccountService::CallPay(const stPayInfo& payment, HWND window) {
    WithAccountMgr([&](CAccountMgr& m) { m.CallPay(window, payment); });
}

void CAccountService::CancelOrder(const std::string& orderId) {
    WithAccountMgr([&](CAccountMgr& m) { m.CancelOrder(orderId); });
}

void CAccountService::QueryInvoicableOrders(HWND window, int page) {
    WithAccountMgr([&](CAccountMgr& m) { m.QueryInvoicableOrders(window, page); });
}

void CAccountService::QueryBillCount(const std::string& kind, const std::string& accountType,
                                     const std::string& accountId) {
    WithAccountMgr([&](CAccountMgr& m) { m.QueryBillCount(kind, accountType, accountId); });
}

void CAccountService::QueryVoiceBills(const std::string& accountType, const std::string& accountId,
                                      const std::string& end) {
    WithAccountMgr([&](CAccountMgr& m) { m.QueryVoiceBills(accountType, accountId, end); });
}

void CAccountService::QuerySmsBills(const std::string& accountType, const std::string& accountId,
                                    const std::string& end) {
    WithAccountMgr([&](CAccountMgr& m) { m.QuerySmsBills(accountType, accountId, end); });
}

void CAccountService::QueryInvoiceMap(HWND window) {
    WithAccountMgr([&](CAccountMgr& m) { m.QueryInvoiceMap(window); });
}

void CAccountService::EditInvoiceMap(const stInvoiceBasicInfo& info, HWND window) {
    WithAccountMgr([&](CAccountMgr& m) { m.EditInvoiceMap(window, info); });
}

void CAccountService::CreateInvoice(const CreateInvoiceStruct& request, HWND window) {
    WithAccountMgr([&](CAccountMgr& m) { m.CreateInvoice(window, request); });
}

void CAccountService::CancelInvoice(const std::string& invoiceId) {
    WithAccountMgr([&](CAccountMgr& m) { m.CancelInvoice(invoiceId); });
}

void CAccountService::LoadOrderPage(const std::string& cursor, bool refresh) {
    Tallyra::LoadOrderPage(cursor, refresh);
}

void CAccountService::LoadInvoicePage(const std::string& cursor, bool refresh) {
    Tallyra::LoadInvoicePage(cursor, refresh);
}

void CAccountService::LoadOrderDetail(const std::string& orderId) { Tallyra::LoadOrderDetail(orderId); }

void CAccountService::LoadInvoiceDetail(const std::string& invoiceId) {
    Tallyra::LoadInvoiceDetail(invoiceId);
}

}  // namespace Tallyra
