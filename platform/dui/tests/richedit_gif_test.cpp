// Animated pictures in the rich edit: frames with their delays, each frame repainting the
// object's rectangle, stopping when the object leaves the document; pictures we cannot read.
#include <QDir>
#include <QFile>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QTextEdit>

#include "RichEditFixture.h"
#include "dui/PictureObject.h"

using namespace DuiLib;

namespace {

// A GIF of solid frames (8 x 8), each with its delay in hundredths of a second. The LZW data sends
// a clear code after every two pixels, so all codes stay 3 bits wide.
QByteArray MakeGif(const std::vector<std::pair<int, int>>& frames, int width = 8, int height = 8) {
    QByteArray g("GIF89a");
    auto u16 = [&](int v) {
        g += char(v & 0xFF);
        g += char((v >> 8) & 0xFF);
    };
    u16(width);
    u16(height);
    g += char(0xF1);  // global table of 4 colours
    g += char(0);
    g += char(0);
    const unsigned char table[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0};
    g.append(reinterpret_cast<const char*>(table), sizeof table);
    g += QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (auto [index, delay] : frames) {
        g += QByteArray("\x21\xF9\x04\x00", 4);
        u16(delay);
        g += QByteArray("\x00\x00", 2);
        g += char(0x2C);
        u16(0);
        u16(0);
        u16(std::min(width, 8));
        u16(std::min(height, 8));
        g += char(0);
        g += char(2);  // minimum code size
        QByteArray bits;
        uint32_t acc = 0;
        int n = 0;
        auto code = [&](int c) {
            acc |= uint32_t(c) << n;
            n += 3;
            while (n >= 8) {
                bits += char(acc & 0xFF);
                acc >>= 8;
                n -= 8;
            }
        };
        int pixels = std::min(width, 8) * std::min(height, 8);
        for (int p = 0; p < pixels; ++p) {
            if (p % 2 == 0)
                code(4);
            code(index);
        }
        code(5);
        if (n > 0)
            bits += char(acc & 0xFF);
        for (int at = 0; at < bits.size(); at += 255) {
            QByteArray block = bits.mid(at, 255);
            g += char(block.size());
            g += block;
        }
        g += char(0);
    }
    g += char(0x3B);
    return g;
}

class RichEditGif : public duitest::RichEditFixture {
protected:
    void SetUp() override {
        RichEditFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
    }
    std::string Write(const QString& name, const QByteArray& data) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return f.fileName().toStdString();
    }
    QColor ColorAt(LONG cp) {
        RECT rc;
        EXPECT_TRUE(rich->GetObjectRect(cp, &rc));
        RECT pos = rich->GetPos();
        QImage img = drv->GrabControl("rich");
        return img.pixelColor((rc.left + rc.right) / 2 - pos.left, (rc.top + rc.bottom) / 2 - pos.top);
    }
    QTemporaryDir dir;
};

// Counts the paints of the text view that cover a rectangle without covering the whole view.
class PaintWatch : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            QRect r = static_cast<QPaintEvent*>(e)->rect();
            if (r.contains(target) && r.size() != full)
                ++hits;
        }
        return false;
    }
    QRect target;
    QSize full;
    int hits = 0;
};

TEST_F(RichEditGif, FramesKeepTheirDelaysAndRepaintTheirRectangleUntilRemoved) {
    std::string path = Write("anim.gif", MakeGif({{0, 0}, {1, 3}, {2, 5}}));
    IPictureObject* pic = nullptr;
    ASSERT_EQ(CreatePictureObject(path, IID_IPictureObject, reinterpret_cast<void**>(&pic)), S_OK);
    ASSERT_EQ(pic->GetFrameCount(), 3);
    EXPECT_EQ(pic->GetFrameDelay(0), 100);  // 0: shown as browsers do
    EXPECT_EQ(pic->GetFrameDelay(1), 30);
    EXPECT_EQ(pic->GetFrameDelay(2), 50);
    EXPECT_EQ(pic->GetFrameDelay(3), 0);
    EXPECT_EQ(pic->GetPath(), path);
    EXPECT_FALSE(pic->IsAnimating());  // nobody watches it yet

    IOleObject* ole = nullptr;
    ASSERT_EQ(pic->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&ole)), S_OK);
    rich->SetText("gif: ");
    REOBJECT reo;
    reo.cp = 5;
    reo.poleobj = ole;
    ASSERT_EQ(rich->InsertObject(&reo), S_OK);
    ole->Release();
    EXPECT_TRUE(pic->IsAnimating());
    RECT rc;
    ASSERT_TRUE(rich->GetObjectRect(5, &rc));
    int dpi = rich->GetTextEdit()->logicalDpiX();
    EXPECT_EQ(rc.right - rc.left, HimetricToPixels(PixelsToHimetric(8, dpi), dpi));

    PaintWatch watch;
    QWidget* view = rich->GetTextEdit()->viewport();
    QPoint origin = view->mapTo(view->window(), QPoint(0, 0));
    watch.target = QRect(rc.left - origin.x(), rc.top - origin.y(), rc.right - rc.left, rc.bottom - rc.top);
    watch.full = view->size();
    view->installEventFilter(&watch);
    // Every frame in turn, each one painted.
    for (QColor want : {QColor(0, 255, 0), QColor(0, 0, 255), QColor(255, 0, 0)}) {
        EXPECT_TRUE(CTestDriver::WaitFor([&] { return ColorAt(5) == want; })) << want.name().toStdString();
    }
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return watch.hits >= 3; }));
    view->removeEventFilter(&watch);

    // Removed: no more frames; back by undo: running again.
    rich->SetSel(5, 6);
    rich->ReplaceSel("");
    EXPECT_FALSE(pic->IsAnimating());
    int frame = pic->GetCurrentFrame();
    CTestDriver::Pump(std::chrono::milliseconds(250));
    EXPECT_EQ(pic->GetCurrentFrame(), frame);
    rich->Undo();
    EXPECT_TRUE(pic->IsAnimating());
    rich->SetText("");
    EXPECT_FALSE(pic->IsAnimating());
    pic->Release();
}

TEST_F(RichEditGif, StillAndUnreadablePictures) {
    QImage still(12, 10, QImage::Format_RGB32);
    still.fill(Qt::magenta);
    std::string png = dir.filePath("still.png").toStdString();
    ASSERT_TRUE(still.save(QString::fromStdString(png)));
    IPictureObject* pic = nullptr;
    ASSERT_EQ(CreatePictureObject(png, IID_IPictureObject, reinterpret_cast<void**>(&pic)), S_OK);
    EXPECT_EQ(pic->GetFrameCount(), 1);
    IOleObject* ole = nullptr;
    ASSERT_EQ(pic->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&ole)), S_OK);
    REOBJECT reo;
    reo.poleobj = ole;
    rich->SetText("");
    ASSERT_EQ(rich->InsertObject(&reo), S_OK);
    EXPECT_FALSE(pic->IsAnimating());
    EXPECT_EQ(ColorAt(0), QColor(Qt::magenta));
    CLSID clsid;
    ASSERT_EQ(rich->GetObject(0, &reo, 0), S_OK);
    EXPECT_EQ(reo.clsid, CLSID_PictureObject);
    ole->GetUserClassID(&clsid);
    EXPECT_EQ(clsid, CLSID_PictureObject);
    ole->Release();
    pic->Release();

    QByteArray gif = MakeGif({{0, 0}, {1, 0}});
    const std::pair<QString, QByteArray> bad[] = {
        {"empty.gif", QByteArray()},
        {"text.gif", QByteArray("not a picture at all")},
        {"header.gif", gif.left(13)},
        {"cut.gif", gif.left(40)},
        {"huge.gif", MakeGif({{0, 0}}, 60000, 60000)},
        // small frames on a canvas wider than the limit, or larger than a canvas may be
        {"wide canvas.gif", MakeGif({{0, 0}, {1, 0}}, 65535, 1024)},
        {"large canvas.gif", MakeGif({{0, 0}}, kMaxPictureSide, 4096)},
    };
    for (const auto& [name, data] : bad) {
        void* p = reinterpret_cast<void*>(1);
        EXPECT_EQ(CreatePictureObject(Write(name, data), IID_IOleObject, &p), E_FAIL) << name.toStdString();
        EXPECT_EQ(p, nullptr);
    }
    void* p = nullptr;
    EXPECT_EQ(CreatePictureObject(dir.filePath("missing.gif").toStdString(), IID_IOleObject, &p), E_FAIL);
    EXPECT_EQ(CreatePictureObject(png, IID_IClassFactory, &p), E_NOINTERFACE);
    EXPECT_EQ(CreatePictureObject(png, IID_IOleObject, nullptr), E_POINTER);
}

// A picture made again from its file shows what the file holds now: the same frames while it is
// unchanged, the new ones once it was written again, nothing once it is gone.
TEST_F(RichEditGif, APictureMadeAgainFollowsItsFile) {
    auto frames = [](const std::string& path) {
        IPictureObject* pic = nullptr;
        if (CreatePictureObject(path, IID_IPictureObject, reinterpret_cast<void**>(&pic)) != S_OK || !pic)
            return -1;
        const int n = pic->GetFrameCount();
        pic->Release();
        return n;
    };
    const std::string path = Write("face.gif", MakeGif({{0, 10}, {1, 10}}));
    EXPECT_EQ(frames(path), 2);
    EXPECT_EQ(frames(path), 2);
    Write("face.gif", MakeGif({{0, 10}, {1, 10}, {2, 10}}));
    EXPECT_EQ(frames(path), 3);
    Write("face.gif", QByteArray("not a picture at all"));
    EXPECT_EQ(frames(path), -1);
    Write("face.gif", MakeGif({{2, 10}}));
    EXPECT_EQ(frames(path), 1);
    ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));
    EXPECT_EQ(frames(path), -1);
}

}  // namespace
