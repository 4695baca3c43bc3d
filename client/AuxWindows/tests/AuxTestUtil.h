// Common set-up of the window tests of this folder: the skins from the source tree, a recording
// owner window, and screenshots into client/doc when VT_SCREENSHOT_DIR is set.
#pragma once

#include <string>
#include <vector>

#include "dui/TestDriver.h"
#include "dui/UIlib.h"

namespace auxtest {

// The client's folder, so that "skin\X.xml" names the source skins.
inline void UseSourceSkins() {
    DuiLib::CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/../");
}

// A plain window that records the messages posted to it.
class OwnerWnd : public DuiLib::WindowImplBase {
public:
    OwnerWnd() : WindowImplBase("AuxTestOwner", R"(<Window size="300,200"><VerticalLayout bkcolor="#FFF0F0F0"/></Window>)", true) {}
    struct Got {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Got> got;
    std::function<void(UINT, WPARAM, LPARAM)> take;  // takes payloads while the message is handled
    LRESULT HandleCustomMessage(UINT m, WPARAM w, LPARAM l, BOOL& handled) override {
        if (m >= 0x9000 || m == WM_CLOSE || m == WM_HOTKEY) {
            got.push_back({m, w, l});
            if (take)
                take(m, w, l);
            handled = TRUE;
            return 0;
        }
        handled = FALSE;
        return 0;
    }
    HWND Make() {
        Create(nullptr, "owner", WS_VISIBLE, 0, 100, 100, 300, 200);
        return GetHWND();
    }
};

// Saves a grab of the window under VT_SCREENSHOT_DIR (the doc pictures), when that is set.
inline void Screenshot(HWND hwnd, const std::string& name) {
    const char* dir = getenv("VT_SCREENSHOT_DIR");
    if (!dir || !*dir)
        return;
    DuiLib::CTestDriver driver(hwnd);
    DuiLib::CTestDriver::Pump(std::chrono::milliseconds(50));
    driver.SaveGrab(std::string(dir) + "/" + name + ".png");
}

}  // namespace auxtest
