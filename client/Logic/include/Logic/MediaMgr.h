// The phone call-back service: asks "media.z" to call the user and another number, or cancels such a
// call, and tells the asking window the outcome (0x9101, 0xA125, each with a heap stCallAnswer).
// Made by the client core with its managers; CallPhone and CancelCall run on the UI thread, the
// answers on "Veltis_IM".
#pragma once

#include <string>

#include <gloox/iqhandler.h>

#include "win/WinDef.h"

namespace gloox {
class ClientBase;
}

// The user text of a service error code of the call-back service.
std::string GetCallErrorText(const std::string& code);

class ICoreContext;

class CMediaMgr : public gloox::IqHandler {
public:
    enum : int { kContextCall = 0, kContextCancel = 1 };

    // core: the requestors of the calls and the own number (null: none).
    CMediaMgr(gloox::ClientBase* client, ICoreContext* core);
    ~CMediaMgr() override;
    CMediaMgr(const CMediaMgr&) = delete;
    CMediaMgr& operator=(const CMediaMgr&) = delete;

    // False, and nothing sent, without a paying account or a called number.
    bool CallPhone(HWND hwnd, const std::string& calledNumber, bool record);
    // Nothing for an empty call id.
    void CancelCall(HWND hwnd, const std::string& callId);

    bool handleIq(const gloox::IQ&) override { return true; }
    void handleIqID(const gloox::IQ& iq, int context) override;

private:
    gloox::ClientBase* m_client;  // not owned
    ICoreContext* m_core;
};
