// The meeting windows as they show: the login dialog logging in, the main dialog after the login and
// the leave dialog's choice; saved as pictures when VT_SCREENSHOT_DIR is set.
#include <QApplication>
#include <QDialog>

#include "MeetingWindowsFixture.h"
#include "confera_windows/ExitDlg.h"
#include "confera_windows/LoginDlg.h"
#include "confera_windows/meetingMainDlg.h"
#include "plenova/CLoginMgr.h"
#include "plenova/CMemberMgr.h"
#include "plenova/Plenova.h"
#include "testing/WindowWaits.h"

using meetingwindowstest::MeetingWindowsTest;

namespace {

using MeetingPicturesTest = MeetingWindowsTest;

}  // namespace

TEST_F(MeetingPicturesTest, LoginMainAndLeaveWindows) {
    qApp->setStyleSheet(vt::test::KitDemoStyleSheet());
    makeLocalMember(5, CMemberMgr::kHost);
    getMemberInstance()->setMeetInfo({{"subject", "Weekly review"}, {"scheduletime", "2024-01-31 09:00:00"}});
    meetingMainDlg main;
    main.slot_DoLogin();
    LoginDlg* login = LoginDlg::existing();
    ASSERT_TRUE(vt::test::WaitShown(login));
    vt::test::SaveGrab(login, "login-dialog");

    emit getLoginMgrInstance()->s_loginSuccess();
    ASSERT_TRUE(vt::test::WaitShown(&main));
    EXPECT_EQ(main.windowTitle(), "Weekly review");
    vt::test::SaveGrab(&main, "main-dialog");

    DlgInfo info;
    ExitDlg::getDlgInfo(0, info);
    ExitDlg leave(info, &main);
    ASSERT_TRUE(vt::test::ShowAndWait(&leave));
    EXPECT_TRUE(leave.operationsRow()->isVisible());
    vt::test::SaveGrab(&leave, "leave-dialog");
    leave.done(QDialog::Rejected);
    qApp->setStyleSheet(QString());
}
