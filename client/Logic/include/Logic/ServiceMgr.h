// The client of the service-account directory ("query" in "service.solvar", extension 61): the
// service accounts and the advertisement spaces "021", "022" and "023", kept in the local store
// with their change tags and in the organisation cache's process-wide lists.
//
// Queries may be sent from any thread; answers are applied on the receive thread "Veltis_IM".
#pragma once

#include <string>

#include <gloox/gloox.h>
#include <gloox/iqhandler.h>

#include "Logic/IqRequests.h"
#include "win/WinDef.h"

namespace gloox {
class ClientBase;
class Tag;
}  // namespace gloox

constexpr int kExtService = gloox::ExtUser + 12;
static_assert(kExtService == 61, "service accounts are extension 61");

class ICoreContext;

class CServiceMgr : public gloox::IqHandler {
public:
    // Change-tag kinds (the second part of the tag's key).
    enum Kind { kServiceList = 1, kAdSpace = 2 };
    static constexpr const char* kAdLocations[] = {"021", "022", "023"};

    // core: its store and notifier.
    CServiceMgr(gloox::ClientBase* client, ICoreContext* core);
    ~CServiceMgr() override;
    CServiceMgr(const CServiceMgr&) = delete;
    CServiceMgr& operator=(const CServiceMgr&) = delete;

    // Asks for the service accounts changed since the stored tag; once the answer is applied,
    // hwnd gets MSG_SERVICE_ACCOUNTS_REFRESHED (every registered window when hwnd is gone).
    void QueryAllServices(HWND hwnd);
    // Asks for the pictures of an advertisement space.
    void QueryAdSpaceDetail(const std::string& location);
    // Fills the organisation cache's service list and advertisement map from the store.
    void LoadServiceData();
    // Forgets the stored service accounts and advertisement pictures (and their change tags, so
    // the next queries fetch everything again).
    void ResetServiceData();

    // gloox, on the receive thread.
    bool handleIq(const gloox::IQ&) override { return false; }
    void handleIqID(const gloox::IQ& iq, int context) override;

private:
    void Send(gloox::Tag* query, HWND hwnd, int context);
    void ApplyServices(const gloox::Tag* query);
    void ApplyAdSpace(const gloox::Tag* query);

    gloox::ClientBase* m_client;
    ICoreContext* m_core;
    CIqRequests<HWND> m_requests;
};
