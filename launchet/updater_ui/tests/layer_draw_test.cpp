// Layer painting and tagged text, rendered into images and checked by pixels and run geometry.
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include <gtest/gtest.h>

#include "updater_ui/HtmlStringDraw.h"
#include "updater_ui/LayerDraw.h"

using namespace launchet;

namespace {

QFont TestFont(int pixels = 12) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    return f;
}

QImage Blank(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

bool Near(QRgb a, QColor b, int tolerance = 0) {
    return qAlpha(a) == 255 && std::abs(qRed(a) - b.red()) <= tolerance &&
           std::abs(qGreen(a) - b.green()) <= tolerance && std::abs(qBlue(a) - b.blue()) <= tolerance;
}

CHtmlStringDraw LaidOut(const QString& text, const QRect& rect = QRect(10, 20, 200, 100)) {
    CHtmlStringDraw d;
    d.SetText(text, TestFont());
    d.Layout(rect);
    return d;
}

QStringList RunTexts(const CHtmlStringDraw& d) {
    QStringList list;
    for (const auto& r : d.Runs())
        list << r.text;
    return list;
}

int Width(const QString& s, const QFont& f = TestFont()) { return QFontMetrics(f).horizontalAdvance(s); }

}  // namespace

TEST(HtmlStringDrawTest, TagsSplitRunsAndSetTheirStyle) {
    const QColor black(Qt::black), red(255, 0, 0), teal(0, 0x80, 0x80);
    struct Case {
        const char* text;
        QStringList runs;
        std::vector<QColor> colours;
        std::vector<bool> bold;
    } cases[] = {
        {"a<b>b</b>c", {"a", "b", "c"}, {black, black, black}, {false, true, false}},
        // the colour outlives the closing font tag, the face and size do not
        {"<font color=FF0000>r</font>g", {"r", "g"}, {red, red}, {false, false}},
        {"<font color=\"008080\" size=20>t", {"t"}, {teal}, {false}},
        // seven characters, or not hexadecimal: no change
        {"<font color=#FF0000>x<font color=GG0000>y", {"x", "y"}, {black, black}, {false, false}},
        // the entities have no ";": it stays
        {"a &lt;b&gt; &amp;c", {"a <;b>; &;c"}, {black}, {false}},
        // a "<" without ">" ends the text
        {"left<b right", {"left"}, {black}, {false}},
        {"x<unknown a=1>y<B>z", {"x", "y", "z"}, {black, black, black}, {false, false, false}},
        {"", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CHtmlStringDraw d = LaidOut(QString::fromUtf8(c.text));
        ASSERT_EQ(RunTexts(d), c.runs);
        for (size_t i = 0; i < d.Runs().size(); ++i) {
            EXPECT_EQ(d.Runs()[i].colour, c.colours[i]) << i;
            EXPECT_EQ(d.Runs()[i].font.weight() == QFont::Bold, c.bold[i]) << i;
        }
    }
    CHtmlStringDraw styled = LaidOut("<i>i</i><u>u</u><s>s</s><font face=\"DejaVu Serif\" size=20>f</font>n");
    ASSERT_EQ(RunTexts(styled), QStringList({"i", "u", "s", "f", "n"}));
    const auto& r = styled.Runs();
    EXPECT_TRUE(r[0].font.italic() && !r[0].font.underline());
    EXPECT_TRUE(r[1].font.underline() && !r[1].font.italic());
    EXPECT_TRUE(r[2].font.strikeOut() && !r[2].font.underline());
    EXPECT_EQ(r[3].font.family(), "DejaVu Serif");
    EXPECT_EQ(r[3].font.pixelSize(), 20);
    EXPECT_EQ(r[4].font, TestFont());
    // start and length point into the text as written
    EXPECT_EQ(r[1].start, 11);
    EXPECT_EQ(r[1].length, 1);
    CHtmlStringDraw entities = LaidOut("a &lt;b");
    EXPECT_EQ(entities.Runs()[0].start, 0);
    EXPECT_EQ(entities.Runs()[0].length, 7);
}

TEST(HtmlStringDrawTest, RunsArePlacedByAlignmentSpacersAndLines) {
    const QRect box(10, 20, 200, 100);
    const int h = QFontMetrics(TestFont()).height();
    const int hello = Width("Hello");
    struct Case {
        const char* text;
        QPoint first;  // top-left of the first run
    } cases[] = {
        {"<align typeh=c typel=t typev=t>Hello<br>", {10 + (200 - hello) / 2, 20}},
        // only a br or align tag aligns a line
        {"<align typeh=c typel=t typev=t>Hello", {10, 20}},
        {"<align typeh=r typel=t typev=t>Hello<br>", {210 - hello, 20}},
        {"<align typeh=l typel=t typev=t>Hello<br>", {10, 20}},
        // the block is placed when the next align tag closes it
        {"<align typeh=l typel=t typev=b>Hello<br><align typeh=l typel=t typev=t>", {10, 120 - h}},
        {"<align typeh=l typel=t typev=m>Hello<br><align typeh=l typel=t typev=t>", {10, 20 + (100 - h) / 2}},
        {"<spacer size=7>Hello", {17, 20}},
        {"<spacer size=25%>Hello", {60, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CHtmlStringDraw d = LaidOut(c.text, box);
        ASSERT_FALSE(d.Runs().empty());
        EXPECT_EQ(d.Runs()[0].rect.topLeft(), c.first);
        EXPECT_EQ(d.Runs().back().rect.height(), h);
    }

    // A spacer of 50% in a 200 pixel layout moves the next run 100 pixels right.
    CHtmlStringDraw spaced = LaidOut("a<spacer size=50%>b", box);
    ASSERT_EQ(spaced.Runs().size(), 2u);
    EXPECT_EQ(spaced.Runs()[1].rect.left(), 10 + Width("a") + 100);

    // Two br tags in a row: the empty line adds only the line spacing.
    CHtmlStringDraw lines = LaidOut("<lhi size=5>a<br><br>b", box);
    ASSERT_EQ(lines.Runs().size(), 2u);
    EXPECT_EQ(lines.Runs()[1].rect.top(), 20 + h + 5 + 5);
    EXPECT_EQ(lines.Runs()[1].line, 2);

    // Within a line, a bottom placement lowers the smaller run to the line's foot.
    CHtmlStringDraw mixed = LaidOut("<align typeh=l typel=b typev=t>a<font size=30>B</font><br>", box);
    ASSERT_EQ(mixed.Runs().size(), 2u);
    EXPECT_EQ(mixed.Runs()[0].rect.bottom(), mixed.Runs()[1].rect.bottom());
    EXPECT_GT(mixed.Runs()[0].rect.top(), 20);

    // Nothing is placed beyond the rectangle.
    EXPECT_TRUE(LaidOut("<spacer size=300>far", box).Runs().empty());
    EXPECT_EQ(RunTexts(LaidOut("near<spacer size=300>far", box)), QStringList({"near"}));

    CHtmlStringDraw moved = LaidOut("Hello", box);
    moved.Offset(5, 6, true);
    EXPECT_EQ(moved.Runs()[0].rect.topLeft(), QPoint(15, 26));
    EXPECT_EQ(moved.LayoutRect(), box);
    moved.Offset(1, 1, false);
    EXPECT_EQ(moved.LayoutRect(), box.translated(1, 1));
}

TEST(HtmlStringDrawTest, DrawingKeepsTheBackgroundAndItsClip) {
    CHtmlStringDraw d;
    d.SetText("<font color=FF0000 size=20>WWW</font>", TestFont());
    d.Layout(QRect(0, 0, 40, 30));  // the text is wider than its layout rectangle
    ASSERT_EQ(d.Runs().size(), 1u);
    ASSERT_GT(d.Runs()[0].rect.width(), 40);
    QImage img = Blank(120, 40);
    {
        QPainter p(&img);
        d.Draw(p);
    }
    int red = 0, outside = 0, transparent = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            QRgb px = img.pixel(x, y);
            if (qAlpha(px) == 0) {
                ++transparent;
                continue;
            }
            if (x >= 40 || y >= 30)
                ++outside;
            if (qRed(px) > 200 && qGreen(px) < 60 && qBlue(px) < 60)
                ++red;
        }
    EXPECT_GT(red, 20);
    EXPECT_EQ(outside, 0);                 // clipped to the layout rectangle
    EXPECT_GT(transparent, 120 * 40 / 2);  // no background is painted behind the glyphs

    // A clip rectangle that the run does not meet draws nothing.
    QImage none = Blank(120, 40);
    {
        QPainter p(&none);
        QRect away(0, 35, 10, 5);
        d.Draw(p, &away);
    }
    EXPECT_EQ(none, Blank(120, 40));
}

TEST(LayerDrawTest, LayersArePaintedInOrderIntoTheMappedTarget) {
    CLayerDraw empty;
    QImage img = Blank(100, 100);
    QPainter p(&img);
    EXPECT_FALSE(empty.Draw(p, img.rect(), img.rect()));

    CLayerDraw layers;
    layers.AddSolidColor(QRect(0, 0, 40, 40), QColor(10, 20, 30));
    layers.AddBrush(QRect(20, 20, 20, 20), QBrush(QColor(200, 0, 0)));
    EXPECT_TRUE(layers.Draw(p, QRect(), QRect(0, 0, 40, 40)));  // an empty target paints nothing
    EXPECT_EQ(qAlpha(img.pixel(5, 5)), 0);

    // Layer space (0,0)-(40,40) lands on (50,50) at twice the size.
    EXPECT_TRUE(layers.Draw(p, QRect(50, 50, 80, 80), QRect(0, 0, 40, 40)));
    p.end();
    EXPECT_TRUE(Near(img.pixel(52, 52), QColor(10, 20, 30)));
    EXPECT_TRUE(Near(img.pixel(95, 95), QColor(200, 0, 0)));  // the later layer lies on top
    EXPECT_TRUE(Near(img.pixel(89, 89), QColor(10, 20, 30)));
    EXPECT_EQ(qAlpha(img.pixel(49, 60)), 0);
    EXPECT_EQ(qAlpha(img.pixel(5, 5)), 0);

    // Only the painted area: a paint rectangle over the right half leaves the left half alone.
    QImage half = Blank(40, 40);
    QPainter q(&half);
    layers.Draw(q, QRect(20, 0, 20, 40), QRect(20, 0, 20, 40));
    q.end();
    EXPECT_EQ(qAlpha(half.pixel(10, 10)), 0);
    EXPECT_TRUE(Near(half.pixel(25, 5), QColor(10, 20, 30)));
    EXPECT_TRUE(Near(half.pixel(25, 25), QColor(200, 0, 0)));
}

TEST(LayerDrawTest, GradientsStayContinuousWhenPaintedInParts) {
    const QColor top(0, 100, 200), bottom(200, 50, 0);
    for (bool horizontal : {false, true}) {
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        CLayerDraw layers;
        layers.AddGradient(QRect(0, 0, 64, 64), top, bottom, horizontal);
        QImage whole = Blank(64, 64), parts = Blank(64, 64);
        {
            QPainter p(&whole);
            layers.Draw(p, whole.rect(), whole.rect());
        }
        {
            QPainter p(&parts);
            QRect first = horizontal ? QRect(0, 0, 24, 64) : QRect(0, 0, 64, 24);
            QRect rest = horizontal ? QRect(24, 0, 40, 64) : QRect(0, 24, 64, 40);
            layers.Draw(p, first, first);
            layers.Draw(p, rest, rest);
        }
        EXPECT_TRUE(Near(whole.pixel(0, 0), top));
        QPoint last = horizontal ? QPoint(63, 10) : QPoint(10, 63);
        EXPECT_TRUE(Near(whole.pixel(last), bottom, 5));
        // constant across the gradient's axis
        EXPECT_EQ(whole.pixel(horizontal ? QPoint(5, 0) : QPoint(0, 5)),
                  whole.pixel(horizontal ? QPoint(5, 63) : QPoint(63, 5)));
        for (int i = 0; i < 64; ++i) {
            QPoint at = horizontal ? QPoint(i, 32) : QPoint(32, i);
            QColor c = QColor::fromRgba(whole.pixel(at));
            EXPECT_TRUE(Near(parts.pixel(at), c, 1)) << i;
        }
    }
}

TEST(LayerDrawTest, IconsBitmapsNestedSetsAndText) {
    QPixmap halves(20, 10);
    {
        QPainter p(&halves);
        p.fillRect(0, 0, 10, 10, QColor(0, 255, 0));
        p.fillRect(10, 0, 10, 10, QColor(0, 0, 255));
    }
    QPixmap iconPixmap(16, 16);
    iconPixmap.fill(QColor(255, 128, 0));
    QBitmap mask(20, 10);
    mask.fill(Qt::color0);
    {
        QPainter p(&mask);
        p.fillRect(0, 0, 20, 5, Qt::color1);  // only the top half is drawn
    }

    CLayerDraw inner;
    inner.AddSolidColor(QRect(0, 0, 10, 10), QColor(90, 90, 90));
    inner.AddSolidColor(QRect(10, 0, 10, 10), QColor(160, 160, 160));

    CLayerDraw layers;
    layers.AddIcon(QRect(0, 0, 32, 32), QIcon(iconPixmap));
    layers.AddBitmap(QRect(40, 0, 10, 10), halves, QRect(10, 0, 10, 10));  // the right half
    layers.AddBitmap(QRect(60, 0, 20, 10), halves, std::nullopt, mask);
    layers.AddAlphaBitmap(QRect(90, 0, 10, 10), halves, 255);
    layers.AddLayer(QRect(0, 40, 10, 10), &inner, QRect(10, 0, 10, 10));  // the inner right half
    layers.AddText(QRect(40, 40, 60, 30), "<font color=0000FF size=20>MM</font>");
    ASSERT_EQ(layers.Layers().size(), 6u);
    EXPECT_EQ(layers.Layers()[0]->kind, 2);
    EXPECT_EQ(layers.Layers()[0]->source, QRect(0, 0, 32, 32));
    EXPECT_EQ(layers.Layers()[3]->kind, 4);
    EXPECT_EQ(layers.Layers()[5]->kind, 7);

    QImage img = Blank(100, 100);
    {
        QPainter p(&img);
        layers.Draw(p, img.rect(), img.rect());
    }
    EXPECT_TRUE(Near(img.pixel(16, 16), QColor(255, 128, 0)));  // stretched to 32 x 32
    EXPECT_TRUE(Near(img.pixel(31, 31), QColor(255, 128, 0)));
    EXPECT_TRUE(Near(img.pixel(45, 5), QColor(0, 0, 255)));
    EXPECT_TRUE(Near(img.pixel(62, 2), QColor(0, 255, 0)));
    EXPECT_TRUE(Near(img.pixel(75, 2), QColor(0, 0, 255)));
    EXPECT_EQ(qAlpha(img.pixel(62, 8)), 0);  // masked out
    EXPECT_EQ(qAlpha(img.pixel(95, 5)), 0);  // alpha bitmaps are not drawn
    EXPECT_TRUE(Near(img.pixel(5, 45), QColor(160, 160, 160)));
    bool blue = false;
    for (int y = 40; y < 70; ++y)
        for (int x = 40; x < 100; ++x)
            blue = blue || (qBlue(img.pixel(x, y)) > 200 && qRed(img.pixel(x, y)) < 60);
    EXPECT_TRUE(blue);

    // Text is drawn only where it keeps its size: a stretched target leaves it out.
    QImage scaled = Blank(200, 200);
    {
        QPainter p(&scaled);
        CLayerDraw text;
        text.AddText(QRect(0, 0, 60, 30), "<font color=0000FF size=20>MM</font>");
        text.Draw(p, QRect(0, 0, 200, 200), QRect(0, 0, 100, 100));
    }
    EXPECT_EQ(scaled, Blank(200, 200));
    // Moved but not stretched, it follows the target.
    QImage moved = Blank(100, 100);
    {
        QPainter p(&moved);
        CLayerDraw text;
        text.AddText(QRect(0, 0, 60, 30), "<font color=0000FF size=20>MM</font>");
        text.Draw(p, QRect(30, 50, 60, 30), QRect(0, 0, 60, 30));
    }
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (qAlpha(moved.pixel(x, y)) != 0) {
                EXPECT_TRUE(x >= 30 && y >= 50) << x << "," << y;
            }
}
