// veltis: the client program.
#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QUrl>

#include "AuxWindows/HotKeyOpener.h"
#include "AuxWindows/ImageViewerWnd.h"
#include "Common/AppFolders.h"
#include "Common/AuthToken.h"
#include "Common/ConfigMgr.h"
#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "Data/DataMgr.h"
#include "LogFile/LogLine.h"
#include "AutoUpdate/UpgradeWnd.h"
#include "Login/LoginWnd.h"
#include "Logic/CoreServices.h"
#include "Logic/NimbrelPCClient.h"
#include "Logic/DownloadManger.h"
#include "Logic/OrgCache.h"
#include "Logic/Upgrade.h"
#include "Logic/SysConfigMgr.h"
#include "Logic/xmpp/LoadServer.h"
#include "browser/CefAutoInit.h"
#include "dui/UIlib.h"
#include "folvane/Folvane.h"
#include "MainWnd/JsBridgeHandlers.h"
#include "MainWnd/LoginInfo.h"
#include "MainWnd/MainWnd.h"
#include "MainWnd/WndEventHandler.h"
#include "main/CrashHandler.h"
#include "main/QtMessages.h"
#include "main/SingleInstance.h"
#include "main/Startup.h"
#include "win/Folders.h"

namespace {

// The window classes a second start brings to the front, in this order.
constexpr const char* kFrontClasses[] = {"VeltisLOGINWND", "VeltisMAINWND"};

void BringRunningWindowToFront() {
    for (const char* cls : kFrontClasses) {
        HWND hwnd = FindWindow(cls, nullptr);
        if (!hwnd)
            continue;
        ShowWindow(hwnd, SW_SHOWNORMAL);
        if (IsIconic(hwnd))
            ShowWindow(hwnd, SW_RESTORE);
        SetForegroundWindow(hwnd);
        return;
    }
}

// The real parts of start-up. The state is the one the command line fills before the core is made.
class CStartupParts : public IStartupFactory {
public:
    explicit CStartupParts(const stStartupState& state) : m_state(state) {}
    void InstallRouterHandler() override {
        m_router = std::make_unique<CGlobalMessageHander>(&m_bridgeHost);
        CClientHandler::AddGlobalMessageHandler(m_router.get());
    }
    void InstallCrashHandler(const std::string& productName) override { InitCrashReport(productName); }
    bool AcquireSingleInstance(bool superPc) override {
        m_instance = std::make_unique<CSingleInstance>(kSingleInstanceMutex, BringRunningWindowToFront);
        bool first = m_instance->Acquire();
        // with "-superpc" any number of instances run
        return first || superPc;
    }
    void SetResourcePath() override {
        DuiLib::CPaintManagerUI::SetResourcePath(DuiLib::CPaintManagerUI::GetInstancePath());
    }
    void RemoveDesktopShortcut() override {}
    void CreateNotifier() override { CNotifyUI::SetInstance(std::make_shared<CNotifyUI>()); }
    void CreateConfigMgr() override { SetConfigMgr(CConfigMgr::GetInstance()); }
    bool CreateDataMgr() override { return CDataMgr::GetInstance() != nullptr; }
    bool CreateClient() override {
        stClientDeps deps;
        deps.jabberPort = m_state.xmppPort;
        deps.tavloService = m_state.webBase;
        deps.tavloHomepage = m_state.eduHome;
        deps.initDocumentModule = [](INmClient* host) { CFolvane::GetInstance().Initialize(nullptr, host); };
        m_client = std::make_unique<CNimbrelPCClient>(std::move(deps));
        m_services = std::make_unique<CCoreServices>(*m_client);
        // made here, after the command line: "-ms" names the service the sign-in token comes from
        m_bridgeHost.SetAccount(m_services->Bundle().account);
        SetLoginInfoSource(MakeCoreLoginInfo(
            m_services->Bundle().account,
            [client = m_client.get(), web = m_state.webBase] { return GetAuthToken(client, web); }));
        CSysConfigMgr::SetWebAuthHostsHandler(SetWebAuthHosts);
        CImageViewerWnd::SetDownloader(
            [client = m_client.get()](const std::string& url, const std::string& folder, HWND owner) {
                stDownloadData record;
                record.url = url;
                record.target = folder;
                record.hwnd = owner;
                client->GetDownloadManager()->AddDownload(record, "ImagerViewer");
            });
        return true;
    }
    void InitClient(const stStartupState& state) override {
        CLoadServer::ClearLoadServers();
        for (const stLoadServer& server : state.loadServers)
            CLoadServer::AddLoadServer(server.host, static_cast<uint16_t>(server.port));
        m_client->Init();
    }
    void InitMeetingCore(const stMeetingSettings&) override {}
    void RunMessageLoop() override { DuiLib::CPaintManagerUI::MessageLoop(); }
    void TermToolkit() override { DuiLib::CPaintManagerUI::Term(); }
    void UninitMeetingCore() override {}
    void DeleteClient() override {
        // The document module's workers call through the client: they end first.
        CFolvane::GetInstance().TerminateTask();
        CImageViewerWnd::SetDownloader(nullptr);
        CSysConfigMgr::SetWebAuthHostsHandler(nullptr);
        SetLoginInfoSource(nullptr);
        m_bridgeHost.SetAccount(nullptr);
        m_services.reset();
        m_client.reset();
    }
    void DeleteDataMgr() override { delete CDataMgr::GetInstance(); }
    void ReleaseSingleInstance() override {
        if (m_instance)
            m_instance->Release();
    }
    // The services the windows are handed; null while there is no core.
    const ClientServices* Services() const { return m_services ? &m_services->Bundle() : nullptr; }

private:
    const stStartupState& m_state;
    std::unique_ptr<CNimbrelPCClient> m_client;
    std::unique_ptr<CCoreServices> m_services;
    CClientBridgeHost m_bridgeHost;
    std::unique_ptr<CGlobalMessageHander> m_router;
    std::unique_ptr<CSingleInstance> m_instance;
};

// The main window's answers of the upgrade check open the upgrade window over it.
class CMainWndUpgrade : public IWndEventMsgHandler {
public:
    LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM, BOOL* handled) override {
        if (msg != MSG_UPGRADE_RESULT)
            return 0;
        *handled = TRUE;
        std::shared_ptr<const stUpgradeInfo> record = TakeMessagePayload<MSG_UPGRADE_RESULT>(wParam);
        CMainWnd* main = CMainWnd::GetInstance();
        if (record && main)
            CUpgradeWnd::Show(record, main->GetHWND());
        return 0;
    }
    bool Notify(DuiLib::TNotifyUI&) override { return false; }
};

// The login window of start-up and of every sign-out; the main window opens from it.
class CLoginWindows : public ILoginWindow, public IMainWindowOpener {
public:
    explicit CLoginWindows(const CStartupParts& parts) : m_parts(parts) {}
    bool Open() override { return OpenWith(nullptr); }
    // handOver: the account and login code the main window handed over at its sign-out, or null.
    bool OpenWith(const stSignInHandOver* handOver) {
        const ClientServices* services = m_parts.Services();
        if (!services)
            return false;
        if (!m_core)
            m_core =
                std::make_unique<CClientLoginCore>(*services->account, [] { CUpgrade::CheckUpgrade(0); });
        stLoginOpening opening;
        opening.startUp = !m_opened;
        m_opened = true;
        if (handOver)
            opening.handover = stLoginRequest{handOver->account, handOver->code, false, false, kCodeLogin};
        return CLoginWnd::Open(*m_core, *this, std::move(opening)) != nullptr;
    }
    bool OpenMainWindow() override {
        const ClientServices* services = m_parts.Services();
        if (!services)
            return false;
        const bool opened = ::OpenMainWindow(*services, [this](const stSignInHandOver* handOver) {
            COrgCache::Clear();
            if (!OpenWith(handOver))
                PostQuitMessage(0);
        });
        if (CMainWnd* main = opened ? CMainWnd::GetInstance() : nullptr) {
            main->SetSlotHandler(MainWndSlot::Upgrade, &m_mainWndUpgrade);
            CUpgrade::CheckUpgrade(1);
        }
        return opened;
    }
    bool ShowUpgradeWindow(const stUpgradeInfo& record, HWND parent) override {
        CUpgradeWnd::Show(std::make_shared<stUpgradeInfo>(record), parent);
        return true;
    }

private:
    const CStartupParts& m_parts;
    std::unique_ptr<CClientLoginCore> m_core;
    bool m_opened = false;  // auto-login signs in at start-up only
    CMainWndUpgrade m_mainWndUpgrade;
};

CCefSettings BrowserSettings() {
    CCefSettings s;
    s.userAgent = "veltis";
    s.dataPath = GetAppDataDir() + "/Browser";
    std::string temp = GetPrivateTempFolder();
    s.cachePath = temp.empty() ? std::string() : temp + "/Veltis/Browser";
    s.locale = "zh-CN";
    s.acceptLanguage = "zh-CN";
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    signal(SIGPIPE, SIG_IGN);
    InstallQtMessageFilter();
    DuiLib::CPaintManagerUI::SetInstance(nullptr);
    CV8ExtensionHandler extension;
    CCefAutoInit cef(BrowserSettings(), {&extension});
    QApplication app(argc, argv);
    if (!cef.IsInitSucc())
        return 0;
    std::vector<std::string> args(argv, argv + argc);
    stStartupState state = DefaultStartupState();
    std::string webHost = QUrl(QString::fromStdString(state.webBase)).host().toStdString();
    CCmdLineHost cmdHost(webHost);
    CStartupParts parts(state);
    CLoginWindows login(parts);
    CHotKeyOpener hotKeys;
    CMainWnd::SetHotKeyOpener(&hotKeys);
    const int result = RunStartup(args, state, parts, cmdHost, login, GetAppDataDir());
    CMainWnd::SetHotKeyOpener(nullptr);
    return result;
}
