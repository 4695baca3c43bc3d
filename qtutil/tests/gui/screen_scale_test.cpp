#include <cstdlib>

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include "qtutil/ScreenHelpers.h"

using namespace qtutil;

namespace {

TEST(ScreenScale, FollowsTheScreensLogicalDpi) {
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_FLOAT_EQ(getScreenScale(), 1.0f);
    initScreenScale(false);
    EXPECT_FLOAT_EQ(getScreenScale(), 1.0f);
    initScreenScale(true);
    EXPECT_FLOAT_EQ(getScreenScale(), float(screen->logicalDotsPerInchX()) / 96.0f);
    if (qgetenv("QT_FONT_DPI") == "144") {
        EXPECT_FLOAT_EQ(getScreenScale(), 1.5f);
    }

    TaskbarInfo t = getTaskbarInfo();
    TaskbarInfo expected = taskbarFromGeometry(screen->geometry(), screen->availableGeometry());
    EXPECT_EQ(t.rect, expected.rect);
    EXPECT_EQ(t.edge, expected.edge);
}

}  // namespace
