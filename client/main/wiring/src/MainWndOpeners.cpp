#include "Wiring/MainWndOpeners.h"

#include "LogFile/LogLine.h"
#include "MainWnd/BrowserWnd.h"
#include "MainWndLogic/BrowserRules.h"
#include "folvane/Folvane.h"
#include "mirrana/ScreenProject.h"

CMainWndOpeners::CMainWndOpeners(std::function<std::string()> liveClassHome)
    : m_liveClassHome(std::move(liveClassHome)), m_openPage(OpenUrlInBrowserWnd) {}

void CMainWndOpeners::SetPageOpener(PageOpener opener) {
    m_openPage = opener ? std::move(opener) : PageOpener(OpenUrlInBrowserWnd);
}

void CMainWndOpeners::OpenDocuments(HWND owner) { CFolvane::GetInstance().ShowWindow(owner, false); }

void CMainWndOpeners::OpenMoments(HWND) { VT_LOG_WARN("no window for the moments row yet"); }

void CMainWndOpeners::StartMeeting(HWND) { VT_LOG_WARN("no window for the meeting row yet"); }

void CMainWndOpeners::OpenSchoolCreation(HWND) {
    // the service may set the page: only a web address is opened
    const std::string page = m_liveClassHome ? m_liveClassHome() : std::string();
    if (!IsOpenableWebAddress(page)) {
        VT_LOG_WARN("the live-class home page is no web address: " << page);
        return;
    }
    m_openPage(page);
}

void CMainWndOpeners::OpenProjection(HWND owner) { ScreenProject::GetInstance().ShowSearchWindow(owner); }

bool CMainWndOpeners::DocumentTasksRunning() { return CFolvane::GetInstance().IsRunning(); }

void CMainWndOpeners::CloseModuleWindows(HWND owner) {
    CFolvane& documents = CFolvane::GetInstance();
    if (documents.IsRunning())
        documents.TerminateTask();
    documents.ShowWindow(owner, true);
    ScreenProject::GetInstance().CloseWindow();
}
