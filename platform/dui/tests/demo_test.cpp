// dui-demo draws its four pages: every page image is saved and holds the colours of its skin; the
// lists page shows its popup menu over the window.
#include <cstdlib>
#include <filesystem>

#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

#include "testing/TempEnv.h"

namespace {

class DemoTest : public vt::test::TempEnvTest {};

int CountColour(const QImage& img, QRgb colour) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += (img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

TEST_F(DemoTest, ScreenshotsShowEveryPage) {
    const char* bin = std::getenv("VT_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    auto out = env.path("shots");
    std::filesystem::create_directories(out);
    QProcess demo;
    demo.start(QString(bin) + "/dui-demo", {"--screenshot", QString::fromStdString(out.string())});
    ASSERT_TRUE(demo.waitForFinished(60000));
    EXPECT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();

    struct Page {
        const char* file;
        QRgb colour;   // a colour only that page's skin uses
    };
    for (Page p : {Page{"dui-demo-controls.png", qRgb(0x78, 0x90, 0x9C)},
                   Page{"dui-demo-layouts.png", qRgb(0xEF, 0x53, 0x50)},
                   Page{"dui-demo-text.png", qRgb(0xE3, 0xF2, 0xFD)},
                   Page{"dui-demo-lists.png", qRgb(0xFF, 0xE0, 0xB2)}}) {
        QImage img(QString::fromStdString((out / p.file).string()));
        ASSERT_FALSE(img.isNull()) << p.file;
        EXPECT_EQ(img.width(), 760);
        EXPECT_EQ(img.height(), 540);
        EXPECT_GT(CountColour(img, p.colour), 500) << p.file;
        EXPECT_GT(CountColour(img, qRgb(0x2D, 0x7F, 0xC1)) + CountColour(img, qRgb(0x3E, 0xAD, 0xF5)), 50)
            << p.file << ": the title bar";
    }
    QImage lists(QString::fromStdString((out / "dui-demo-lists.png").string()));
    EXPECT_GT(CountColour(lists, qRgb(0xFF, 0xFD, 0xF5)), 5000) << "the popup menu";
}

}  // namespace
