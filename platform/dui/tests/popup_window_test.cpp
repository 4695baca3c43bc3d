// Popups and their owner: window flags, placement on the work area, following, hiding and ending
// with the owner, and closing or hiding on a press elsewhere or on the owner's deactivation.
#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "dui/TestDriver.h"
#include "dui/WindowApi.h"

using namespace DuiLib;
using duitest::kPopupSkin;
using duitest::RectOf;

namespace {

const char* kOwnerSkin = R"(<Window size="300,200"><VerticalLayout bkcolor="#FFEEEEEE"/></Window>)";

void Press(QWidget* w, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

class PopupOwnerTest : public duitest::PopupFixture {
protected:
    void SetUp() override {
        ASSERT_NE(MakeOwner(kOwnerSkin, "PopupOwner", 100, 100, 300, 200), nullptr);
        owner->ShowWindow(true, false);
    }
};

TEST_F(PopupOwnerTest, ToolPopupFlags) {
    struct Case {
        bool noActivate;
    };
    for (Case c : {Case{false}, Case{true}}) {
        ASSERT_NE(MakePopup(c.noActivate), nullptr);
        QWidget* w = popup->GetWidget();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowType(), Qt::Tool);
        EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(bool(w->windowFlags() & Qt::WindowDoesNotAcceptFocus), c.noActivate);
        EXPECT_EQ(w->testAttribute(Qt::WA_ShowWithoutActivating), c.noActivate);
        // Owned: transient for the owner's window, so it stays above it.
        EXPECT_EQ(w->parentWidget(), owner->GetWidget());
        EXPECT_EQ(popup->GetOwner(), owner->GetHWND());
        popup->DestroyWindow();
        delete popup;
        popup = nullptr;
    }
}

TEST_F(PopupOwnerTest, PlacedInsideTheWorkAreaOfItsScreen) {
    ASSERT_NE(MakePopup(true), nullptr);
    QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    RECT work = CPopupWnd::WorkAreaAt(POINT{avail.left() + 5, avail.top() + 5});
    EXPECT_EQ(work.left, avail.left());
    EXPECT_EQ(work.right, avail.left() + avail.width());
    EXPECT_EQ(work.bottom, avail.top() + avail.height());
    // A point off every screen takes the primary screen's work area.
    RECT off = CPopupWnd::WorkAreaAt(POINT{-5000, -5000});
    EXPECT_EQ(off.right, work.right);

    popup->ShowAt(POINT{work.right - 30, work.bottom - 10});
    RECT rc = RectOf(*popup);
    EXPECT_EQ(rc.right, work.right);
    EXPECT_EQ(rc.bottom, work.bottom);
    EXPECT_EQ(rc.right - rc.left, 120);
    EXPECT_EQ(rc.bottom - rc.top, 80);
}

TEST_F(PopupOwnerTest, FollowsTheOwnerWhenItMoves) {
    ASSERT_NE(MakePopup(true), nullptr);
    popup->ShowAt(POINT{150, 160});
    ::SetWindowPos(*owner, nullptr, 140, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT rc = RectOf(*popup);
    EXPECT_EQ(rc.left, 190);
    EXPECT_EQ(rc.top, 150);

    popup->SetFollowOwner(false);
    ::SetWindowPos(*owner, nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(RectOf(*popup).left, 190);
}

TEST_F(PopupOwnerTest, HidesWhileTheOwnerIsHiddenOrMinimised) {
    ASSERT_NE(MakePopup(true), nullptr);
    popup->ShowAt(POINT{150, 160});
    owner->ShowWindow(false);
    EXPECT_FALSE(::IsWindowVisible(*popup));
    owner->ShowWindow(true, false);
    EXPECT_TRUE(::IsWindowVisible(*popup));

    owner->GetWidget()->showMinimized();
    EXPECT_FALSE(::IsWindowVisible(*popup));
    owner->GetWidget()->showNormal();
    EXPECT_TRUE(::IsWindowVisible(*popup));

    // A popup hidden by itself stays hidden when the owner comes back.
    owner->ShowWindow(false);
    owner->ShowWindow(true, false);
    popup->ShowWindow(false);
    owner->ShowWindow(false);
    owner->ShowWindow(true, false);
    EXPECT_FALSE(::IsWindowVisible(*popup));
}

TEST_F(PopupOwnerTest, EndsWithTheOwner) {
    ASSERT_NE(MakePopup(false), nullptr);
    popup->ShowAt(POINT{150, 160});
    HWND h = *popup;
    owner->DestroyWindow();
    EXPECT_FALSE(::IsWindow(h));
}

TEST_F(PopupOwnerTest, PressOutsideClosesOrHides) {
    struct Case {
        CPopupWnd::OnDeactivate action;
        bool noActivate;
        bool visibleAfter;
        bool windowAfter;
    };
    // Non-activating popups only: without a window manager the activation of the others is
    // not under the test's control.
    const Case cases[] = {
        {CPopupWnd::OnDeactivate::Close, true, false, false},
        {CPopupWnd::OnDeactivate::Hide, true, false, true},
        {CPopupWnd::OnDeactivate::Stay, true, true, true},
    };
    for (const Case& c : cases) {
        ASSERT_NE(MakePopup(c.noActivate), nullptr);
        popup->SetDeactivateAction(c.action);
        popup->ShowAt(POINT{150, 160});
        HWND h = *popup;
        // A press inside the popup changes nothing.
        Press(popup->GetWidget(), QPoint(10, 10));
        CTestDriver::Pump(std::chrono::milliseconds(20));
        EXPECT_TRUE(::IsWindowVisible(h));

        Press(owner->GetWidget(), QPoint(20, 20));
        CTestDriver::Pump(std::chrono::milliseconds(20));
        EXPECT_EQ(bool(::IsWindow(h)), c.windowAfter) << int(c.action);
        EXPECT_EQ(bool(::IsWindowVisible(h)), c.visibleAfter) << int(c.action);
        if (::IsWindow(h))
            popup->DestroyWindow();
        delete popup;
        popup = nullptr;
    }
}

TEST_F(PopupOwnerTest, PressInAWindowOwnedByThePopupKeepsIt) {
    ASSERT_NE(MakePopup(true), nullptr);
    popup->ShowAt(POINT{150, 160});
    CPopupWnd sub("DuiTestSubPopup", kPopupSkin);
    ASSERT_NE(sub.CreatePopup(*popup, true), nullptr);
    sub.SetDeactivateAction(CPopupWnd::OnDeactivate::Stay);
    sub.ShowAt(POINT{300, 160});
    Press(sub.GetWidget(), QPoint(10, 10));
    CTestDriver::Pump(std::chrono::milliseconds(20));
    EXPECT_TRUE(::IsWindowVisible(*popup));
    EXPECT_TRUE(::IsWindowVisible(sub));
    sub.DestroyWindow();
}

TEST_F(PopupOwnerTest, OwnerDeactivationEndsAPopupThatNeverActivates) {
    ASSERT_NE(MakePopup(true), nullptr);
    popup->ShowAt(POINT{150, 160});
    HWND h = *popup;
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(owner->GetWidget(), &deactivate);
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return !::IsWindow(h); }));
}

TEST_F(PopupOwnerTest, ItsOwnDeactivationEndsAnActivatingPopup) {
    ASSERT_NE(MakePopup(false), nullptr);
    popup->SetDeactivateAction(CPopupWnd::OnDeactivate::Hide);
    popup->ShowAt(POINT{150, 160});
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(popup->GetWidget(), &deactivate);
    EXPECT_FALSE(::IsWindowVisible(*popup));
}

}  // namespace
