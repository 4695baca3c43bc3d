// The main window over a real client core: the scripted service with the account, the
// configuration, the notifier, the load server, the core signed in and the window opened with the
// pages the program registers. The test programs of the main window, its chat pages and session
// list and of the pages of other folders build on it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "AuxWindows/CommonWindows.h"
#include "Common/ConfigMgr.h"
#include "Common/NotifyUI.h"
#include "Data/DataMgr.h"
#include "Logic/CoreServices.h"
#include "Logic/NimbrelPCClient.h"
#include "Logic/xmpp/LoadServer.h"
#include "MainWnd/MainWnd.h"
#include "Pages/MainWndPages.h"
#include "dui/TestDriver.h"
#include "service/ScriptedService.h"
#include "testing/EventLoop.h"
#include "testing/FakeWindows.h"
#include "testing/TempEnv.h"

namespace mainwndtest {

inline constexpr char kUser[] = "13800000001";
inline constexpr char kPassword[] = "secret";

// The window factory of the signed-in tests: the real common windows, every other area's openers
// faked.
class CSignedInWindows : public CFakeWindowsBesideCommon, public CCommonWindows {
public:
    using CCommonWindows::CCommonWindows;
};

class SignedInMainWndTest : public vt::test::TempEnvTest {
protected:
    // resourceRoot: the folder that holds skin/; profileId: the account's profile id at the service.
    SignedInMainWndTest(std::string resourceRoot, std::string profileId)
        : m_resourceRoot(std::move(resourceRoot)), m_profileId(std::move(profileId)) {}

    void SetUp() override {
        DuiLib::CPaintManagerUI::SetResourcePath(m_resourceRoot);
        ASSERT_TRUE(svc.Start());
        svc.AddAccount({kUser, kPassword, m_profileId});
        config = std::make_unique<CConfigMgr>(env.path("config.ini").string());
        SetConfigMgr(config.get());
        notify = std::make_shared<CNotifyUI>();
        CLoadServer::ClearLoadServers();
        CLoadServer::AddLoadServer("127.0.0.1", static_cast<uint16_t>(svc.lookupPort()));
        stClientDeps deps;
        deps.notify = notify;
        deps.store = CDataMgr::GetInstance();
        deps.networkProbe = [] { return true; };
        deps.monitorNetwork = false;
        AddDeps(deps);
        core = std::make_unique<CNimbrelPCClient>(deps);
        core->Init();
        std::string host;
        uint16_t port = 0;
        ASSERT_TRUE(vt::test::PumpUntil([&] { return core->GetLoadServer()->GetLoginServer(host, port); }));
        core->LoginWithAccount(kUser, kPassword, 1);
        ASSERT_TRUE(vt::test::PumpUntil([&] { return core->IsOnline(); }));
        services = std::make_unique<CCoreServices>(*core);
        AddServices(*services);
        ASSERT_TRUE(mainWindow.Open(
            Bundle(), [this] { ++signedOut; }, MainWndPages(Bundle())));
        wnd = mainWindow.Window();
        ASSERT_NE(wnd, nullptr);
        hwnd = wnd->GetHWND();
    }
    void TearDown() override {
        if (CMainWnd* open = mainWindow.Window())
            open->DestroyWindow();
        DuiLib::CTestDriver::Pump(std::chrono::milliseconds(10));
        services.reset();
        core.reset();
        delete CDataMgr::GetInstance();
        SetConfigMgr(nullptr);
        CLoadServer::ClearLoadServers();
    }

    // Adds to the core's neighbours before it is made.
    virtual void AddDeps(stClientDeps&) {}
    // Adds what the program sets beside the core's services before the window opens.
    virtual void AddServices(CCoreServices&) {}
    // The window factory the window is handed: the common windows unless a test has its own.
    virtual ClientWindows& Windows() { return windows; }
    // The core's services with the window factory, as the program hands them to the window and to
    // the windows it makes.
    const ClientServices& Bundle() {
        bundle = services->Bundle();
        bundle.windows = &Windows();
        return bundle;
    }
    // Seeds the signed-in account's store as the service's answers would have.
    int StoreMessage(CMessageStruct msg) { return CDataMgr::GetInstance()->Messages().AddMessage(&msg); }
    void StoreSession(CSessionStruct session) {
        CDataMgr::GetInstance()->Sessions().AddOrUpdateSession(&session);
    }

    vt::svc::ScriptedService svc;
    std::unique_ptr<CConfigMgr> config;
    std::shared_ptr<CNotifyUI> notify;
    std::unique_ptr<CNimbrelPCClient> core;
    std::unique_ptr<CCoreServices> services;
    ClientServices bundle;
    CSignedInWindows windows{stCommonWindowsParts{&bundle}};
    // the main window as the program keeps it
    CMainWndKeeper mainWindow;
    CMainWnd* wnd = nullptr;
    HWND hwnd = nullptr;
    // Sign-outs the window handed back.
    int signedOut = 0;

private:
    std::string m_resourceRoot;
    std::string m_profileId;
};

}  // namespace mainwndtest
