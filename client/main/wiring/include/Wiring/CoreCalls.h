// The signed-in account's telephone calls: the call-back requests over the core's media manager, and
// the call records over the account module (CTallyra), which exists while an account is signed in
// (without one no record is asked). UI thread.
#pragma once

#include <string>

#include "Services/CallService.h"

class CNimbrelPCClient;
class CTallyra;

class CCoreCalls : public ICallService {
public:
    // core: the client core (it outlives this); the records are kept under its login name.
    explicit CCoreCalls(CNimbrelPCClient& core) : m_core(core) {}

    // The signed-in account's module (not owned), or null.
    void SetAccountModule(CTallyra* module) { m_module = module; }

    bool CallPhone(HWND hwnd, const std::string& calledNumber) override;
    void CancelCall(HWND hwnd, const std::string& callId) override;
    void QueryCallLog(const std::string& tag) override;
    void QueryCallDetails(const std::string& number, const std::string& tag) override;

private:
    CNimbrelPCClient& m_core;
    CTallyra* m_module = nullptr;
};
