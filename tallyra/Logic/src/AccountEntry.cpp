/*
 * Lets the windows reach the account module without owning it, through weak references to the
 * manager and the tables and one account window handle. The Load functions run on the host's task
 * thread: they post what the tables hold first and then ask the service, so stored data can show
 * before the answer arrives. Requests are still made when there are no tables.
 */
#include "tallyra/logic/AccountEntry.h"

#include <atomic>
#include <mutex>

#include "win/Text.h"

namespace Tallyra {

namespace {

std::mutex g_refsLock;
// Weak, so these references never prolong the module's life; the getters return null once the
// owner has let go, and callers must check.
std::weak_ptr<CAccountMgr> g_manager;
std::weak_ptr<CAccountDB> g_tables;
std::atomic<HWND> g_hAccountWnd{nullptr};

// Queues work on the host's task thread. The work holds its own copies, so a task the host drops
// frees them with it.
void PostToTaskThread(std::function<void()> work) {
    WithAccountMgr([&](CAccountMgr& manager) {
        // The closure carries everything it needs, hence the null task argument.
        manager.GetClient()->PostTask([work = std::move(work)](void*) { work(); }, nullptr);
    });
}

// A page from the table, posted at once; returns the newest row's time (empty when none).
template <UINT Msg, typename Page>
std::string PostStoredPage(std::unique_ptr<Page> page, bool refresh, std::string (*timeOf)(const Page&)) {
    // Nothing stored posts no message and returns an empty time, which later leaves the time
    // condition out of a refresh query.
    if (!page || page->empty())
        return std::string();
    // Read before the page is moved into the message; afterwards it belongs to the receiving
    // window.
    std::string newest = timeOf(*page);
    // lParam 1 marks a further page, 0 the page of a refresh.
    PostToAccountWnd<Msg>(std::move(page), refresh ? 0 : 1);
    return newest;
}

}  // namespace

void SetAccountRefs(const std::shared_ptr<CAccountMgr>& manager, const std::shared_ptr<CAccountDB>& tables) {
    std::lock_guard lock(g_refsLock);
    g_manager = manager;
    g_tables = tables;
}

std::shared_ptr<CAccountMgr> GetAccountMgr() {
    std::lock_guard lock(g_refsLock);
    return g_manager.lock();
}

std::shared_ptr<CAccountDB> GetAccountDB() {
    std::lock_guard lock(g_refsLock);
    return g_tables.lock();
}

HWND GetAccountWnd() { return g_hAccountWnd.load(); }
void SetAccountWnd(HWND hwnd) { g_hAccountWnd.store(hwnd); }

BOOL PostToAccountWnd(UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = GetAccountWnd();
    // FALSE also means that no account window is set or that it has been destroyed; nothing is
    // queued then.
    return hwnd && IsWindow(hwnd) ? PostMessage(hwnd, msg, wParam, lParam) : FALSE;
}

void PostAccountError(HWND window, const std::string& description) {
    auto text = std::make_unique<std::u16string>(Utf8ToUtf16(description));
    // A requesting window that closed in the meantime must not swallow the error, so the account
    // window gets it instead.
    if (window && IsWindow(window))
        PostPayloadMessage<MSG_ACCOUNT_ERROR>(window, std::move(text));
    else
        PostToAccountWnd<MSG_ACCOUNT_ERROR>(std::move(text));
}

void LoadOrderPage(const std::string& cursor, bool refresh) {
    // Captured by value, because the caller's cursor may be gone when the task runs.
    PostToTaskThread([cursor, refresh] {
        std::string newest;
        if (auto tables = GetAccountDB()) {
            newest = PostStoredPage<MSG_ACCOUNT_ORDER_LIST>(
                tables->GetOrderPage(cursor), refresh,
                +[](const OrderList& l) { return l.front()->createData; });
        }
        // A refresh asks for rows from the newest stored one onwards, a further page for rows up
        // to the cursor. On a refresh the cursor therefore serves the table lookup only.
        WithAccountMgr([&](CAccountMgr& m) { m.QueryOrderList(refresh ? newest : cursor, refresh); });
    });
}

void LoadInvoicePage(const std::string& cursor, bool refresh) {
    PostToTaskThread([cursor, refresh] {
        std::string newest;
        if (auto tables = GetAccountDB()) {
            newest = PostStoredPage<MSG_ACCOUNT_INVOICE_LIST>(
                tables->GetInvoicePage(cursor), refresh,
                +[](const InvoiceList& l) { return l.front()->createDate; });
        }
        // The same choice as for orders: the newest stored creation date on a refresh, the
        // caller's cursor otherwise.
        WithAccountMgr([&](CAccountMgr& m) { m.QueryInvoiceList(refresh ? newest : cursor, refresh); });
    });
}

void LoadOrderDetail(const std::string& orderId) {
    PostToTaskThread([orderId] {
        if (auto tables = GetAccountDB())
            if (auto detail = tables->GetOrderDetail(orderId))
                PostToAccountWnd<MSG_ACCOUNT_ORDER_DETAIL>(std::move(detail));
        // Asked even when a stored detail was posted, so the window may receive the detail twice
        // and has to accept the later one.
        WithAccountMgr([&](CAccountMgr& m) { m.QueryOrderDetail(orderId); });
    });
}

void LoadInvoiceDetail(const std::string& invoiceId) {
    PostToTaskThread([invoiceId] {
        if (auto tables = GetAccountDB())
            if (auto detail = tables->GetInvoiceDetail(invoiceId))
                PostToAccountWnd<MSG_ACCOUNT_INVOICE_DETAIL>(std::move(detail));
        WithAccountMgr([&](CAccountMgr& m) { m.QueryInvoiceDetail(invoiceId); });
    });
}

void GetOrgIds(IdNameList& out) {
    WithAccountMgr([&](CAccountMgr& m) { m.GetClient()->CollectOrgIds(out); });
}

std::string GetSelfId() {
    // Stays empty when there is no manager or no XMPP client.
    std::string id;
    WithAccountMgr([&](CAccountMgr& m) { id = m.GetUserName(); });
    return id;
}

stPhoneAccount GetCurAccount() {
    stPhoneAccount account;
    WithAccountMgr([&](CAccountMgr& m) { account = m.GetClient()->GetPhoneAccount(); });
    return account;
}

}  // namespace Tallyra
