// The client's own XMPP client logged in to the scripted service as "u1001@z", receiving on a
// thread of its own as the client core does, with the account module's host over it.
#pragma once

#include <memory>

#include "ClientDriver.h"
#include "Common/ConfigMgr.h"
#include "FakeXmpp.h"
#include "service/ScriptedService.h"
#include "testing/TempEnv.h"

namespace tytest {

class XmppSession {
public:
    explicit XmppSession(const vt::test::TempEnv& env) {
        config = std::make_unique<CConfigMgr>(env.path("config.ini").string());
        SetConfigMgr(config.get());
        ok = svc.Start();
        svc.AddAccount({"13800000001", "secret", "u1001"});
        driver.client.SetHandshakeTimeout(std::chrono::milliseconds(3000));
        driver.client.SetCredentials("13800000001", "secret", 0);
        driver.Start(svc.xmppPort());
        ok = ok && svc.WaitForOnline("u1001@z", std::chrono::seconds(5)) &&
             driver.WaitUntil([&] { return driver.connects > 0; });
    }
    ~XmppSession() {
        driver.Stop();
        SetConfigMgr(nullptr);
    }
    // A new host over the client (the module takes it).
    FakeAccountClient* NewHost() { return new FakeAccountClient(&driver.client); }

    vt::svc::ScriptedService svc;
    std::unique_ptr<CConfigMgr> config;
    ClientDriver driver;
    bool ok = false;
};

}  // namespace tytest
