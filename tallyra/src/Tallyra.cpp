/*
 * Forwards each account call to the manager through WithAccountMgr, and shows or closes the
 * account window through the callbacks given at construction. Copies share the manager, the tables
 * and the callbacks, so one facade's end releases only its own share.
 */
#include "tallyra/Tallyra.h"

#include "AccountService.h"
#include "tallyra/data/AccountDB.h"
#include "tallyra/logic/AccountEntry.h"

using Tallyra::CAccountMgr;
using Tallyra::WithAccountMgr;

CTallyra::CTallyra(IAccountClient* client, IAccountDatabase* database, Tallyra::AccountWindowFactory windows)
    : m_manager(std::make_shared<CAccountMgr>(client)),
      m_tables(std::make_shared<CAccountDB>(database)),
      m_windows(std::make_shared<Tallyra::AccountWindowFactory>(std::move(windows))) {
    // Only this constructor registers a manager and tables; copying a facade registers nothing
    // new.
    Tallyra::SetAccountRefs(m_manager, m_tables);
}

CTallyra::CTallyra(const CTallyra& other) = default;
CTallyra& CTallyra::operator=(const CTallyra& other) = default;

CTallyra::~CTallyra() {
    m_tables.reset();
    m_manager.reset();
}

void CTallyra::ShowAccountWnd(bool close) {
    HWND hwnd = Tallyra::GetAccountWnd();
    // The stored handle may belong to a window already destroyed; such a handle counts as not
    // open, so the next show creates a new window.
    const bool open = hwnd && IsWindow(hwnd);
    if (close) {
        // The close is posted, so this returns before the window handles it; the other windows are
        // closed even when this one is not open.
        if (open)
            PostMessage(hwnd, WM_CLOSE, 3, 0);
        if (m_windows->closeOthers)
            m_windows->closeOthers();
        return;
    }
    if (open) {
        if (m_windows->raise)
            m_windows->raise(hwnd);
    } else if (m_windows->create) {
        Tallyra::SetAccountWnd(m_windows->create(std::make_shared<Tallyra::CAccountService>()));
    }
}

void CTallyra::QueryCurAccount() {
    WithAccountMgr([](CAccountMgr& m) { m.QueryAccountConfig(); });
}

void CTallyra::SetCurAccount(const std::string& type, const std::string& value) {
    WithAccountMgr([&](CAccountMgr& m) { m.SetAccountConfig(type, value); });
}

void CTallyra::GetCurAccountConsume() {
    WithAccountMgr([](CAccountMgr& m) { m.QueryConsumeAccount(); });
}

void CTallyra::QueryVoiceRecord(const std::string& myPhone, const std::string& end) {
    WithAccountMgr([&](CAccountMgr& m) { m.QueryMyPhoneRecords(myPhone, end); });
}

void CTallyra::QueryVoiceRecordDetails(const std::string& first, const std::string& second,
                                       const std::string& end) {
    WithAccountMgr([&](CAccountMgr& m) { m.QueryPhoneRecordDetails(first, second, end); });
}
