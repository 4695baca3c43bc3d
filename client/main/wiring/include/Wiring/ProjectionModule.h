// The projection module for the program: libmirrana.so is loaded when a projection window is first
// asked for, and then handed the main window and the box network the program was given before.
// Closing its windows loads nothing. UI thread.
#pragma once

#include <string>

#include "mirrana/Projection.h"
#include "win/Module.h"

class CProjectionModule {
public:
    CProjectionModule();

    void SetMainWnd(HWND mainWnd);
    void SetBoxNetwork(const std::string& address, int searchPort, int transferPort);
    // False when the module cannot be loaded (the user is told by the program's failure handler).
    bool ShowSearchWindow(HWND parent);
    void CloseWindow();
    bool Loaded() const { return m_module.Loaded() != nullptr; }

private:
    CModuleFacade<IScreenProjection> m_module;
    HWND m_mainWnd = nullptr;
    std::string m_boxAddress;  // empty: the SDK's own network
    int m_searchPort = 0, m_transferPort = 0;
};
