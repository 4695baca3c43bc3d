// Text and pictures through the X11 clipboard (Xvfb in the tests).
#include <string>
#include <thread>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <gtest/gtest.h>

#include "testing/TempEnv.h"
#include "utilix/Clipboard.h"

namespace {
class ClipboardTest : public vt::test::TempEnvTest {};
}  // namespace

TEST_F(ClipboardTest, TextRoundTrip) {
    ASSERT_EQ(WriteTextToClipboard("复制 the text ✓"), 1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("复制 the text ✓"));
    EXPECT_EQ(ReadTextFromClipboard(), "复制 the text ✓");
    QGuiApplication::clipboard()->setText("set elsewhere");
    EXPECT_EQ(ReadTextFromClipboard(), "set elsewhere");
}

TEST_F(ClipboardTest, PictureFromAFile) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    std::string path = env.path("p.png").string();
    ASSERT_TRUE(image.save(QString::fromStdString(path)));
    ASSERT_EQ(CopyBitmapToClipBoard(path), 1);
    QImage got = QGuiApplication::clipboard()->image();
    EXPECT_EQ(got.size(), QSize(40, 30));
    EXPECT_EQ(QColor(got.pixel(5, 5)), QColor(Qt::red));

    vt::test::WriteFile(env.path("bad.png"), "no picture");
    EXPECT_EQ(CopyBitmapToClipBoard(env.path("bad.png").string()), 0);
    EXPECT_EQ(CopyBitmapToClipBoard(env.path("missing.png").string()), 0);
}

TEST_F(ClipboardTest, RefusedOffTheUiThread) {
    ASSERT_EQ(WriteTextToClipboard("ui"), 1);
    int wrote = -1;
    std::string read = "x";
    std::thread worker([&] {
        wrote = WriteTextToClipboard("worker");
        read = ReadTextFromClipboard();
    });
    worker.join();
    EXPECT_EQ(wrote, 0);
    EXPECT_EQ(read, "");
    EXPECT_EQ(ReadTextFromClipboard(), "ui");
}
