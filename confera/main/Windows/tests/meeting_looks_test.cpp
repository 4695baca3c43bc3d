// The meeting windows as the plug-in starts them from the program folder: its style sheet, the
// style's pictures and its Chinese translations from Res/.
#include <functional>
#include <vector>

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QLabel>
#include <QToolButton>

#include "MeetingWindowsFixture.h"
#include "confera_services/LiveLayout.h"
#include "confera_windows/ClientWidget.h"
#include "confera_windows/ExitDlg.h"
#include "confera_windows/meetingMainDlg.h"
#include "plenova/CLoginMgr.h"
#include "plenova/CMemberMgr.h"
#include "plenova/Plenova.h"
#include "testing/EventLoop.h"
#include "testing/WindowWaits.h"
#include "ui_controls/StandardTitleBar.h"

using meetingwindowstest::MeetingWindowsTest;

namespace {

using MeetingLooksTest = MeetingWindowsTest;

}  // namespace

// The leave dialog of an attendee: its title and question in Chinese, each readable on an opaque
// frame (without the style sheet the frame was transparent: black, its text invisible).
TEST_F(MeetingLooksTest, TheLeaveDialogIsChineseAndReadable) {
    vt::test::PluginLooks looks(QStringLiteral("NBLive"));
    ASSERT_TRUE(looks.loaded) << "Res/ of the program folder lacks a file the plug-in loads";
    makeLocalMember(5, 0);
    getMemberInstance()->setMeetInfo({{"subject", "Product training"}});
    meetingMainDlg main;
    main.slot_DoLogin();
    emit getLoginMgrInstance()->s_loginSuccess();
    ASSERT_TRUE(vt::test::WaitShown(&main));

    DlgInfo info;
    ExitDlg::getDlgInfo(0, info);
    ExitDlg leave(info, &main);
    ASSERT_TRUE(vt::test::ShowAndWait(&leave));
    auto* title = leave.findChild<QLabel*>("titleText");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "离开直播");
    EXPECT_EQ(leave.infoLabel()->text(), "确定要离开本次直播吗？");
    EXPECT_TRUE(vt::test::Readable(title));
    EXPECT_TRUE(vt::test::Readable(leave.infoLabel()));
    vt::test::SaveGrab(&leave, "leave-dialog-chinese");
    leave.done(QDialog::Rejected);
}

// The main dialog's title buttons show their pictures (without the style sheet they were plain
// white squares).
TEST_F(MeetingLooksTest, TheTitleButtonsShowTheirPictures) {
    vt::test::PluginLooks looks(QStringLiteral("NBLive"));
    ASSERT_TRUE(looks.loaded);
    makeLocalMember(5, CMemberMgr::kHost);
    getMemberInstance()->setMeetInfo({{"subject", "Product training"}});
    meetingMainDlg main;
    main.slot_DoLogin();
    emit getLoginMgrInstance()->s_loginSuccess();
    ASSERT_TRUE(vt::test::WaitShown(&main));
    for (const char* name : {"btnSysSetting", "titleMinBtn", "titleMaxBtn", "titleCloseBtn"}) {
        auto* button = main.findChild<QWidget*>(name);
        ASSERT_TRUE(button) << name;
        ASSERT_TRUE(button->isVisible()) << name;
        EXPECT_TRUE(vt::test::MarkShown(button)) << name << ": no picture on the button";
        EXPECT_NE(vt::test::ShownAt(button), QColor(Qt::white)) << name << ": a white square";
    }
}

// The pointer moving over the live canvas to the client area's right edge brings the expand button
// (the client area itself sees no enter or move there, the canvas covers it); the canvas reports
// the moves through the live layout.
TEST_F(MeetingLooksTest, TheExpandButtonShowsWhereTheCanvasSeesThePointerAtTheRightEdge) {
    vt::test::PluginLooks looks(QStringLiteral("NBLive"));
    ASSERT_TRUE(looks.loaded);
    std::vector<std::function<void(QMouseEvent*)>> canvasWatchers;
    LiveLayout& live = LiveLayout::instance();
    live.watchMouseMoves = [&](QObject*, std::function<void(QMouseEvent*)> onMove) {
        canvasWatchers.push_back(std::move(onMove));
    };
    makeLocalMember(5, CMemberMgr::kHost);
    meetingMainDlg main;
    main.slot_DoLogin();
    emit getLoginMgrInstance()->s_loginSuccess();
    ASSERT_TRUE(vt::test::WaitShown(&main));
    ClientWidget* client = main.clientWidget();
    QToolButton* expand = client->expandButton();
    ASSERT_EQ(canvasWatchers.size(), 1u);

    QCursor::setPos(client->mapToGlobal(client->rect().center()));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return client->underMouse(); }));
    EXPECT_FALSE(expand->isVisible());
    QCursor::setPos(client->mapToGlobal(QPoint(client->width() - 3, client->height() / 3)));
    vt::test::PumpFor(std::chrono::milliseconds(100));
    for (const auto& watcher : canvasWatchers)
        watcher(nullptr);
    ASSERT_TRUE(expand->isVisible());
    EXPECT_TRUE(vt::test::MarkShown(expand)) << "no picture on the expand button";

    QCursor::setPos(client->mapToGlobal(client->rect().center()));
    vt::test::PumpFor(std::chrono::milliseconds(100));
    for (const auto& watcher : canvasWatchers)
        watcher(nullptr);
    EXPECT_FALSE(expand->isVisible());
    live.watchMouseMoves = nullptr;
}
