// Popups: placement inside the work area, closing or hiding on deactivation and key forwarding.
#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "dui/TestDriver.h"

using namespace DuiLib;

namespace {

const char* kOwnerSkin = R"(<Window size="200,200"><VerticalLayout/></Window>)";

TEST(PopupFit, StaysInsideTheWorkArea) {
    const RECT work{0, 0, 1000, 700};
    struct Case {
        RECT in;
        RECT out;
    };
    const Case cases[] = {
        {{10, 10, 110, 60}, {10, 10, 110, 60}},      // inside: unchanged
        {{950, 10, 1050, 60}, {900, 10, 1000, 60}},  // off the right edge
        {{-20, 680, 80, 730}, {0, 650, 100, 700}},   // off the left and bottom
        {{5, 5, 1205, 55}, {0, 5, 1000, 55}},        // wider than the work area
    };
    for (const auto& c : cases) {
        RECT r = CPopupWnd::FitInto(c.in, work);
        EXPECT_EQ(r.left, c.out.left);
        EXPECT_EQ(r.top, c.out.top);
        EXPECT_EQ(r.right, c.out.right);
        EXPECT_EQ(r.bottom, c.out.bottom);
    }
}

class PopupTest : public duitest::PopupFixture {
protected:
    void SetUp() override {
        ASSERT_NE(MakeOwner(kOwnerSkin, "PopupOwner"), nullptr);
        ASSERT_NE(MakePopup(true), nullptr);
    }
};

TEST_F(PopupTest, ShownAtAPointNearTheEdgeIsMovedInside) {
    int cx = GetSystemMetrics(SM_CXSCREEN);
    popup->ShowAt(POINT{cx - 10, 20});
    RECT rc{};
    ASSERT_TRUE(::GetWindowRect(*popup, &rc));
    EXPECT_LE(rc.right, cx);
    EXPECT_EQ(rc.right - rc.left, 120);
    EXPECT_EQ(rc.top, 20);
    EXPECT_TRUE(::IsWindowVisible(*popup));
    EXPECT_EQ(popup->GetOwner(), owner->GetHWND());
}

TEST_F(PopupTest, DeactivationHidesOrCloses) {
    popup->ShowAt(POINT{50, 50});
    popup->SetDeactivateAction(CPopupWnd::OnDeactivate::Hide);
    popup->SendMessage(WM_ACTIVATE, 0, 0);
    EXPECT_FALSE(::IsWindowVisible(*popup));
    EXPECT_TRUE(::IsWindow(*popup));
    popup->ShowAt(POINT{50, 50});
    popup->SetDeactivateAction(CPopupWnd::OnDeactivate::Close);
    HWND h = *popup;
    popup->SendMessage(WM_ACTIVATE, 0, 0);
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return !::IsWindow(h); }));
}

TEST_F(PopupTest, KeysGoToTheTargetWindow) {
    std::vector<std::pair<UINT, WPARAM>> got;
    owner->custom = [&](UINT m, WPARAM w, LPARAM, BOOL& handled) -> LRESULT {
        if (m == WM_KEYDOWN || m == WM_CHAR)
            got.emplace_back(m, w);
        handled = FALSE;
        return 0;
    };
    popup->SetKeyTarget(*owner);
    popup->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    popup->SendMessage(WM_CHAR, 'x', 0);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], std::make_pair(UINT(WM_KEYDOWN), WPARAM(VK_DOWN)));
    EXPECT_EQ(got[1], std::make_pair(UINT(WM_CHAR), WPARAM('x')));
}

}  // namespace
