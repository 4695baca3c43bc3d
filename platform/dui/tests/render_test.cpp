// Painting: colours, borders, skin images with source, dest and corners, markup text and scale.
#include <filesystem>

#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>

#include "dui/TestDriver.h"
#include "dui/UIlib.h"
#include "testing/TempEnv.h"

using namespace DuiLib;

namespace {

// gtest builds a new fixture for each test, so a font, skin folder or DPI set on pm ends with that
// test. Within one test all Paint calls share pm, and what a skin refers to must be set before the
// call.
class RenderTest : public vt::test::TempEnvTest {
protected:
    // Lays out and paints skin into an image of the client size.
    QImage Paint(const std::string& skin, int cx, int cy) {
        // Manager, image and paint rectangle share one size, so a pixel of the image stands for
        // the client coordinate with the same numbers.
        pm.SetClientSize(cx, cy);
        CDialogBuilder builder;
        CControlUI* root = builder.Create(skin, nullptr, nullptr, &pm);
        // EXPECT, because ASSERT cannot be used in a function that returns a value; the builder's
        // message tells why the skin was not accepted.
        EXPECT_NE(root, nullptr) << builder.GetLastErrorMessage();
        pm.AttachDialog(root);
        QImage image(cx, cy, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels. White is also what the tests read as "nothing
        // drawn".
        image.fill(Qt::white);
        QPainter painter(&image);
        pm.Paint(&painter, RECT{0, 0, cx, cy});
        return image;
    }
    CPaintManagerUI pm;
};

TEST_F(RenderTest, BackgroundBorderAndGradient) {
    // Four columns of 20 pixels: a spans x 0 to 19, b 20 to 39, c 40 to 59 and d 60 to 79, so the
    // x of a sample picks its control.
    QImage img = Paint(R"(<HorizontalLayout>
        <Control name="a" width="20" bkcolor="#FFFF0000"/>
        <Control name="b" width="20" bkcolor="#00FF0000"/>
        <Control name="c" width="20" bkcolor="#00FF00" bordersize="2" bordercolor="#FF0000FF"/>
        <Control name="d" width="20" bordersize="0,0,0,3" bordercolor="#FF000000"/>
      </HorizontalLayout>)",
                       80, 20);
    EXPECT_EQ(img.pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(30, 10), qRgb(255, 255, 255));  // alpha 0 fills nothing
    EXPECT_EQ(img.pixel(50, 10), qRgb(0, 255, 0));      // six digits are opaque
    EXPECT_EQ(img.pixel(40, 0), qRgb(0, 0, 255));
    // x 41 is the second pixel of c's left edge: the border is 2 wide and lies inside the control.
    EXPECT_EQ(img.pixel(41, 10), qRgb(0, 0, 255));
    // The fourth border size is the bottom one: 3 rows, y 17 to 19, which row 19 hits and row 15
    // misses.
    EXPECT_EQ(img.pixel(70, 19), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(70, 15), qRgb(255, 255, 255));
}

TEST_F(RenderTest, ImagesUseSourceDestCornerFadeAndMask) {
    // Left half red, right half blue, with a magenta frame of 2 pixels.
    QImage src(20, 10, QImage::Format_ARGB32);
    src.fill(QColor(255, 0, 255));
    QPainter p(&src);
    p.fillRect(2, 2, 8, 6, Qt::red);
    // Blue covers x 10 to 17 and y 2 to 7. The skin below names it as source 10,2,18,8, so right
    // and bottom are exclusive.
    p.fillRect(10, 2, 8, 6, Qt::blue);
    p.end();
    auto file = env.path("img.png");
    ASSERT_TRUE(src.save(QString::fromStdString(file.string())));
    pm.SetSkinFolder(env.root().string());
    // The rows start at y 0, 20, 40, 60 and 100. A dest rectangle counts from its control's
    // corner, so 5,5,15,15 in the third row is y 45 to 54 of the image.
    QImage img = Paint(R"(<VerticalLayout>
        <Control name="whole" height="20" bkimage="img.png"/>
        <Control name="source" height="20" bkimage="file='img.png' source='10,2,18,8'"/>
        <Control name="dest" height="20" bkimage="file='img.png' source='2,2,10,8' dest='5,5,15,15'"/>
        <Control name="corner" height="40" bkimage="file='img.png' corner='2,2,2,2' mask='#FFFF00FF'"/>
        <Control name="fade" height="20" bkimage="file='img.png' source='10,2,18,8' fade='128'"/>
      </VerticalLayout>)",
                       100, 120);
    // 20 source pixels are spread over 100, so x 75 falls on source x 15, inside the blue part.
    EXPECT_EQ(img.pixel(75, 10), qRgb(0, 0, 255));     // whole image stretched: right half blue
    EXPECT_EQ(img.pixel(10, 30), qRgb(0, 0, 255));     // source picks the blue part
    EXPECT_EQ(img.pixel(10, 50), qRgb(255, 0, 0));     // dest 5..15 inside the control
    EXPECT_EQ(img.pixel(2, 42), qRgb(255, 255, 255));  // outside dest nothing is drawn
    EXPECT_EQ(img.pixel(0, 60), qRgb(255, 255, 255));  // masked frame is transparent
    // Stretched with the rest, the frame would be 10 pixels wide (2 * 100 / 20). As a corner it
    // keeps x 0 and 1, and red starts at 2.
    EXPECT_EQ(img.pixel(1, 80), qRgb(255, 255, 255));  // corners keep 2 pixels
    EXPECT_EQ(img.pixel(2, 80), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(97, 80), qRgb(0, 0, 255));
    QRgb faded = img.pixel(50, 110);
    // The image has a share of 128 in 255. Blue is 255 in both layers and stays; red comes from
    // the white below alone: 255 * 127 / 255 = 127.
    EXPECT_NEAR(qBlue(faded), 255, 1);
    EXPECT_NEAR(qRed(faded), 127, 3);  // half way to white
}

TEST_F(RenderTest, MissingImageDrawsNothing) {
    QImage img = Paint(R"(<Control bkimage="file='none.png'"/>)", 10, 10);
    EXPECT_EQ(img.pixel(5, 5), qRgb(255, 255, 255));
}

TEST_F(RenderTest, MarkupColoursFontsAndPlainText) {
    pm.AddFont(3, "DejaVu Sans", 20, true, false, false);
    // The first pair of tags is written with braces, the second with angle brackets, which must be
    // escaped to get through the XML.
    QImage img = Paint(R"(<VerticalLayout>
        <Label name="html" height="30" font="3" showhtml="true" text="{c #FF0000}WWWW{/c}&lt;c #0000FF&gt;WWWW&lt;/c&gt;"/>
        <Label name="plain" height="30" font="3" text="{c #FF0000}WWWW{/c}"/>
      </VerticalLayout>)",
                       300, 60);
    // Counts exact matches only. Smoothed glyph edges have mixed colours and drop out, hence the
    // loose limit of 10 below.
    auto count = [&](QRgb colour, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < 300; ++x)
                n += img.pixel(x, y) == colour;
        return n;
    };
    EXPECT_GT(count(qRgb(255, 0, 0), 0, 30), 10);
    EXPECT_GT(count(qRgb(0, 0, 255), 0, 30), 10);
    EXPECT_EQ(count(qRgb(255, 0, 0), 30, 60), 0);  // without showhtml the tags are text
    // Both tag spellings vanish, {n} turns into a line break and a doubled brace into a single
    // one.
    EXPECT_EQ(CRenderEngine::StripHtml("{b}a{/b}<c #123456>b</c>{n}{{x}"), "ab\n{x}");
    EXPECT_EQ(CRenderEngine::StripHtml("{not a tag} <3"), "{not a tag} <3");
    SIZE big = pm.GetTextSize("WWWW", 3);
    SIZE normal = pm.GetTextSize("WWWW", -1);
    EXPECT_GT(big.cx, normal.cx);
    EXPECT_GT(big.cy, normal.cy);
}

// Offsets come from text (other people's too): they move right within the control at most, and
// neither they nor a control as wide as the coordinates go overflow the layout.
TEST_F(RenderTest, MarkupOffsetsAndWidthsStayInTheControlsRange) {
    // Measured rather than written as a number, so the expected edges hold with whatever default
    // font the machine has.
    const int abc = pm.GetTextSize("abc", -1).cx;
    struct Case {
        std::string text;
        RECT rc;
        UINT style;
        // An offset is cut to the width of the rectangle: the first case gives 100 + abc, the
        // second 10 + 100 + abc + 100. A negative one moves nothing, wrapped text stays within
        // 100, and a huge rectangle is measured as 1 << 24 wide from its left edge.
        LONG right;  // measured
    } const cases[] = {
        {"{x 2147483647}abc", {0, 0, 100, 20}, DT_SINGLELINE, 100 + abc},
        {"<x 2147483647>abc{x 2147483647}", {10, 0, 110, 20}, DT_SINGLELINE, 110 + abc + 100},
        {"{x -2147483647}abc", {0, 0, 100, 20}, DT_SINGLELINE, abc},
        {"{x 2147483647}abc", {0, 0, 100, 20}, DT_WORDBREAK, 100},
        {"{x 2147483647}abc", {-2147483647, 0, 2147483647, 20}, DT_SINGLELINE, -2147483647 + (1 << 24)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Only DT_CALCRECT yields a number to compare. The other two flag sets go through aligning
        // and eliding, which have to cope with the same extreme values.
        for (UINT extra :
             {UINT(DT_CALCRECT), UINT(DT_CENTER), UINT(DT_RIGHT | DT_END_ELLIPSIS | DT_VCENTER)}) {
            // A copy for each run, since DT_CALCRECT writes its result into the rectangle.
            RECT rc = c.rc;
            std::vector<RECT> links;
            QImage image(50, 20, QImage::Format_ARGB32);
            QPainter painter(&image);
            CRenderEngine::DrawHtmlText(&painter, &pm, rc, c.text, 0xFF000000, -1, c.style | extra, &links);
            if (extra == DT_CALCRECT)
                EXPECT_EQ(rc.right, c.right);
        }
    }
}

// A label with "pathellipsis" keeps both ends of a text too long for it: the middle gives way.
TEST_F(RenderTest, PathEllipsisKeepsBothEndsOfALongText) {
    const std::string path = "/home/someone/Documents/a-rather-long-folder-name/Veltis/FileRecv";
    const QString middle =
        QFontMetrics(pm.GetFont(-1)).elidedText(QString::fromStdString(path), Qt::ElideMiddle, 150);
    // Makes sure that the text was really cut in its middle; otherwise equal images would prove
    // nothing.
    ASSERT_TRUE(middle.startsWith("/home") && middle.endsWith("FileRecv") && middle.contains(QChar(0x2026)));
    const QImage elided = Paint("<Label text=\"" + path + "\" pathellipsis=\"true\"/>", 150, 20);
    const QImage expected = Paint("<Label text=\"" + middle.toStdString() + "\"/>", 150, 20);
    const QImage atEnd = Paint("<Label text=\"" + path + "\" endellipsis=\"true\"/>", 150, 20);
    EXPECT_EQ(elided, expected);
    // Guards against an attribute without effect: cutting at the end has to look different.
    EXPECT_NE(elided, atEnd);
    const QImage shortText = Paint("<Label text=\"/tmp\" pathellipsis=\"true\"/>", 150, 20);
    EXPECT_EQ(shortText, Paint("<Label text=\"/tmp\"/>", 150, 20));
}

TEST_F(RenderTest, WrappedTextEstimatesItsHeight) {
    QImage img =
        Paint(R"(<VerticalLayout><Text name="t" text="word word word word word word word word word word"/>
        <Control name="below" height="5"/></VerticalLayout>)",
              80, 300);
    CControlUI* t = pm.FindControl("t");
    int line = pm.GetDefaultFontInfo()->tmHeight;
    // A lower bound, as the number of lines depends on the font; ten words cannot fit 80 pixels in
    // one line.
    EXPECT_GE(t->GetHeight(), 3 * line);
    EXPECT_EQ(pm.FindControl("below")->GetPos().top, t->GetPos().bottom);
}

struct Hook : IRenderEngine {
    int calls = 0;
    void Render() override { ++calls; }
};

TEST_F(RenderTest, RenderHooksRunBeforePaintingAndOnTheirOwn) {
    Hook hook;
    CPaintManagerUI::AddExtRenderEngine(&hook);
    Paint("<Control/>", 10, 10);
    EXPECT_GE(hook.calls, 1);
    int before = hook.calls;
    // No Paint call happens here, so these two further calls come from the engine itself.
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return hook.calls >= before + 2; }));
    // The hook lives on the stack and the registration is static, so it must be taken out before
    // the test returns.
    CPaintManagerUI::RemoveExtRenderEngine(&hook);
    before = hook.calls;
    CTestDriver::Pump(std::chrono::milliseconds(60));
    EXPECT_EQ(hook.calls, before);
}

TEST_F(RenderTest, ScaleFollowsTheDpi) {
    EXPECT_EQ(pm.GetScale(), pm.GetDPI() < 120 ? 1.0 : pm.GetScale());
    // The scale is the DPI divided by 96: 192 gives 2.0 and 144 gives 1.5.
    pm.SetDPI(192);
    EXPECT_EQ(pm.GetScale(), 2.0);
    pm.SetDPI(144);
    EXPECT_EQ(pm.GetScale(), 1.5);
    pm.SetDPI(96);
    EXPECT_EQ(pm.GetScale(), 1.0);
}

}  // namespace
