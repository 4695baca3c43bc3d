#include "Wiring/MainWndOpeners.h"

#include "LogFile/LogLine.h"
#include "folvane/Folvane.h"
#include "mirrana/ScreenProject.h"

void CMainWndOpeners::OpenDocuments(HWND owner) { CFolvane::GetInstance().ShowWindow(owner, false); }

void CMainWndOpeners::OpenMoments(HWND) { VT_LOG_WARN("no window for the moments row yet"); }

void CMainWndOpeners::StartMeeting(HWND) { VT_LOG_WARN("no window for the meeting row yet"); }

void CMainWndOpeners::OpenSchoolCreation(HWND) { VT_LOG_WARN("no window for the school row yet"); }

void CMainWndOpeners::OpenProjection(HWND owner) { ScreenProject::GetInstance().ShowSearchWindow(owner); }

bool CMainWndOpeners::DocumentTasksRunning() { return CFolvane::GetInstance().IsRunning(); }

void CMainWndOpeners::CloseModuleWindows(HWND owner) {
    CFolvane& documents = CFolvane::GetInstance();
    if (documents.IsRunning())
        documents.TerminateTask();
    documents.ShowWindow(owner, true);
    ScreenProject::GetInstance().CloseWindow();
}
