// The token drawn into a picture and inside the toolkit's rich edit: its text in RGB(0,110,254),
// left-aligned at three pixels below the top of its rectangle.
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>

#include "RichEditFixture.h"
#include "TagmarkTestUtil.h"

using namespace tagmark_test;

namespace {

const QColor kTokenColour(0, 110, 254);

// Draws into a white picture of 240 x 60 with a 16-pixel font and no antialiasing, so that the
// text's pixels are the pen's colour exactly.
QImage Picture(const std::function<void(QPainter&)>& draw) {
    QImage image(240, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    QFont font;
    font.setPixelSize(16);
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    draw(p);
    return image;
}

QRect ColouredBox(const QImage& image, const std::function<bool(QColor)>& coloured) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (coloured(image.pixelColor(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

TEST(AtTokenDrawingTest, DrawsItsTextInBlueThreePixelsBelowTheTop) {
    Ref<IAtToken> token(MakeToken());
    Ref<IViewObject> view = Query<IViewObject>(token.get(), IID_IViewObject);
    const RECT bounds{12, 7, 200, 40};

    const QImage empty =
        Picture([&](QPainter& p) { EXPECT_EQ(view->Draw(DVASPECT_CONTENT, &p, &bounds), S_OK); });
    EXPECT_TRUE(ColouredBox(empty, [](QColor c) { return c != Qt::white; }).isNull());

    BSTR text = Bstr(u"@Alice");
    token->put_Text(text);
    SysFreeString(text);
    const QImage drawn =
        Picture([&](QPainter& p) { EXPECT_EQ(view->Draw(DVASPECT_CONTENT, &p, &bounds), S_OK); });
    const QRect ink = ColouredBox(drawn, [](QColor c) { return c != Qt::white; });
    ASSERT_FALSE(ink.isNull());
    EXPECT_EQ(ColouredBox(drawn, [](QColor c) { return c != Qt::white && c != kTokenColour; }), QRect());
    EXPECT_GE(ink.top(), 7 + 3);
    EXPECT_GE(ink.left(), 12);

    // The same text set at (left, top + 3) by hand gives the same picture.
    const QImage expected = Picture([](QPainter& p) {
        p.setPen(kTokenColour);
        p.drawText(QRectF(12, 10, 1000, 1000), Qt::AlignLeft | Qt::AlignTop, "@Alice");
    });
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(view->Draw(DVASPECT_THUMBNAIL, nullptr, &bounds), DV_E_DVASPECT);
}

namespace {

class AtTokenInRichEditTest : public duitest::RichEditFixture {};

}  // namespace

TEST_F(AtTokenInRichEditTest, InsertedAsTheClientDoesItShowsInItsRectangle) {
    rich->SetText("hi ");
    rich->SetSel(3, 3);
    {
        Ref<IAtToken> token(MakeToken());
        Ref<IOleObject> ole = Query<IOleObject>(token.get(), IID_IOleObject);
        Ref<IOleClientSite> site;
        ASSERT_EQ(rich->GetClientSite(site.out()), S_OK);
        ASSERT_EQ(ole->SetClientSite(site.get()), S_OK);
        token->SetLength(60);
        BSTR id = Bstr(u"p-7");
        BSTR text = Bstr(u"@Bob");
        token->put_ProfileID(id);
        token->put_Text(text);
        SysFreeString(id);
        SysFreeString(text);
        DuiLib::REOBJECT reo;
        reo.cp = DuiLib::REO_CP_SELECTION;
        reo.clsid = CLSID_AtToken;
        reo.poleobj = ole.get();
        reo.polesite = site.get();
        reo.dvaspect = DVASPECT_CONTENT;
        reo.dwFlags = DuiLib::REO_BELOWBASELINE;
        ASSERT_EQ(rich->InsertObject(&reo), S_OK);
    }
    RECT rc{};
    ASSERT_TRUE(rich->GetObjectRect(3, &rc));
    EXPECT_EQ(rc.right - rc.left, 60);
    EXPECT_EQ(rc.bottom - rc.top, 26);

    const QImage grab = drv->GrabControl("rich").convertToFormat(QImage::Format_RGB32);
    const RECT pos = rich->GetPos();
    const QRect object =
        QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top).translated(-pos.left, -pos.top);
    // Antialiased glyphs blend into the background: count the strongly blue pixels.
    const QRect ink =
        ColouredBox(grab, [](QColor c) { return c.blue() > 200 && c.red() < 120 && c.green() < 170; });
    ASSERT_FALSE(ink.isNull());
    EXPECT_TRUE(object.contains(ink))
        << "ink " << ink.x() << "," << ink.y() << " object " << object.x() << "," << object.y();
    EXPECT_GE(ink.top(), object.top() + 3);
    EXPECT_FALSE(ColouredBox(grab, [](QColor c) { return c == kTokenColour; }).isNull());
}
