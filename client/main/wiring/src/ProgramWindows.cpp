#include "Wiring/ProgramWindows.h"

#include "AutoUpdate/UpgradeWnd.h"
#include "LogFile/LogLine.h"
#include "MainWndLogic/BrowserRules.h"
#include "folvane/Folvane.h"
#include "mirrana/ScreenProject.h"

CProgramWindows::CProgramWindows(stCommonWindowsParts parts, std::function<std::string()> liveClassHome)
    : CCommonWindows(std::move(parts)), m_liveClassHome(std::move(liveClassHome)) {
    SetPageOpener(nullptr);
}

void CProgramWindows::SetPageOpener(PageOpener opener) {
    m_openPage = opener ? std::move(opener) : PageOpener([this](const std::string& url) {
        if (const ClientServices* services = Services())
            m_browser.Open(url, *services);
    });
}

void CProgramWindows::OpenDocuments(HWND owner) { CFolvane::GetInstance().ShowWindow(owner, false); }

void CProgramWindows::OpenMoments(HWND) { VT_LOG_WARN("no window for the moments row yet"); }

void CProgramWindows::StartMeeting(HWND) { VT_LOG_WARN("no window for the meeting row yet"); }

void CProgramWindows::OpenSchoolCreation(HWND) {
    // the service may set the page: only a web address is opened
    const std::string page = m_liveClassHome ? m_liveClassHome() : std::string();
    if (!IsOpenableWebAddress(page)) {
        VT_LOG_WARN("the live-class home page is no web address: " << page);
        return;
    }
    m_openPage(page);
}

void CProgramWindows::OpenProjection(HWND owner) { ScreenProject::GetInstance().ShowSearchWindow(owner); }

void CProgramWindows::OpenPage(const std::string& url) { m_openPage(url); }

void CProgramWindows::ShowUpgrade(const stUpgradeInfo& offer, HWND parent) {
    CUpgradeWnd::Show(std::make_shared<stUpgradeInfo>(offer), parent);
}

bool CProgramWindows::DocumentTasksRunning() { return CFolvane::GetInstance().IsRunning(); }

void CProgramWindows::CloseModuleWindows(HWND owner) {
    CFolvane& documents = CFolvane::GetInstance();
    if (documents.IsRunning())
        documents.TerminateTask();
    documents.ShowWindow(owner, true);
    ScreenProject::GetInstance().CloseWindow();
}
