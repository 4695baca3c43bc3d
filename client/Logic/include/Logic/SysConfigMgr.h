// The client of the system configuration ("systemConfig" in "systemConfig.solvar" to "system.z"):
// the server's time, the authorised web hosts, the @all allowance, the room size limit and the
// live-class home page.
//
// Queries may be sent from any thread; answers are applied on the receive thread "Veltis_IM".
// The values below are process-wide and readable from any thread.
#pragma once

#include <functional>
#include <map>
#include <string>

#include <gloox/gloox.h>
#include <gloox/iqhandler.h>

#include "Logic/IqRequests.h"
#include "win/WinDef.h"

namespace gloox {
class ClientBase;
}

constexpr int kExtSysConfig = gloox::ExtUser + 14;
static_assert(kExtSysConfig == 63, "the system configuration is extension 63");

class ICoreContext;

class CSysConfigMgr : public gloox::IqHandler {
public:
    // Receives the comma-separated "webauthhosts" value (the program keeps the host list).
    using WebAuthHostsHandler = std::function<void(const std::string& commaText)>;
    // core: its notifier; webAuthHosts: null drops the value.
    CSysConfigMgr(gloox::ClientBase* client, ICoreContext* core, WebAuthHostsHandler webAuthHosts = nullptr);
    ~CSysConfigMgr() override;
    CSysConfigMgr(const CSysConfigMgr&) = delete;
    CSysConfigMgr& operator=(const CSysConfigMgr&) = delete;

    // Asks for every value the client uses.
    void QueryConfig();
    // Asks for the server time; hwnd then gets MSG_SYSTEM_CONFIG_VALUES with the time as 14 digits
    // (year, month, day, hour, minute, second), or without a text when the answer had none.
    void QuerySystemConfig(HWND hwnd);

    // The most @all mentions per room and month (10 until the service says otherwise).
    static int GetAtMaxCount();
    // The most members of a room (100 until the service says otherwise).
    static int GetConferenceMaxMember();
    // Back to the defaults (a new account signs in).
    static void ResetValues();

    // gloox, on the receive thread.
    bool handleIq(const gloox::IQ&) override { return false; }
    void handleIqID(const gloox::IQ& iq, int context) override;

private:
    void Send(const std::string& keys, int context, HWND hwnd);
    void Apply(const std::map<std::string, std::string>& values);

    gloox::ClientBase* m_client;
    ICoreContext* m_core;
    const WebAuthHostsHandler m_webAuthHosts;
    CIqRequests<HWND> m_requests;  // the window that asked for the time
};
