// The clipboard facility on the real clipboard: text, images, file lists and private formats
// registered by name.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

#include "dui/Clipboard.h"

using namespace DuiLib;

namespace {

TEST(ClipboardFormats, NamesGiveStableNumbersAndMimeTypes) {
    UINT a = RegisterClipboardFormat("nimbrel.oleimage");
    UINT b = RegisterClipboardFormat("Veltis.Other");
    ASSERT_GE(a, kFirstRegisteredFormat);
    ASSERT_GE(b, kFirstRegisteredFormat);
    EXPECT_NE(a, b);
    EXPECT_EQ(RegisterClipboardFormat("NIMBREL.OLEIMAGE"), a);  // without case
    EXPECT_EQ(GetClipboardFormatName(a), "nimbrel.oleimage");
    EXPECT_EQ(ClipboardFormatMime(a), "application/x-nimbrel.oleimage");
    EXPECT_EQ(ClipboardFormatMime(b), "application/x-Veltis.Other");
    EXPECT_EQ(ClipboardFormatMime(CF_UNICODETEXT), "text/plain");
    EXPECT_EQ(ClipboardFormatMime(CF_HDROP), "text/uri-list");
    EXPECT_EQ(ClipboardFormatMime(0xBFFF), "");
    EXPECT_EQ(GetClipboardFormatName(CF_TEXT), "");
    for (const char* bad : {"", "has space", "a/b", "semi;colon", "quote\"d", "tab\tx", "\xC3\xA9t\xC3\xA9"})
        EXPECT_EQ(RegisterClipboardFormat(bad), 0u) << bad;
    EXPECT_EQ(RegisterClipboardFormat(std::string(201, 'x')), 0u);
}

TEST(ClipboardFormats, TextImageFilesAndPrivateDataRoundTrip) {
    const std::string text = "Grüße, 你好\nline two";
    ASSERT_TRUE(SetClipboardText(text));
    EXPECT_EQ(GetClipboardText(), text);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_HDROP));

    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    image.setPixelColor(3, 2, QColor(250, 0, 0));
    ASSERT_TRUE(SetClipboardImage(image));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    QImage back = GetClipboardImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(back, image);
    EXPECT_FALSE(SetClipboardImage(QImage()));

    const std::vector<std::string> files = {"/tmp/a b.txt", "/tmp/ü/#1%.png"};
    ASSERT_TRUE(SetClipboardFiles(files));
    EXPECT_EQ(GetClipboardFiles(), files);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_HDROP));
    const QMimeData* md = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(md, nullptr);
    EXPECT_TRUE(md->hasFormat("text/uri-list"));
    EXPECT_TRUE(md->data("text/uri-list").contains("a%20b.txt"));

    UINT fmt = RegisterClipboardFormat("veltis.test-private");
    const std::string bytes("\x01\x00\xFF private", 11);
    ASSERT_TRUE(SetClipboardData(fmt, bytes));
    std::string got;
    ASSERT_TRUE(GetClipboardData(fmt, &got));
    EXPECT_EQ(got, bytes);
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat("application/x-veltis.test-private"));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_FALSE(GetClipboardData(RegisterClipboardFormat("veltis.absent"), &got));
    EXPECT_FALSE(SetClipboardData(0xBFFF, "x"));

    // Several formats at once.
    auto* both = new QMimeData;
    SetMimeFormatData(both, fmt, "p");
    SetMimeFormatData(both, CF_UNICODETEXT, "t");
    ASSERT_TRUE(SetClipboardMimeData(both));
    EXPECT_EQ(GetClipboardText(), "t");
    ASSERT_TRUE(GetClipboardData(fmt, &got));
    EXPECT_EQ(got, "p");
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_FALSE(IsClipboardFormatAvailable(fmt));
}

}  // namespace
