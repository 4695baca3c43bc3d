#include "mirrana/ScreenProject.h"

#include "ProjectWnd/SearchWindows.h"
#include "ProjectWnd/ShareWindows.h"
#include "ProjectionServiceImpl.h"
#include "carvolink/Carvolink.h"
#include "win/WinUser.h"

namespace {

bool g_wrapperInitialised = false;

}  // namespace

ScreenProject& ScreenProject::GetInstance() {
    static ScreenProject instance;
    return instance;
}

ScreenProject::~ScreenProject() { Uninitialize(); }

void ScreenProject::Initialize() {
    if (g_wrapperInitialised)
        return;
    CARVOLINK::GetCarvolinkInstance()->Init();
    g_wrapperInitialised = true;
}

void ScreenProject::Uninitialize() {
    if (!g_wrapperInitialised)
        return;
    CARVOLINK::GetCarvolinkInstance()->Uninit();
    g_wrapperInitialised = false;
}

void ScreenProject::ShowSearchWindow(HWND) {
    Initialize();
    if (ShareOptionWindow())
        ShowShareOptionWindow(&ReflectProjectionService());
    else
        ShowSearchBoxWindow(&ReflectProjectionService());
}

void ScreenProject::CloseWindow() {
    CloseShareOptionWindow();
    CloseSearchBoxWindow();
}

int ScreenProject::NotifyMainWnd(UINT msg, WPARAM wParam, LPARAM lParam) {
    return PostMessage(m_mainWnd, msg, wParam, lParam);
}
