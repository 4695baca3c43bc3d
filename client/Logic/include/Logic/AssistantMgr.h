// Asks the assistant service ("sec.z") for the assistant account's profile for a window, and
// hands the answer to that window (0xA087, a stMemberDetailInfo), or to every enabled window when
// the asking one is gone.
//
// The request runs on "sendThread", the reply arrives on "Veltis_IM" and is turned into the record
// on a worker of the client's pool.
#pragma once

#include <memory>
#include <string>

#include <gloox/iqhandler.h>

#include "Common/UploadTask.h"
#include "win/WinDef.h"

namespace gloox {
class ClientBase;
}

class CAssistant;
class ICoreContext;

class CAssistantMgr : public gloox::IqHandler {
public:
    enum { kGetConfig = 1 };

    // The job record of one answer for the worker pool.
    struct stAssistantIQ : CommonData {
        int iqType = 0;
        std::unique_ptr<CAssistant> extension;
        std::string iqId;
        ICoreContext* core = nullptr;  // whose requestor gets the answer
    };

    CAssistantMgr(gloox::ClientBase* client, ICoreContext* core);
    ~CAssistantMgr() override = default;

    void GetConfigAsync(HWND hwnd);
    void GetConfigTask(HWND hwnd);
    static void OnGetConfigResult(CommonData* job);

    bool handleIq(const gloox::IQ& iq) override;
    void handleIqID(const gloox::IQ& iq, int context) override;

private:
    gloox::ClientBase* m_client;
    ICoreContext* m_core;
};
