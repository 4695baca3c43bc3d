// The self-closing dialog, the window with a shadow, the arrow tooltip and the feedback window.
#include <gtest/gtest.h>

#include <QTimer>

#include "AuxTestUtil.h"
#include "AuxWindows/SmallDialogs.h"
#include "WindowParts/WindowWithShadow.h"
#include "Wiring/DesktopOpeners.h"
#include "testing/TempEnv.h"

using namespace DuiLib;

namespace {

// Gives each test a live owner window for its dialogs. The skins are chosen before the owner is
// made, and the owner is destroyed after each test body.
class SmallDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auxtest::UseSourceSkins();
        owner.Make();
    }
    void TearDown() override { owner.DestroyWindow(); }
    vt::test::TempEnv env;
    auxtest::OwnerWnd owner;
};

// Runs body on the event loop once the dialog's window exists (while it runs modally).
void WhenShown(CWindowWnd& wnd, std::function<void(HWND)> body) {
    // On the heap because it outlives this call: callers arm it before Create, and it first fires
    // inside the loop that ShowModal runs.
    auto* timer = new QTimer;
    // body is copied into the lambda, but wnd is held by reference, so the window object must live
    // until the timer has fired.
    QObject::connect(timer, &QTimer::timeout, [timer, &wnd, body] {
        if (IsWindow(wnd.GetHWND()) && IsWindowVisible(wnd.GetHWND())) {
            // Stopped before body runs, since body may pump events itself and a further tick would
            // then run it again. deleteLater is needed because the lambda being executed belongs
            // to this timer's connection.
            timer->stop();
            timer->deleteLater();
            body(wnd.GetHWND());
        }
    });
    timer->start(20);
}

TEST_F(SmallDialogsTest, CountdownAnswersByItself) {
    // 300 in steps of 100 gives the 3 of the first text. The fourth argument is 1 here, with a
    // cancel button to click; WithoutCancelOnlyConfirm passes 0 and finds it hidden.
    CAutoEndDialog dialog("%us后自动结束会议？", 300, 100, 1, "提示");
    std::vector<std::string> shown;
    WhenShown(dialog, [&](HWND h) {
        CTestDriver d(h);
        shown.push_back(d.GetText("content"));
        auxtest::Screenshot(h, "auto-end-dialog");
    });
    dialog.Create(owner.GetHWND(), "提示", UI_WNDSTYLE_DIALOG, 0);
    dialog.CenterWindow();
    // Nobody clicks in this round, so the run-out count itself gives 1, the same answer as the
    // confirm button.
    EXPECT_EQ(dialog.ShowModal(), 1u);
    // Stops the test here if the body never ran, as shown[0] would read an empty vector.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0], "3s后自动结束会议？");

    // shown again: the count starts over; cancel answers 2
    WhenShown(dialog, [&](HWND h) {
        CTestDriver d(h);
        EXPECT_EQ(d.GetText("content"), "3s后自动结束会议？");
        d.Click("cancelbtn");
    });
    dialog.Create(owner.GetHWND(), "提示", UI_WNDSTYLE_DIALOG, 0);
    EXPECT_EQ(dialog.ShowModal(), 2u);
}

// The program's count-down of the automatic end: one at most, a request while it is open sets its
// count and answers 0 at once; cancel answers 2; a later question counts from its own seconds.
TEST_F(SmallDialogsTest, TheAutomaticEndsQuestionIsOneDialogThatANewRequestResets) {
    CDesktopOpeners windows;
    std::vector<std::string> texts;
    // Starts at a value the test does not expect, so the later check for 0 also proves that the
    // nested request was made.
    int inner = -1;
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        // WhenShown can't serve here: the dialog is made inside ConfirmAutoEnd, so each tick asks
        // for it and gets null until it exists.
        CAutoEndDialog* open = windows.AutoEndDialog();
        if (!open || !IsWindowVisible(open->GetHWND()))
            return;
        timer->stop();
        timer->deleteLater();
        CTestDriver d(open->GetHWND());
        texts.push_back(d.GetText("content"));
        // Made from within the outer call's modal loop. It must return at once, leaving the same
        // window showing 5s instead of 60s.
        inner = windows.ConfirmAutoEnd(owner.GetHWND(), 5);
        texts.push_back(d.GetText("content"));
        d.Click("cancelbtn");
    });
    timer->start(20);
    // Blocks until the timer's click on cancel, so the 2 goes to this first request and not to the
    // nested one.
    EXPECT_EQ(windows.ConfirmAutoEnd(owner.GetHWND(), 60), 2);
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(texts, (std::vector<std::string>{"60s后自动结束会议？", "5s后自动结束会议？"}));
    EXPECT_EQ(windows.AutoEndDialog(), nullptr);
}

TEST_F(SmallDialogsTest, WithoutCancelOnlyConfirm) {
    // The long count keeps the dialog from ending by itself during the test, so the answer 1 comes
    // from the click.
    CAutoEndDialog dialog("%u", 60000, 1000, 0, "提示");
    bool cancelVisible = true;
    WhenShown(dialog, [&](HWND h) {
        CTestDriver d(h);
        cancelVisible = d.IsVisible("cancelbtn");
        d.Click("confirmbtn");
    });
    dialog.Create(owner.GetHWND(), "提示", UI_WNDSTYLE_DIALOG, 0);
    EXPECT_EQ(dialog.ShowModal(), 1u);
    EXPECT_FALSE(cancelVisible);
}

TEST_F(SmallDialogsTest, ShadowFollowsTheWindow) {
    auto* wnd = new CWindowWithShadow("VeltisShadowTest", "skin\\feedbackWnd.xml", true);
    HWND h = wnd->Create(owner.GetHWND(), "shadow", 0, 0, 100, 100, 300, 200);
    wnd->ShowWindow(true, false);
    ASSERT_NE(wnd->GetShadow(), nullptr);
    MoveWindow(h, 120, 130, 320, 220, TRUE);
    RECT a{}, b{};
    // Asking for left == 120 as well keeps the wait from succeeding at the old place, where window
    // and shadow may already agree at 100.
    EXPECT_TRUE(CTestDriver::WaitFor([&] {
        GetWindowRect(h, &a);
        GetWindowRect(wnd->GetShadow()->GetHWND(), &b);
        return a.left == 120 && a.left == b.left && a.top == b.top && a.right == b.right &&
               a.bottom == b.bottom;
    }));
    // Compared again one by one, so that a timeout reports which edge differs.
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.top, b.top);
    EXPECT_EQ(a.right, b.right);
    EXPECT_EQ(a.bottom, b.bottom);
    wnd->DestroyWindow();
    delete wnd;
}

TEST_F(SmallDialogsTest, ArrowTooltipsCloseOnFocusLoss) {
    HWND first = ShowArrowTooltip(owner.GetHWND(), 60, 40, "请输入通知标题");
    ASSERT_TRUE(IsWindow(first));
    // The tooltip must hold the foreground first; otherwise the second one would take no focus
    // from it and the closing would prove nothing.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return GetForegroundWindow() == first; }));
    auxtest::Screenshot(first, "arrow-tooltip");
    HWND second = ShowArrowTooltip(owner.GetHWND(), 60, 90, "请选择接收人");
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(first); }));
    EXPECT_TRUE(IsWindow(second));
    SetForegroundWindow(owner.GetHWND());
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(second); }));
}

TEST_F(SmallDialogsTest, FeedbackSendsWhatWasTyped) {
    std::vector<std::string> sent;
    auto* wnd = new CFeedbackWnd([&](const std::string& t) { sent.push_back(t); });
    HWND h = wnd->CreateOver(owner.GetHWND());
    ASSERT_NE(h, nullptr);
    wnd->ShowWindow(true, true);
    CTestDriver d(h);
    EXPECT_EQ(d.GetText("richEditContent"), "限制500字以内，只支持文本信息");
    auxtest::Screenshot(h, "feedback-window");
    // Typing replaces the hint instead of adding to it, so the text is then exactly three spaces.
    ASSERT_TRUE(d.Type("richEditContent", "   "));
    EXPECT_EQ(d.GetText("richEditContent"), "   ");
    ASSERT_TRUE(d.Click("sendBtn"));
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(h); }));
    // One call with the blanks untouched: the window neither trims the text nor refuses one made
    // of spaces.
    EXPECT_EQ(sent, std::vector<std::string>{"   "});
}

}  // namespace
