// The main dialog's fixed sizes on a screen of 144 dots per inch (scale 1.5), the program's X server
// reporting that resolution to Qt.
#include <QToolButton>

#include "../MeetingWindowsFixture.h"
#include "confera_windows/CMainTitleBar.h"
#include "confera_windows/ClientWidget.h"
#include "confera_windows/meetingMainDlg.h"
#include "qtutil/ScreenHelpers.h"

using meetingwindowstest::MeetingWindowsTest;

namespace {
class ScaledMainDlgTest : public MeetingWindowsTest {};
}  // namespace

TEST_F(ScaledMainDlgTest, FixedSizesFollowTheScreenScale) {
    qtutil::initScreenScale(true);
    ASSERT_FLOAT_EQ(qtutil::getScreenScale(), 1.5f);
    meetingMainDlg dlg;
    EXPECT_EQ(dlg.mainTitleBar()->height(), 81);
    EXPECT_EQ(dlg.mainTitleBar()->logo()->size(), QSize(129, 36));
    EXPECT_EQ(dlg.clientWidget()->expandButton()->size(), QSize(21, 240));
}
