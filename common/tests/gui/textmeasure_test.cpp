// Text measurement with font metrics, and the resolution conversions.
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "utilix/TextMeasure.h"

namespace {

// A paint device of a known resolution.
QImage Device(int dpi) {
    QImage image(10, 10, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    return image;
}

}  // namespace

TEST(TextMeasure, UsesThePaintersFontOrTheGivenOne) {
    QImage image = Device(96);
    QPainter painter(&image);
    QFont small;
    small.setPixelSize(10);
    QFont big;
    big.setPixelSize(30);
    painter.setFont(small);

    const std::string text = "Veltis 消息";
    int withPainterFont = GetTextLength(&painter, text);
    EXPECT_EQ(withPainterFont,
              QFontMetrics(small, &image).horizontalAdvance(QString::fromUtf8("Veltis 消息")));
    int withBig = GetTextLength(&painter, big, text);
    EXPECT_GT(withBig, withPainterFont * 2);
    EXPECT_EQ(painter.font().pixelSize(), 10);  // the painter's font is left alone

    SIZE extent = GetTextExtent(&painter, big, text);
    EXPECT_EQ(extent.cx, withBig);
    EXPECT_EQ(extent.cy, QFontMetrics(big, &image).height());
    EXPECT_EQ(GetTextLength(&painter, ""), 0);
    EXPECT_GT(GetTextLength(nullptr, text), 0);
}

TEST(TextMeasure, DeviceUnitsToHimetric) {
    const struct {
        int dpi;
        LONG cx, cy, ex, ey;
    } cases[] = {
        {96, 96, 48, 2540, 1270}, {96, 1, 3, 26, 79},  // 26.46 and 79.38 round to the nearest
        {96, -1, 0, -26, 0},      {300, 300, 150, 2540, 1270}, {72, 1, 2, 35, 71},  // 35.28 and 70.56
    };
    for (const auto& c : cases) {
        QImage image = Device(c.dpi);
        QPainter painter(&image);
        SIZE size;
        size.cx = c.cx;
        size.cy = c.cy;
        DPtoHIMETRIC(&painter, &size);
        EXPECT_EQ(size.cx, c.ex) << c.dpi << " " << c.cx;
        EXPECT_EQ(size.cy, c.ey) << c.dpi << " " << c.cy;
    }
    DPtoHIMETRIC(nullptr, nullptr);
}

TEST(TextMeasure, AdaptFontSizeFollowsTheScreen) {
    int size = 14;
    AdaptFontSize(size);
    int dpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchX());
    EXPECT_EQ(size, dpi > 96 ? 14 * 96 / dpi : 14);
}
