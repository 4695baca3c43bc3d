// ScreenProject: the client's way into the projection module. The client hands it its main window
// and shows and closes the projection windows through it (it keeps them, one of each kind); the box
// SDK wrapper is initialised once, before the first projection window exists. Window thread only.
#pragma once

#include <memory>

#include "mirrana/Projection.h"
#include "mirrana_export.h"
#include "win/WinDef.h"

class CProjectWindows;

class MIRRANA_API ScreenProject : public IScreenProjection {
public:
    static ScreenProject& GetInstance();

    // Initialises the wrapper unless it already is.
    void Initialize();
    // Uninitialises the wrapper when it is initialised.
    void Uninitialize();
    // Initialises the wrapper, then brings up the projection window of the current step.
    void ShowSearchWindow(HWND parent) override;
    // Closes the projection windows that exist.
    void CloseWindow() override;
    void SetMainWnd(HWND mainWnd) override { m_mainWnd = mainWnd; }
    void SetBoxNetwork(const std::string& address, int searchPort, int transferPort) override;
    // Posts msg to the main window; the posting result.
    int NotifyMainWnd(UINT msg, WPARAM wParam, LPARAM lParam);

protected:
    ScreenProject();
    ~ScreenProject();

private:
    HWND m_mainWnd = nullptr;
    std::unique_ptr<CProjectWindows> m_windows;  // made with the first window
};

// The module's entry point (kProjectionEntry): the facade.
extern "C" MIRRANA_API IScreenProjection* MirranaProjection();
