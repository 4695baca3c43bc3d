// The projection module as the program reaches it: libmirrana.so, loaded when a projection window
// is first asked for, hands out its facade through its one entry point. Window thread only.
#pragma once

#include <string>

#include "win/WinDef.h"

class IScreenProjection {
public:
    // The window the module's messages go to (null: none).
    virtual void SetMainWnd(HWND mainWnd) = 0;
    // The broadcast address and ports of the box search and transfer (the program's "-box").
    virtual void SetBoxNetwork(const std::string& address, int searchPort, int transferPort) = 0;
    // Brings up the projection window of the current step.
    virtual void ShowSearchWindow(HWND parent) = 0;
    // Closes the projection windows that exist.
    virtual void CloseWindow() = 0;

protected:
    ~IScreenProjection() = default;
};

// The module's file and its entry point, `IScreenProjection* MirranaProjection()`.
inline constexpr const char* kProjectionModule = "libmirrana.so";
inline constexpr const char* kProjectionEntry = "MirranaProjection";
