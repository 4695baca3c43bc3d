#include "Wiring/StartupParts.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

#include "Common/AuthToken.h"
#include "Common/ConfigMgr.h"
#include "Common/IClientCore.h"
#include "Common/NotifyUI.h"
#include "Data/DataMgr.h"
#include "LogFile/LogLine.h"
#include "Logic/CoreServices.h"
#include "Logic/DownloadManger.h"
#include "Logic/GroupMgr.h"
#include "Logic/HostFacades.h"
#include "Logic/NimbrelPCClient.h"
#include "Logic/TavloMgr.h"
#include "Logic/xmpp/GxClient.h"
#include "Logic/xmpp/LoadServer.h"
#include "MainWnd/LoginInfo.h"
#include "MainWndLogic/JsBridge.h"
#include "MeetingLogic/MeetingRecordsLogic.h"
#include "Wiring/AccountSession.h"
#include "Wiring/CoreCalls.h"
#include "Wiring/CorePersonalInfoServices.h"
#include "Wiring/DocumentModule.h"
#include "dui/UIlib.h"
#include "Wiring/FolvaneDocuments.h"
#include "Wiring/KernovaMeetingCore.h"
#include "Wiring/ProgramWindows.h"
#include "main/CrashHandler.h"
#include "main/SingleInstance.h"
#include "utilix_ui/MessageBox.h"
#include "win/Module.h"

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

}  // namespace

CStartupParts::CStartupParts(const stStartupState& state)
    : m_state(state), m_documentModule(std::make_unique<CDocumentModule>()) {}

CStartupParts::~CStartupParts() {
    if (m_client)
        DeleteClient();
}

void CStartupParts::InstallRouterHandler() {
    m_router = std::make_unique<CGlobalMessageHander>(&m_bridgeHost);
    CClientHandler::AddGlobalMessageHandler(m_router.get());
}

void CStartupParts::InstallCrashHandler(const std::string& productName) { InitCrashReport(productName); }

bool CStartupParts::AcquireSingleInstance(bool superPc) {
    m_instance = std::make_unique<CSingleInstance>(kSingleInstanceMutex, BringRunningWindowToFront);
    bool first = m_instance->Acquire();
    // with "-superpc" any number of instances run
    return first || superPc;
}

void CStartupParts::SetResourcePath() {
    DuiLib::CPaintManagerUI::SetResourcePath(DuiLib::CPaintManagerUI::GetInstancePath());
    // every window of the program shows the skin's logo
    QGuiApplication::setWindowIcon(
        QIcon(QString::fromStdString(DuiLib::CPaintManagerUI::GetResourcePath() + "skin/MainWnd/tray.png")));
    // the windows Qt makes itself (the file dialogs) speak the client's language
    if (!m_qtTexts) {
        m_qtTexts = std::make_unique<QTranslator>();
        const QString folder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
        if (m_qtTexts->load("qt_zh_CN", folder)) {
            QCoreApplication::installTranslator(m_qtTexts.get());
        } else {
            VT_LOG_WARN("no Chinese texts of Qt in " << folder.toStdString());
            m_qtTexts.reset();
        }
    }
}

void CStartupParts::CreateNotifier() { m_notify = std::make_shared<CNotifyUI>(); }

void CStartupParts::CreateConfigMgr() { SetConfigMgr(CConfigMgr::GetInstance()); }

bool CStartupParts::CreateDataMgr() { return CDataMgr::GetInstance() != nullptr; }

bool CStartupParts::CreateClient() {
    stClientDeps deps;
    m_meetingCore = std::make_unique<CKernovaMeetingCore>();
    deps.meeting = m_meetingCore.get();
    deps.notify = m_notify;
    deps.store = CDataMgr::GetInstance();
    deps.jabberPort = m_state.xmppPort;
    deps.tavloService = m_state.webBase;
    deps.tavloHomepage = m_state.eduHome;
    deps.initDocumentModule = [module = m_documentModule.get()](INmClient* host) { module->Bind(host); };
    // the document window's forward commands choose their targets in the contact selector
    deps.selectForwardTargets = [this](HWND owner, std::shared_ptr<ForwardTargets> targets) {
        int result = 0;
        if (m_windows)
            m_windows->ShowSelectUserToForward(owner, std::move(targets), [&result](int r) { result = r; });
        return result;
    };
    // the hosts whose pages the bridge answers and which get the login script
    deps.webAuthHosts = [](const std::string& commaText) {
        CClientHandler::SetAuthorizedHosts(ParseAuthHosts(commaText));
    };
    m_client = std::make_unique<CNimbrelPCClient>(std::move(deps));
    m_services = std::make_unique<CCoreServices>(*m_client, m_state.webBase);
    m_documents = std::make_unique<CFolvaneDocuments>(*m_documentModule);
    m_services->SetDocuments(m_documents.get());
    const ClientServices& services = m_services->Bundle();
    // made here, after the command line: "-ms" names the service the sign-in token comes from
    m_bridgeHost.SetAccount(services.account);
    m_bridgeHost.SetOrg(services.org);
    SetLoginInfoSource(MakeCoreLoginInfo(services.account, [client = m_client.get(), web = m_state.webBase] {
        return GetAuthToken(client, web);
    }));
    // A module that cannot be loaded leaves its window empty or unopened; the user hears why once the
    // event loop is back, never inside the window being made.
    SetModuleFailureHandler([](const std::string&) {
        QMetaObject::invokeMethod(
            qApp, [] { NimbrelMessageBox(kModuleLoadFailedText, nullptr, "提示"); }, Qt::QueuedConnection);
    });
    m_personalInfo = std::make_unique<CCorePersonalInfoServices>(*m_client, *services.org);
    stCommonWindowsParts parts;
    parts.services = &m_bundle;
    parts.downloadPicture = [client = m_client.get()](const std::string& url, const std::string& folder,
                                                      HWND owner) {
        stDownloadData record;
        record.url = url;
        record.target = folder;
        record.hwnd = owner;
        client->Managers().GetDownloadManager()->AddDownload(record, "ImagerViewer");
    };
    parts.sendFeedback = [client = m_client.get()](const std::string& text) {
        if (std::shared_ptr<CGroupMgr> groups = client->Managers().GetGroupMgr())
            groups->AddFeedback(text);
    };
    m_windows = std::make_unique<CProgramWindows>(
        std::move(parts),
        [client = m_client.get()] {
            std::shared_ptr<CTavloMgr> liveClasses = client->Managers().GetTavloMgr();
            return liveClasses ? liveClasses->LoadHomepage() : std::string();
        },
        m_personalInfo.get());
    m_windows->SetWebBase(m_state.webBase);
    m_windows->SetDocumentModule(m_documentModule.get());
    m_calls = std::make_unique<CCoreCalls>(*m_client);
    m_services->SetCalls(m_calls.get());
    m_bundle = services;
    m_bundle.windows = m_windows.get();
    m_services->SetWindows(m_windows.get());
    m_bridgeHost.SetWindows(m_windows.get());
    return true;
}

void CStartupParts::InitClient(const stStartupState& state) {
    CLoadServer::ClearLoadServers();
    for (const stLoadServer& server : state.loadServers)
        CLoadServer::AddLoadServer(server.host, static_cast<uint16_t>(server.port));
    if (!state.boxNet.address.empty() && m_windows)
        m_windows->Projection().SetBoxNetwork(state.boxNet.address, state.boxNet.searchPort,
                                              state.boxNet.transferPort);
    m_client->Init();
}

void CStartupParts::InitMeetingCore(const stMeetingSettings& settings) {
    if (m_meetingCore && m_client)
        m_meetingCore->Initialize(m_client->GetJabberClient(), settings);
}

void CStartupParts::UninitMeetingCore() {
    if (m_meetingCore)
        m_meetingCore->Uninitialize();
}

void CStartupParts::RunMessageLoop() { DuiLib::CPaintManagerUI::MessageLoop(); }

void CStartupParts::TermToolkit() { DuiLib::CPaintManagerUI::Term(); }

void CStartupParts::OnSignedIn(HWND mainWnd) {
    // the meeting core comes up with the signed-in account at the latest
    if (m_meetingCore)
        m_meetingCore->Load();
    m_session.reset();
    if (m_client && m_windows)
        m_session =
            std::make_unique<CAccountSession>(*m_client, *m_windows, m_calls.get(), mainWnd, m_state.webBase);
}

std::shared_ptr<meeting_records::CRecordBook> CStartupParts::MakeMeetingRecords() {
    auto records = std::make_shared<meeting_records::CRecordBook>();
    if (m_windows)
        m_windows->SetMeetingRecords(records);
    return records;
}

void CStartupParts::OnSignedOut() {
    m_session.reset();
    // The document manager shows the account that signed out: it closes, its work goes on.
    if (IDocumentModule* documents = m_documentModule->Loaded())
        documents->ShowWindow(nullptr, true);
}

void CStartupParts::ClearHooks() {
    SetModuleFailureHandler(nullptr);
    m_bridgeHost.SetWindows(nullptr);
    SetLoginInfoSource(nullptr);
    m_bridgeHost.SetOrg(nullptr);
    m_bridgeHost.SetAccount(nullptr);
}

void CStartupParts::DeleteClient() {
    // The document module's workers call through the client: they end first.
    if (IDocumentModule* documents = m_documentModule->Loaded())
        documents->TerminateTask();
    m_documentModule->Unbind();
    m_session.reset();
    if (m_windows)
        m_windows->Projection().CloseWindow();
    ClearHooks();
    // a core still running is stopped before the listeners and the connection go
    UninitMeetingCore();
    m_personalInfo.reset();
    m_bundle = ClientServices();
    m_windows.reset();
    m_calls.reset();
    m_services.reset();
    m_documents.reset();
    m_client.reset();
    m_meetingCore.reset();
}

void CStartupParts::DeleteDataMgr() { delete CDataMgr::GetInstance(); }

void CStartupParts::ReleaseSingleInstance() {
    if (m_instance)
        m_instance->Release();
}

const ClientServices* CStartupParts::Services() const { return m_services ? &m_bundle : nullptr; }
