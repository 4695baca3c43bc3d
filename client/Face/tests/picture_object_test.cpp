// The picture control's object made as the client makes it: ids and path read back, animated
// pictures ask their container to redraw them frame by frame, addresses show the loading picture.
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "../tools/GifWriter.h"
#include "Face/Utils.h"
#include "FaceTestUtil.h"
#include "com/ComImpl.h"
#include "testing/EventLoop.h"

using namespace facetest;

namespace {

// Counts the redraw requests of a view.
class CountingSink final : public ComObjectImpl<IAdviseSink> {
public:
    // Both ids map to the same pointer. Reference counting is inherited from ComObjectImpl.
    HRESULT QueryInterface(const IID& riid, void** ppv) override {
        auto* self = static_cast<IAdviseSink*>(this);
        return QueryFromTable(riid, ppv, {{IID_IUnknown, self}, {IID_IAdviseSink, self}});
    }
    // The aspect and index are ignored, so a change of any kind counts.
    void OnViewChange(DWORD, LONG) override { ++changes; }
    int changes = 0;

private:
    // Private, so a sink can't live on the stack or be deleted by a test; it is given up through
    // Release.
    ~CountingSink() override = default;
};

class PictureObjectTest : public InputFixture {
protected:
    // The caller owns the reference and must release it. The pointer starts as null, so a failed
    // creation can be caught by the caller's ASSERT_NE.
    IPicvaneObject* Make() {
        IPicvaneObject* pic = nullptr;
        EXPECT_EQ(GetImageOleInstance("", IID_IPicvaneObject, reinterpret_cast<void**>(&pic)), S_OK);
        return pic;
    }
    // The string is freed right after the call, so a path read back later must come from the
    // object's own copy.
    void Open(IPicvaneObject* pic, const std::string& path, HRESULT expected = S_OK) {
        BSTR b = SysAllocStringUtf8(path);
        EXPECT_EQ(pic->OpenPicture(b), expected) << path;
        SysFreeString(b);
    }
    // Asks the object's IOleObject side for its size, which OLE gives in hundredths of a
    // millimetre. At 96 dots per inch, 40 pixels are about 1058 such units.
    SIZE ExtentPixels(IPicvaneObject* pic) {
        IOleObject* ole = nullptr;
        pic->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&ole));
        SIZEL e{};
        ole->GetExtent(DVASPECT_CONTENT, &e);
        ole->Release();
        // At the screen's resolution, as the object made it.
        QScreen* screen = QGuiApplication::primaryScreen();
        return SIZE{HimetricToPixels(e.cx, qRound(screen->logicalDotsPerInchX())),
                    HimetricToPixels(e.cy, qRound(screen->logicalDotsPerInchY()))};
    }
};

TEST_F(PictureObjectTest, IdsPathAndSizes) {
    IPicvaneObject* pic = Make();
    ASSERT_NE(pic, nullptr);
    pic->PutFaceId(42);
    pic->PutFaceIndex(7);
    int id = 0, index = 0;
    pic->FetchFaceId(&id);
    pic->FetchFaceIndex(&index);
    EXPECT_EQ(id, 42);
    EXPECT_EQ(index, 7);
    RECT rc{};
    EXPECT_EQ(pic->FetchRect(&rc), E_FAIL);  // in no rich edit

    struct Case {
        const char* name;
        std::string path;
        BOOL scale;
        int size;
        HRESULT hr;
        SIZE pixels;
    };
    // Scaling keeps the proportions and only shrinks: 100 x 50 with a hint of 40 becomes 40 x 20,
    // while 30 x 20 stays as it is. An address has no size yet and gets 40 x 40.
    const Case cases[] = {
        {"own size", Picture("a.png", 30, 20), FALSE, 40, S_OK, {30, 20}},
        {"fits the hint", Picture("b.png", 30, 20), TRUE, 40, S_OK, {30, 20}},
        {"shrunk to the hint", Picture("c.png", 100, 50), TRUE, 40, S_OK, {40, 20}},
        {"an address loads", "http://example.test/p.gif", TRUE, 40, S_OK, {40, 40}},
        {"not a picture", dir.filePath("none.png").toStdString(), TRUE, 40, E_FAIL, {40, 40}},
    };
    for (const Case& c : cases) {
        // One object serves all the rows, so the hint is set anew before each open.
        pic->PutScaleHint(c.scale, c.size);
        Open(pic, c.path, c.hr);
        BSTR path = nullptr;
        ASSERT_EQ(pic->FetchPath(&path), S_OK);
        // The path is checked for the failing row too: a refused picture still reports the path it
        // was asked to open.
        EXPECT_EQ(BstrToUtf8(path), c.path) << c.name;
        SysFreeString(path);
        const SIZE px = ExtentPixels(pic);
        // After a failed open the size is left unchecked.
        if (c.hr == S_OK) {
            EXPECT_EQ(px.cx, c.pixels.cx) << c.name;
            EXPECT_EQ(px.cy, c.pixels.cy) << c.name;
        }
    }
    pic->Release();
}

TEST_F(PictureObjectTest, AnimatedPicturesAskForEachFrame) {
    std::vector<gifwriter::Frame> frames;
    for (Qt::GlobalColor c : {Qt::red, Qt::green}) {
        QImage img(12, 12, QImage::Format_RGB32);
        img.fill(c);
        // 10 hundredths of a second per frame, so two redraw requests take about 200 ms.
        frames.push_back({img, 10});
    }
    const std::string path = dir.filePath("anim.gif").toStdString();
    QFile gif(QString::fromStdString(path));
    ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
    gif.write(gifwriter::WriteGif(frames));
    gif.close();

    IPicvaneObject* pic = Make();
    ASSERT_NE(pic, nullptr);
    Open(pic, path);
    IViewObject* view = nullptr;
    ASSERT_EQ(pic->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(&view)), S_OK);
    // The test keeps its own reference, so the count can still be read after the view has let go
    // of the sink.
    auto* sink = new CountingSink;
    view->SetAdvise(DVASPECT_CONTENT, 0, sink);
    EXPECT_TRUE(vt::test::PumpUntil([&] { return sink->changes >= 2; }));

    // Each frame is drawn on the background colour.
    QImage drawn(12, 12, QImage::Format_RGB32);
    drawn.fill(Qt::black);
    {
        // The inner block ends the painter before the image's pixels are read.
        QPainter p(&drawn);
        const RECT bounds{0, 0, 12, 12};
        EXPECT_EQ(view->Draw(DVASPECT_CONTENT, &p, &bounds), S_OK);
    }
    // Which frame is showing depends on timing, so either colour will do; black would mean that
    // nothing was drawn.
    EXPECT_TRUE(drawn.pixelColor(5, 5) == QColor(Qt::red) || drawn.pixelColor(5, 5) == QColor(Qt::green));

    view->SetAdvise(0, 0, nullptr);
    const int seen = sink->changes;
    // 250 ms is longer than two frame delays, so an animation still running would raise the count.
    DuiLib::CTestDriver::Pump(std::chrono::milliseconds(250));
    EXPECT_EQ(sink->changes, seen);  // nobody watches: it stops
    sink->Release();
    view->Release();
    pic->Release();
}

}  // namespace
