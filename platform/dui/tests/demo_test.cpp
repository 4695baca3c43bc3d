// dui-demo draws its five pages: every page image is saved and holds the colours of its skin; the
// lists page shows its popup menu over the window; the rich edit page holds the RTF message with
// its detected link and one animated picture.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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
    const QString report = QString::fromUtf8(demo.readAllStandardOutput());

    struct Page {
        const char* file;
        QRgb colour;  // a colour only that page's skin uses
    };
    for (Page p : {Page{"dui-demo-controls.png", qRgb(0x78, 0x90, 0x9C)},
                   Page{"dui-demo-layouts.png", qRgb(0xEF, 0x53, 0x50)},
                   Page{"dui-demo-text.png", qRgb(0xE3, 0xF2, 0xFD)},
                   Page{"dui-demo-lists.png", qRgb(0xFF, 0xE0, 0xB2)},
                   Page{"dui-demo-richedit.png", qRgb(0xFF, 0xF1, 0x76)}}) {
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
    QImage rich(QString::fromStdString((out / "dui-demo-richedit.png").string()));
    EXPECT_GT(CountColour(rich, qRgb(0xFF, 0xCA, 0x28)), 200) << "the picture's face";

    // What the rich edit holds, as the demo prints it: the paragraphs of the RTF (the Chinese and
    // euro characters come from \uN), the picture at the end with both frames, and the link
    // detected over exactly the URL.
    const std::vector<QString> lines = {
        "Alice  12:47",
        "Hello: bold, italic, underlined, red, big blue and a highlighted word.",
        "A centred paragraph",
        QString::fromUtf8(
            "An indented paragraph: \xE4\xBD\xA0\xE5\xA5\xBD means hello; a coffee is 2 \xE2\x82\xAC."),
        QString("Notes at https://example.test/dui/notes and a picture: ") + QChar(0xFFFC),
    };
    QString text;
    for (const QString& line : lines)
        text += (text.isEmpty() ? "" : "\n") + line;
    const QString url = "https://example.test/dui/notes";
    const int at = text.indexOf(url);
    QStringList want;
    for (const QString& line : lines)
        want << "richedit.text=" + line;
    want << QString("richedit.object=%1 frames=2").arg(text.size() - 1);
    want << QString("richedit.link=%1,%2 %3").arg(at).arg(at + url.size()).arg(url);
    QStringList got;
    for (const QString& line : report.split('\n'))
        if (line.startsWith("richedit."))
            got << line;
    EXPECT_EQ(got, want) << report.toStdString();
}

}  // namespace
