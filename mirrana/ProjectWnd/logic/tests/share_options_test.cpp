/*
 * Pins the decisions behind the share options window: its label and buttons, what each kind of
 * share needs at the start, how dialog clicks map to close codes, and how the window answers share
 * events. Each function under test turns plain values into a result that the window code can carry
 * out. The tables spell out the full result for each input, so a new side effect in one case shows
 * up as a failed field.
 */
#include <gtest/gtest.h>

#include "ProjectWndLogic/ShareOptions.h"

TEST(ShareOptions, ConnectedLabel) {
    // The id goes into brackets only when there is a name as well; without a name it takes the
    // name's place.
    EXPECT_EQ(ConnectedBoxLabel("会议室", "BX01"), "已连接：会议室（BX01）");
    EXPECT_EQ(ConnectedBoxLabel("", "BX01"), "已连接：BX01");
    EXPECT_EQ(ConnectedBoxLabel("", ""), "已连接：");
    // a box connected from the search list has no id: no empty brackets
    EXPECT_EQ(ConnectedBoxLabel("会议室", ""), "已连接：会议室");
}

TEST(ShareOptions, StartPlans) {
    // The picture flag turns speed off, whatever is shared. A region share shows its frame and
    // still starts at once, while a program share only opens the chooser and starts once a window
    // has been picked there.
    struct Case {
        ShareKind kind;
        bool picture;
        bool speed, region, chooser, now;
    } cases[] = {
        {ShareKind::WholeScreen, true, false, false, false, true},
        {ShareKind::WholeScreen, false, true, false, false, true},
        {ShareKind::Region, true, false, true, false, true},
        {ShareKind::Program, false, true, false, true, false},
    };
    for (const Case& c : cases) {
        // Kind and picture flag are packed into one number, so a trailing 1 means picture mode.
        SCOPED_TRACE(static_cast<int>(c.kind) * 10 + c.picture);
        const ShareStart s = PlanShareStart(c.kind, c.picture);
        EXPECT_EQ(s.speed, c.speed);
        EXPECT_EQ(s.showRegionFrame, c.region);
        EXPECT_EQ(s.showProgramChooser, c.chooser);
        EXPECT_EQ(s.startNow, c.now);
    }
}

TEST(ShareOptions, Buttons) {
    // The argument is the idle state. Start and stop are never visible together, and the options
    // are locked while sharing.
    const ShareButtons idle = ShareButtonsFor(true);
    EXPECT_TRUE(idle.startVisible && !idle.stopVisible && idle.optionsEnabled);
    const ShareButtons sharing = ShareButtonsFor(false);
    EXPECT_TRUE(!sharing.startVisible && sharing.stopVisible && !sharing.optionsEnabled);
}

TEST(ShareOptions, StopDialogClicks) {
    // The handler column is the click handler's own answer, and the close column is what the
    // dialog does with it. An answer of -1 leaves the choice to the dialog: "closebtn" then closes
    // with 2, the same code as cancel, and "title" leaves it open.
    struct Case {
        const char* control;
        int handler;
        int close;
    } cases[] = {
        {"cancelBtn", 2, 2},
        {"confirmBtn", 1, 1},
        {"closebtn", -1, 2},
        {"title", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        EXPECT_EQ(ConfirmStopClick(c.control), c.handler);
        EXPECT_EQ(DialogCloseCode(ConfirmStopClick(c.control), c.control), c.close);
    }
    // Without a handler only the close button closes.
    EXPECT_EQ(DialogCloseCode(-1, "confirmBtn"), -1);
}

TEST(ShareOptions, ErrorTexts) {
    EXPECT_EQ(ShareErrorText(5), "屏幕共享功能不能使用");
    EXPECT_EQ(ShareErrorText(11), "屏幕共享失败，请稍后再试！");
    // Codes without a text of their own show the number, so that it can be reported.
    EXPECT_EQ(ShareErrorText(6), "屏幕共享出现错误(6)，请稍后再试！");
    EXPECT_EQ(ShareErrorText(99), "屏幕共享出现错误(99)，请稍后再试！");
}

TEST(ShareOptions, Reactions) {
    // A program share differs from the others in its timer and borders: Started restarts the timer
    // and ticks at once, so borders need not wait for the first interval, and an ending share
    // stops the timer and closes them. Failed changes no state and only brings a message.
    // Disconnected also closes the chooser and this window and goes back to the search.
    struct Case {
        ShareEvent event;
        bool program;
        int code;
        bool minimise, closeRegion, show;
        int idle;  // -1 unchanged
        ProgramTimer timer;
        bool tickNow, closeBorders, closeChooser;
        const char* message;
        bool closeWindow, showSearch;
    } cases[] = {
        {ShareEvent::Started, false, 0, true, false, false, 0, ProgramTimer::Keep, false, false, false,
         nullptr, false, false},
        {ShareEvent::Started, true, 0, true, false, false, 0, ProgramTimer::Restart, true, false, false,
         nullptr, false, false},
        {ShareEvent::Stopped, false, 0, false, true, true, 1, ProgramTimer::Keep, false, false, false,
         nullptr, false, false},
        {ShareEvent::Stopped, true, 0, false, true, true, 1, ProgramTimer::Stop, false, true, false, nullptr,
         false, false},
        {ShareEvent::BoxStopped, true, 0, false, true, true, 1, ProgramTimer::Stop, false, true, false,
         "盒子已停止共享", false, false},
        {ShareEvent::Failed, true, 11, false, false, false, -1, ProgramTimer::Keep, false, false, false,
         "屏幕共享失败，请稍后再试！", false, false},
        {ShareEvent::Failed, false, 42, false, false, false, -1, ProgramTimer::Keep, false, false, false,
         "屏幕共享出现错误(42)，请稍后再试！", false, false},
        {ShareEvent::Disconnected, false, 0, false, true, true, 1, ProgramTimer::Keep, false, false, true,
         "连接已断开", true, true},
        {ShareEvent::Disconnected, true, 0, false, true, true, 1, ProgramTimer::Stop, false, true, true,
         "连接已断开", true, true},
        {ShareEvent::ProgramExited, true, 0, false, false, true, 1, ProgramTimer::Stop, false, true, false,
         "您所共享的程序已退出", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.event) * 10 + c.program);
        const ShareReaction r = ShareReactionFor(c.event, c.program, c.code);
        EXPECT_EQ(r.minimise, c.minimise);
        EXPECT_EQ(r.closeRegionFrame, c.closeRegion);
        EXPECT_EQ(r.showWindow, c.show);
        // Keeps "leave unchanged" apart from "set to false": an empty optional reads as -1, a set
        // one as 0 or 1.
        EXPECT_EQ(r.idle.has_value() ? int(*r.idle) : -1, c.idle);
        EXPECT_EQ(r.timer, c.timer);
        EXPECT_EQ(r.tickNow, c.tickNow);
        EXPECT_EQ(r.closeBorders, c.closeBorders);
        EXPECT_EQ(r.closeChooser, c.closeChooser);
        // A missing message compares as "(none)", so an unexpected text fails the row as well.
        EXPECT_EQ(r.message.value_or("(none)"), c.message ? c.message : "(none)");
        EXPECT_EQ(r.closeWindow, c.closeWindow);
        EXPECT_EQ(r.showSearch, c.showSearch);
        // A program that has exited is the one case where the window must end the share itself.
        EXPECT_EQ(r.stopShare, c.event == ShareEvent::ProgramExited);  // the others follow the box
    }
}
