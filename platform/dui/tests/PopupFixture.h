// A popup over an owner window, for the popup tests: both end with the test.
#pragma once

#include <gtest/gtest.h>

#include "DuiTestUtil.h"
#include "dui/PopupWnd.h"
#include "dui/WindowApi.h"

namespace duitest {

inline const char* const kPopupSkin =
    R"(<Window size="120,80"><VerticalLayout bkcolor="#FFFFFFFF"/></Window>)";

inline RECT RectOf(HWND h) {
    RECT rc{};
    ::GetWindowRect(h, &rc);
    return rc;
}

class PopupFixture : public ::testing::Test {
protected:
    void TearDown() override {
        if (popup && ::IsWindow(*popup))
            popup->DestroyWindow();
        delete popup;
        popup = nullptr;
        if (owner && ::IsWindow(*owner))
            owner->DestroyWindow();
        delete owner;
        owner = nullptr;
    }

    // The owner window from skin, not shown yet (CW_USEDEFAULT: centred, sized by the skin).
    HWND MakeOwner(const char* skin, const char* className, int x = CW_USEDEFAULT, int y = CW_USEDEFAULT,
                   int cx = CW_USEDEFAULT, int cy = CW_USEDEFAULT) {
        owner = new TestWnd(skin, className);
        return owner->Create(nullptr, "owner", UI_WNDSTYLE_DIALOG, 0, x, y, cx, cy);
    }
    // The popup object (kPopupSkin), without its window: set what goes before CreatePopup.
    DuiLib::CPopupWnd* NewPopup() {
        popup = new DuiLib::CPopupWnd("DuiTestPopup", kPopupSkin);
        return popup;
    }
    // The popup and its window, owned by owner.
    HWND MakePopup(bool noActivate) { return NewPopup()->CreatePopup(*owner, noActivate); }

    TestWnd* owner = nullptr;
    DuiLib::CPopupWnd* popup = nullptr;
};

}  // namespace duitest
