// The live layout canvas (confera/live) over the engine stand-in, journal off, in a shown window:
// the layout handed to the engine with 20 items on the canvas (8 cameras, 6 pictures, 6 captions),
// and one second of four cameras at 25 frames a second (each tick: a new 1920x1080 frame for each
// video item, then the canvas painted). Against a reference in the same process: one
// QPainter::drawImage of each frame into a picture the size of the canvas, at the items' places.
#include <vector>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "MeetingBenchMain.h"

#include "confera_live_windows/LV_VideoItem.h"
#include "confera_live_windows/LiveView.h"
#include "confera_live_windows/LiveViewControl.h"
#include "confera_services/KVideoHelper.h"
#include "confera_services/KVideoUiControl.h"
#include "plenova/Plenova.h"

namespace {

constexpr int kCanvasFrameWidth = 1920;
constexpr int kCanvasFrameHeight = 1080;
constexpr int kCanvasFramesASecond = 25;
constexpr short kCanvasLocal = 1;

// The registry the video items register with; frames are handed to them by the benchmark.
class CanvasBenchRegistry : public KVideoUiControl {
public:
    void addVideoWnd(KVideoHelper*) override {}
    void removeVideoWnd(KVideoHelper*) override {}
    QPixmap bgPixmap() override {
        QPixmap placeholder(320, 180);
        placeholder.fill(Qt::darkGray);
        return placeholder;
    }
};

// Two frames of the full size, handed out in turn as the engine hands out its pictures.
std::vector<Plenova::VideoImg> canvasBenchFrames() {
    std::vector<Plenova::VideoImg> frames;
    for (QRgb colour : {qRgb(40, 90, 160), qRgb(160, 90, 40)}) {
        QImage image(kCanvasFrameWidth, kCanvasFrameHeight, QImage::Format_ARGB32);
        image.fill(colour);
        Plenova::VideoImg frame;
        frame.width = kCanvasFrameWidth;
        frame.height = kCanvasFrameHeight;
        frame.data = QByteArray(reinterpret_cast<const char*>(image.constBits()), int(image.sizeInBytes()));
        frames.push_back(frame);
    }
    return frames;
}

// A shown canvas in a window of the live page's size, the current one of the controller.
struct CanvasBenchWindow {
    CanvasBenchWindow() {
        parent.resize(802, 452);
        view = new LiveView(&parent);
        LiveViewControl::instance()->setCurrentView(view);
        parent.show();
        QApplication::processEvents();
    }
    ~CanvasBenchWindow() {
        LiveViewControl::instance()->setCurrentView(nullptr);
        delete view;
    }
    std::vector<LV_VideoItem*> videoItems() const {
        std::vector<LV_VideoItem*> out;
        for (QGraphicsItem* item : view->videoItems())
            out.push_back(static_cast<LV_VideoItem*>(item));
        return out;
    }

    QWidget parent;
    LiveView* view = nullptr;
};

void canvasBenchOpenCameras(short first, int count) {
    for (int i = 0; i < count; ++i) {
        MemberLocalData member;
        member.member.termID = short(first + i);
        member.member.name = "Camera " + std::to_string(i);
        getMemberInstance()->addMember(member, 0);
        getMemberInstance()->setVideoStatus(0, short(first + i), Plenova::V_OPENED);
    }
}

void BM_CanvasCommitLayoutOf20Items(benchmark::State& state) {
    QTemporaryDir folder;
    const QString picture = folder.filePath("slide.png");
    QImage slide(640, 360, QImage::Format_RGB32);
    slide.fill(Qt::white);
    slide.save(picture);
    CanvasBenchWindow window;
    canvasBenchOpenCameras(10, 8);
    for (int i = 0; i < 8; ++i) {
        window.view->addVideoItem({short(10 + i), 1}, false);
        window.view->videoItems().value({short(10 + i), 1})->setPos(100 * i, 60 * i);
    }
    for (int i = 0; i < 6; ++i)
        window.view->addPicItem(picture);
    for (int i = 0; i < 6; ++i) {
        LiveTextInfo caption;
        caption.text = QStringLiteral("Caption %1").arg(i);
        window.view->addTextItem(caption);
    }
    getBroadCastInstance()->start(nullptr);
    if (!getBroadCastInstance()->isBroadcasting())
        state.SkipWithError("the broadcast did not start");
    for (auto _ : state)
        window.view->commitLayout();
    getBroadCastInstance()->stop();
    state.SetItemsProcessed(state.iterations() * 20);
}

void BM_CanvasFourFullHdVideosOneSecond(benchmark::State& state) {
    const std::vector<Plenova::VideoImg> frames = canvasBenchFrames();
    CanvasBenchWindow window;
    canvasBenchOpenCameras(20, 4);
    const QPointF places[] = {{0, 0}, {960, 0}, {0, 540}, {960, 540}};
    for (int i = 0; i < 4; ++i) {
        window.view->addVideoItem({short(20 + i), 1}, false);
        window.view->videoItems().value({short(20 + i), 1})->setPos(places[i]);
    }
    const std::vector<LV_VideoItem*> items = window.videoItems();
    int tick = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < kCanvasFramesASecond; ++frame, ++tick) {
            for (LV_VideoItem* item : items)
                item->setVideoFrame(frames[tick % 2]);
            window.view->viewport()->repaint();
        }
    }
    for (LV_VideoItem* item : items) {
        if (!item->hasPicture())
            state.SkipWithError("a video item showed no frame");
    }
    state.SetItemsProcessed(state.iterations() * kCanvasFramesASecond * 4);
}

// One second of the same frames, each drawn once into a canvas-sized picture at its item's place.
void BM_ReferenceDrawImageOneSecond(benchmark::State& state) {
    const std::vector<Plenova::VideoImg> records = canvasBenchFrames();  // the pictures' bytes
    std::vector<QImage> frames;
    for (const Plenova::VideoImg& frame : records)
        frames.emplace_back(reinterpret_cast<const uchar*>(frame.data.constData()), frame.width, frame.height,
                            QImage::Format_ARGB32);
    QImage canvas(800, 450, QImage::Format_ARGB32_Premultiplied);
    const double zoom = 800.0 / kCanvasFrameWidth;
    const QRectF places[] = {{0, 0, 640, 360}, {960, 0, 640, 360}, {0, 540, 640, 360}, {960, 540, 640, 360}};
    int tick = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < kCanvasFramesASecond; ++frame, ++tick) {
            QPainter painter(&canvas);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.scale(zoom, zoom);
            for (const QRectF& place : places)
                painter.drawImage(place, frames[tick % 2]);
        }
        benchmark::DoNotOptimize(canvas.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kCanvasFramesASecond * 4);
}

BENCHMARK(BM_CanvasCommitLayoutOf20Items)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanvasFourFullHdVideosOneSecond)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceDrawImageOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunMeetingBenchmarks(argc, argv, [] {
        KVideoUiControl::setMaker([] { return new CanvasBenchRegistry; });
        getPlenova()->init(Plenova::SDKInitDat(), nullptr);
        getBroadCastInstance()->setLiveDefinition(13);  // 1920x1080 output
        Plenova::Contact self;
        self.id = kCanvasLocal;
        getMemberInstance()->setMyself(self, kCanvasLocal);
        MemberLocalData local;
        local.member.termID = kCanvasLocal;
        local.member.name = "Local One";
        getMemberInstance()->addMember(local, CMemberMgr::kHost);
    });
}
