// veltis: the client program.
#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QUrl>

#include "Common/AppFolders.h"
#include "Common/MsgPayloads.h"
#include "Records/UpgradeInfo.h"
#include "Common/NotifyUI.h"
#include "LogFile/LogLine.h"
#include "Login/LoginWnd.h"
#include "Logic/CoreServices.h"
#include "Logic/NimbrelPCClient.h"
#include "Logic/Upgrade.h"
#include "browser/CefAutoInit.h"
#include "dui/RemoteDriver.h"
#include "dui/UIlib.h"
#include "MainWnd/JsBridgeHandlers.h"
#include "MainWnd/MainWnd.h"
#include "Pages/MainWndPages.h"
#include "WindowParts/PageHost.h"
#include "Wiring/StartupParts.h"
#include "main/Graphics.h"
#include "main/QtMessages.h"
#include "main/Startup.h"
#include "win/Folders.h"

namespace {

// The main window's answers of the upgrade check open the upgrade window over it.
class CMainWndUpgrade : public IWndEventMsgHandler {
public:
    CMainWndUpgrade(CStartupParts& parts, const CMainWndKeeper& main) : m_parts(parts), m_main(main) {}
    // Other messages leave handled untouched, so the caller can see that they were not taken.
    LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM, BOOL* handled) override {
        if (msg != MSG_UPGRADE_RESULT)
            return 0;
        *handled = TRUE;
        // The payload is taken before the checks below, so the record is released on return even
        // when no window can be shown.
        std::shared_ptr<const stUpgradeInfo> record = TakeMessagePayload<MSG_UPGRADE_RESULT>(wParam);
        // Window and services are looked up for each message, because an answer can arrive when
        // either is absent; it is then dropped.
        CMainWnd* main = m_main.Window();
        const ClientServices* services = m_parts.Services();
        if (record && main && services && services->windows)
            services->windows->ShowUpgrade(*record, main->GetHWND());
        return 0;
    }
    bool Notify(DuiLib::TNotifyUI&) override { return false; }

private:
    CStartupParts& m_parts;
    const CMainWndKeeper& m_main;
};

// The login window of start-up and of every sign-out; the main window opens from it.
class CLoginWindows : public ILoginWindow, public IMainWindowOpener {
public:
    explicit CLoginWindows(CStartupParts& parts) : m_parts(parts), m_mainWndUpgrade(parts, m_main) {}
    // Start-up has no account to hand over; a sign-out calls OpenWith directly with what it has.
    bool Open() override { return OpenWith(nullptr); }
    // handOver: the account and login code the main window handed over at its sign-out, or null.
    bool OpenWith(const stSignInHandOver* handOver) {
        const ClientServices* services = m_parts.Services();
        if (!services)
            return false;
        // Made at the first opening and kept for later sign-ins. The callback asks for the client
        // core when it runs, so it does nothing if there is none by then.
        if (!m_core)
            m_core = std::make_unique<CClientLoginCore>(*services->account, [this] {
                if (CNimbrelPCClient* core = m_parts.Core())
                    CUpgrade::CheckUpgrade(*core, 0);
            });
        stLoginOpening opening;
        // Read before m_opened is set below: true for the first opening, false for each one after
        // a sign-out. The flag is set before the window is made, so a failed opening counts too.
        opening.startUp = !m_opened;
        opening.notify = services->notify;
        m_opened = true;
        // The account and code are copied into a request of the code-login kind. Without a
        // hand-over the field keeps its default.
        if (handOver)
            opening.handover = stLoginRequest{handOver->account, handOver->code, false, false, kCodeLogin};
        return CLoginWnd::Open(*m_core, *this, std::move(opening)) != nullptr;
    }
    bool OpenMainWindow() override {
        const ClientServices* services = m_parts.Services();
        if (!services)
            return false;
        const bool opened = m_main.Open(
            *services,
            [this](const stSignInHandOver* handOver) {
                // The signed-in state is ended before the next login window opens. If that window
                // cannot open, the quit message ends the message loop, which would otherwise run
                // on with no window.
                m_parts.OnSignedOut();
                if (!OpenWith(handOver))
                    PostQuitMessage(0);
            },
            MainWndPages(*services, m_parts.MakeMeetingRecords()));
        // Opening can succeed while the keeper has no window to give, so the pointer is tested
        // separately below, and OnSignedIn then gets a null handle.
        CMainWnd* main = opened ? m_main.Window() : nullptr;
        if (opened)
            m_parts.OnSignedIn(main ? main->GetHWND() : nullptr);
        if (main) {
            // The handler goes into its slot before the check starts, so that the answer finds a
            // taker; the page host drops a message whose slot is empty.
            main->SetSlotHandler(MainWndSlot::Upgrade, &m_mainWndUpgrade);
            if (CNimbrelPCClient* core = m_parts.Core())
                CUpgrade::CheckUpgrade(*core, 1);
        }
        return opened;
    }
    ClientWindows* Windows() override {
        const ClientServices* services = m_parts.Services();
        return services ? services->windows : nullptr;
    }

private:
    CStartupParts& m_parts;
    std::unique_ptr<CClientLoginCore> m_core;
    bool m_opened = false;  // auto-login signs in at start-up only
    CMainWndKeeper m_main;
    CMainWndUpgrade m_mainWndUpgrade;
};

CCefSettings BrowserSettings() {
    CCefSettings s;
    s.userAgent = "veltis";
    s.dataPath = GetAppDataDir() + "/Browser";
    std::string temp = GetPrivateTempFolder();
    // Without a private temp folder the path stays empty. Appending to the empty text would give
    // "/Veltis/Browser", a folder at the root of the file system.
    s.cachePath = temp.empty() ? std::string() : temp + "/Veltis/Browser";
    s.locale = "zh-CN";
    s.acceptLanguage = "zh-CN";
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    // Writing to a socket or pipe whose other end has closed now fails with EPIPE instead of
    // ending the process.
    signal(SIGPIPE, SIG_IGN);
    InstallQtMessageFilter();
    ChooseWindowGraphics();
    DuiLib::CPaintManagerUI::SetInstance(nullptr);
    // Declared before cef, which gets its address, so it is destroyed after it.
    CV8ExtensionHandler extension;
    // The browser runtime starts before the application object and, as locals go in reverse order,
    // ends after it.
    CCefAutoInit cef(BrowserSettings(), {&extension});
    QApplication app(argc, argv);
    KeepWindowGraphicsToThisProcess();
    if (!cef.IsInitSucc())
        return 0;
    // a test drives the windows from outside only when it names the socket in the environment
    DuiLib::StartRemoteDriverFromEnvironment();
    // Copied after QApplication was made, which removes the options it recognises from argc and
    // argv, so start-up sees only the remaining ones.
    std::vector<std::string> args(argv, argv + argc);
    stStartupState state = DefaultStartupState();
    std::string webHost = QUrl(QString::fromStdString(state.webBase)).host().toStdString();
    CCmdLineHost cmdHost(webHost);
    CStartupParts parts(state);
    // Declared after parts because it keeps a reference to it, so the login object is destroyed
    // first.
    CLoginWindows login(parts);
    return RunStartup(args, state, parts, cmdHost, login, GetAppDataDir());
}
