// The program's wiring: the real parts of start-up (the notifier, the configuration, the store, the
// client core and the services the windows are handed) and the hooks the windows call. The
// process-wide hooks are set once the core exists, the signed-in account's at sign-in; every one is
// cleared before the core goes. UI thread.
#pragma once

#include <memory>
#include <string>

#include "MainWnd/JsBridgeHandlers.h"
#include "Services/ClientServices.h"
#include "main/Startup.h"

class CAccountSession;
class CCoreCalls;
class CNotifyUI;
class CCorePersonalInfoServices;
class CKernovaMeetingCore;
class CCoreServices;
class CProgramWindows;
class CFolvaneDocuments;
class CDocumentModule;
class CNimbrelPCClient;
class CSingleInstance;
class QTranslator;
namespace meeting_records {
class CRecordBook;
}

// Told to the user when a module of the program (the web engine, ...) cannot be loaded.
inline constexpr char kModuleLoadFailedText[] = "组件加载失败，请重新安装程序。";

class CStartupParts : public IStartupFactory {
public:
    // The state is the one the command line fills before the core is made; it outlives the parts.
    explicit CStartupParts(const stStartupState& state);
    ~CStartupParts() override;
    CStartupParts(const CStartupParts&) = delete;
    CStartupParts& operator=(const CStartupParts&) = delete;

    void InstallRouterHandler() override;
    void InstallCrashHandler(const std::string& productName) override;
    bool AcquireSingleInstance(bool superPc) override;
    void SetResourcePath() override;
    void RemoveDesktopShortcut() override {}
    void CreateNotifier() override;
    void CreateConfigMgr() override;
    bool CreateDataMgr() override;
    bool CreateClient() override;
    void InitClient(const stStartupState& state) override;
    void InitMeetingCore(const stMeetingSettings& settings) override;
    void RunMessageLoop() override;
    void TermToolkit() override;
    void UninitMeetingCore() override;
    void DeleteClient() override;
    void DeleteDataMgr() override;
    void ReleaseSingleInstance() override;

    // The main window opened for a signed-in account (its session is made), and the sign-out that
    // closed it (the session goes).
    void OnSignedIn(HWND mainWnd);
    void OnSignedOut();
    // The meeting records a new main window's records page fills; the meeting windows read them.
    std::shared_ptr<meeting_records::CRecordBook> MakeMeetingRecords();

    // The services the windows are handed, the window factory among them; null while there is no
    // core.
    const ClientServices* Services() const;
    CClientBridgeHost& BridgeHost() { return m_bridgeHost; }
    CNimbrelPCClient* Core() const { return m_client.get(); }
    CKernovaMeetingCore* MeetingCore() const { return m_meetingCore.get(); }

private:
    void ClearHooks();

    const stStartupState& m_state;
    std::shared_ptr<CNotifyUI> m_notify;                 // the windows' notifier, handed to the core
    std::unique_ptr<CDocumentModule> m_documentModule;   // loaded on first use; outlives the core
    std::unique_ptr<CKernovaMeetingCore> m_meetingCore;  // the client core holds it
    std::unique_ptr<CNimbrelPCClient> m_client;
    std::unique_ptr<CCoreServices> m_services;
    std::unique_ptr<CCorePersonalInfoServices> m_personalInfo;
    std::unique_ptr<CProgramWindows> m_windows;
    ClientServices m_bundle;  // the core's services with the window factory
    std::unique_ptr<CFolvaneDocuments> m_documents;
    std::unique_ptr<CCoreCalls> m_calls;         // the calls and the module's call records
    std::unique_ptr<CAccountSession> m_session;  // while an account is signed in
    CClientBridgeHost m_bridgeHost;
    std::unique_ptr<CGlobalMessageHander> m_router;
    std::unique_ptr<CSingleInstance> m_instance;
    std::unique_ptr<QTranslator> m_qtTexts;  // Qt's own texts (file dialogs) in Chinese
};
