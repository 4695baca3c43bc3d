// The windows of the modules that the main window's menus open. The documents row opens the
// document module's manager, the projection row the box search; the other rows have no window in
// the program yet: they log and do nothing. At exit the document module's work stops and its
// windows and the projection windows close. UI thread.
#pragma once

#include "MainWnd/MainWnd.h"

class CMainWndOpeners : public IMainWndOpeners {
public:
    void OpenDocuments(HWND owner) override;
    void OpenMoments(HWND owner) override;
    void StartMeeting(HWND owner) override;
    void OpenSchoolCreation(HWND owner) override;
    void OpenProjection(HWND owner) override;
    bool DocumentTasksRunning() override;
    void CloseModuleWindows(HWND owner) override;
};
