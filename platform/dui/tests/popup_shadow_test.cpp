// Drop shadows of popups: a click-through window that never takes activation, kept under the popup
// and grown by its margin, following the popup's place, size and visibility and ending with it.
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "dui/ShadowWnd.h"
#include "dui/TestDriver.h"
#include "dui/WindowApi.h"

using namespace DuiLib;
using duitest::kPopupSkin;
using duitest::RectOf;

namespace {

const char* kOwnerSkin = R"(<Window size="400,300"><VerticalLayout bkcolor="#FF336699"/></Window>)";

void ExpectGrown(HWND shadow, HWND target, int margin) {
    RECT s = RectOf(shadow), t = RectOf(target);
    EXPECT_EQ(s.left, t.left - margin);
    EXPECT_EQ(s.top, t.top - margin);
    EXPECT_EQ(s.right, t.right + margin);
    EXPECT_EQ(s.bottom, t.bottom + margin);
}

class PopupShadowTest : public duitest::PopupFixture {
protected:
    void SetUp() override {
        ASSERT_NE(MakeOwner(kOwnerSkin, "ShadowOwner", 50, 50, 400, 300), nullptr);
        owner->ShowWindow(true, false);
        NewPopup()->SetShadow(4, 0x80000000);
        ASSERT_NE(popup->CreatePopup(*owner, true), nullptr);
        popup->SetDeactivateAction(CPopupWnd::OnDeactivate::Stay);
    }
};

TEST_F(PopupShadowTest, NeverTakesInputOrActivation) {
    CShadowWnd* shadow = popup->GetShadow();
    ASSERT_NE(shadow, nullptr);
    QWidget* w = shadow->GetWidget();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowTransparentForInput);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(w->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(w->testAttribute(Qt::WA_TranslucentBackground));
    // Not transient for the popup (that would keep it above the popup), yet it ends with it.
    EXPECT_NE(w->parentWidget(), popup->GetWidget());
    EXPECT_EQ(shadow->GetOwner(), popup->GetHWND());
    EXPECT_EQ(shadow->GetTarget(), popup->GetHWND());
}

TEST_F(PopupShadowTest, FollowsPlaceSizeAndVisibility) {
    HWND shadow = popup->GetShadow()->GetHWND();
    EXPECT_FALSE(::IsWindowVisible(shadow));
    popup->ShowAt(POINT{200, 150});
    EXPECT_TRUE(::IsWindowVisible(shadow));
    ExpectGrown(shadow, *popup, 4);

    ::SetWindowPos(*popup, nullptr, 260, 170, 150, 90, SWP_NOZORDER | SWP_NOACTIVATE);
    ExpectGrown(shadow, *popup, 4);
    // Moving with the owner moves the shadow as well.
    ::SetWindowPos(*owner, nullptr, 70, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(RectOf(*popup).left, 280);
    ExpectGrown(shadow, *popup, 4);

    popup->ShowWindow(false);
    EXPECT_FALSE(::IsWindowVisible(shadow));
    owner->ShowWindow(false);
    popup->ShowAt(POINT{200, 150});
    EXPECT_TRUE(::IsWindowVisible(shadow));

    HWND h = *popup;
    popup->DestroyWindow();
    EXPECT_FALSE(::IsWindow(h));
    EXPECT_FALSE(::IsWindow(shadow));
}

TEST_F(PopupShadowTest, ChangingOrRemovingTheShadow) {
    popup->ShowAt(POINT{200, 150});
    HWND first = popup->GetShadow()->GetHWND();
    popup->SetShadow(8, 0x60000000);
    EXPECT_FALSE(::IsWindow(first));
    ASSERT_NE(popup->GetShadow(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(popup->GetShadow()->GetHWND()));
    ExpectGrown(popup->GetShadow()->GetHWND(), *popup, 8);
    popup->SetShadow(0);
    EXPECT_EQ(popup->GetShadow(), nullptr);
}

TEST_F(PopupShadowTest, AShadowWithASkinOfItsOwnOnAnyWindow) {
    CShadowWnd shadow(5, 0, R"(<Window><Control bkcolor="#FF102030"/></Window>)");
    EXPECT_FALSE(shadow.Attach(nullptr));
    ASSERT_TRUE(shadow.Attach(*owner));
    EXPECT_FALSE(shadow.Attach(*owner));
    EXPECT_TRUE(::IsWindowVisible(shadow));
    ExpectGrown(shadow, *owner, 5);
    QImage img = shadow.GetWidget()->grab().toImage();
    EXPECT_EQ(img.pixel(2, 2) & 0xFFFFFF, 0x102030u);
    owner->ShowWindow(false);
    EXPECT_FALSE(::IsWindowVisible(shadow));
}

// Deletes itself when its window ends, as menus do.
class SelfDeletingPopup : public CPopupWnd {
public:
    explicit SelfDeletingPopup(bool* gone) : CPopupWnd("DuiTestMenu", kPopupSkin), gone_(gone) {}
    void OnFinalMessage(HWND h) override {
        CPopupWnd::OnFinalMessage(h);
        *gone_ = true;
        delete this;
    }

private:
    bool* gone_;
};

TEST_F(PopupShadowTest, OwnerEndsASelfDeletingPopupAndItsShadow) {
    bool gone = false;
    auto* menu = new SelfDeletingPopup(&gone);
    menu->SetShadow(3);
    ASSERT_NE(menu->CreatePopup(*owner, true), nullptr);
    menu->ShowAt(POINT{300, 200});
    HWND h = *menu;
    HWND shadow = menu->GetShadow()->GetHWND();
    // The menu deletes its shadow object while the owner is still ending its owned windows.
    owner->DestroyWindow();
    EXPECT_TRUE(gone);
    EXPECT_FALSE(::IsWindow(h));
    EXPECT_FALSE(::IsWindow(shadow));
}

TEST_F(PopupShadowTest, FadesOutwardsAndStaysUnderThePopup) {
    popup->ShowAt(POINT{200, 150});
    QWidget* sw = popup->GetShadow()->GetWidget();
    QImage img = sw->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(img.width(), 128);
    int outer = qAlpha(img.pixel(0, 40)), mid = qAlpha(img.pixel(2, 40)), inner = qAlpha(img.pixel(4, 40));
    EXPECT_GT(outer, 0);
    EXPECT_LT(outer, mid);
    EXPECT_LT(mid, inner);
    EXPECT_EQ(inner, 0x80);

    // On the screen the popup covers the shadow's middle.
    QWindow* pw = popup->GetWidget()->windowHandle();
    QWindow* swh = sw->windowHandle();
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return pw && pw->isExposed() && swh && swh->isExposed(); }));
    // The server composes the two windows a little later on a loaded machine: wait for it.
    RECT rc = RectOf(*popup);
    QRgb middle = 0;
    CTestDriver::WaitFor([&] {
        QImage screen = QGuiApplication::primaryScreen()->grabWindow(0, rc.left, rc.top, 120, 80).toImage();
        if (screen.isNull())
            return false;
        middle = screen.pixel(60, 40) & 0xFFFFFF;
        return middle == 0xFFFFFFu;
    });
    EXPECT_EQ(middle, 0xFFFFFFu);
}

}  // namespace
