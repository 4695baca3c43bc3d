// The meeting windows as the plug-in starts them from the program folder: its style sheet, the
// style's pictures and its Chinese translations from Res/.
#include <QApplication>
#include <QDialog>
#include <QLabel>

#include "MeetingWindowsFixture.h"
#include "confera_windows/ExitDlg.h"
#include "confera_windows/meetingMainDlg.h"
#include "plenova/CLoginMgr.h"
#include "plenova/CMemberMgr.h"
#include "plenova/Plenova.h"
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
