// The share-link dialog's QR picture on a screen of 144 dots per inch (scale 1.5), the program's X
// server reporting that resolution to Qt.
#include <gtest/gtest.h>

#include <QLabel>

#include "../ShareTestHelpers.h"
#include "MeetingWindowsFixture.h"
#include "confera_share_windows/CShareQRCode.h"
#include "plenova/Plenova.h"
#include "qtutil/ScreenHelpers.h"
#include "testing/WindowWaits.h"

namespace {

// Builds the share-link dialog at scale 1.5, checks the pixel sizes of its QR picture before and
// after showing, and reads the link back from the picture where zbarimg is installed.
class ScaledShareQRCodeTest : public meetingwindowstest::MeetingWindowsTest {};

TEST_F(ScaledShareQRCodeTest, PictureFollowsTheScreenScale) {
    qtutil::initScreenScale(true);
    // The sizes below hold at this scale alone, so another resolution stops the test here.
    ASSERT_FLOAT_EQ(qtutil::getScreenScale(), 1.5f);
    getMemberInstance()->setMeetInfo({{"url", "https://127.0.0.1/m/9"}, {"subject", "Scaled"}});
    CShareQRCode dialog(nullptr);
    QLabel* picture = dialog.qrPictureLabel();
    const QPixmap code = picture->pixmap(Qt::ReturnByValue);
    // 200 units at scale 1.5 make 300 pixels.
    EXPECT_EQ(code.size(), QSize(300, 300));
    EXPECT_EQ(picture->minimumSize(), QSize(320, 320));
    EXPECT_EQ(picture->maximumSize(), QSize(320, 320));
    ASSERT_TRUE(vt::test::ShowAndWait(&dialog));
    EXPECT_EQ(picture->size(), QSize(320, 320));
    if (!sharetest::HaveZbar())
        GTEST_SKIP() << "zbarimg (zbar-tools) is not installed: the QR code is not read back";
    QString read;
    ASSERT_TRUE(sharetest::ZbarRead(code, m_folder.path(), &read));
    // The code carries the meeting's link with /live put before its path: /m/9 becomes /live/m/9.
    EXPECT_EQ(read, "https://127.0.0.1/live/m/9");
}

}  // namespace
