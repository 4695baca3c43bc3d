// The module-wide entry points: the manager and the tables reached through weak references (so
// every entry does nothing once the facade is gone), the account window's handle, posting to it,
// and the loaders that show a page or a detail from the local tables at once and then ask the
// service for what changed. Callable from any thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "tallyra/data/AccountDB.h"
#include "tallyra/services/AccountMessages.h"
#include "tallyra/logic/AccountMgr.h"

namespace Tallyra {

// Replaces the module's references (the facade's constructor).
void SetAccountRefs(const std::shared_ptr<CAccountMgr>& manager, const std::shared_ptr<CAccountDB>& tables);
std::shared_ptr<CAccountMgr> GetAccountMgr();  // empty when gone
std::shared_ptr<CAccountDB> GetAccountDB();    // empty when gone

// Runs f with the manager when it still exists.
template <typename F>
void WithAccountMgr(F&& f) {
    if (std::shared_ptr<CAccountMgr> manager = GetAccountMgr())
        f(*manager);
}

// The account window's handle; null until one is created. Written on the UI thread only.
HWND GetAccountWnd();
void SetAccountWnd(HWND hwnd);

// Posts to the account window when it is a window; the payload is freed otherwise.
template <UINT Msg>
BOOL PostToAccountWnd(std::unique_ptr<MessagePayloadType<Msg>> payload, LPARAM lParam = 0) {
    HWND hwnd = GetAccountWnd();
    if (!hwnd || !IsWindow(hwnd))
        return FALSE;
    return PostPayloadMessage<Msg>(hwnd, std::move(payload), lParam);
}
BOOL PostToAccountWnd(UINT msg, WPARAM wParam, LPARAM lParam);

// Posts the failure text (UTF-8) as MSG_ACCOUNT_ERROR to the window, or to the account window when
// the window is null or gone.
void PostAccountError(HWND window, const std::string& description);

// Show the stored page (newest first, 20 rows older than the cursor, or the newest when it is
// empty) at once, then ask the service: a refresh for what changed from the newest stored row on,
// a further page for rows at or before the cursor. Queued on the host's task thread.
void LoadOrderPage(const std::string& cursor, bool refresh);
void LoadInvoicePage(const std::string& cursor, bool refresh);
void LoadOrderDetail(const std::string& orderId);
void LoadInvoiceDetail(const std::string& invoiceId);

void GetOrgIds(IdNameList& out);
std::string GetSelfId();
stPhoneAccount GetCurAccount();  // two empty texts when the manager is gone

}  // namespace Tallyra
