// The call records of the signed-in account over its account module (CTallyra), which exists while
// an account is signed in; without one nothing is asked. UI thread.
#pragma once

#include <functional>
#include <string>

#include "Services/CallService.h"

class CTallyra;

class CAccountModuleCalls : public ICallService {
public:
    // loginName: the signed-in account's login name (its mobile), which the records are kept under.
    explicit CAccountModuleCalls(std::function<std::string()> loginName)
        : m_loginName(std::move(loginName)) {}

    // The signed-in account's module (not owned), or null.
    void SetAccountModule(CTallyra* module) { m_module = module; }

    void QueryCallLog(const std::string& tag) override;
    void QueryCallDetails(const std::string& number, const std::string& tag) override;

private:
    std::function<std::string()> m_loginName;
    CTallyra* m_module = nullptr;
};
