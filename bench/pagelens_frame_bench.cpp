// Slide-animation frames of a 1920x1080 page with 20 shapes in flight, against the player's 40 ms
// tick at 25 frames a second ("tick_ratio" = time of one frame / 40 ms; it must stay well below 1).
// GetFrame draws the page the player has loaded (pictures decoded once, as the display manager
// keeps them), the work of every tick; FrameOfOtherPage is the manager's frame of a page it has not
// loaded (the file read, the pictures decoded and the frame drawn by a player of its own), asked for
// once per page shown elsewhere, never per tick: its ratio only gives the scale.
#include <chrono>
#include <cmath>
#include <memory>

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "EmfDeal.h"
#include "PPTAnimDisplay.h"
#include "PPT_fileDat.h"
#include "Pagelens_Imp.h"
#include "PptStream.h"

namespace {

constexpr int kW = 1920, kH = 1080, kShapes = 20;
constexpr double kTickSeconds = 0.040;

QByteArray png(const QImage& img) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

// A photo-like background and 20 shapes of 240x160 that all fly in together in step 1 (one group).
QByteArray slideData() {
    PPT_fileDat dat;
    dat.head.slideWidth = kW;
    dat.head.slideHeight = kH;
    auto page = std::make_unique<PPT_Page>();
    QImage bg(kW, kH, QImage::Format_RGB32);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            bg.setPixel(x, y, qRgb(x * 255 / kW, y * 255 / kH, int(128 + 100 * std::sin(x / 17.0))));
    page->picture = png(bg);
    for (int i = 0; i < kShapes; ++i) {
        QImage pic(240, 160, QImage::Format_ARGB32);
        pic.fill(QColor::fromHsv(i * 18, 200, 230, 220));
        auto shape = std::make_unique<PPT_Shape>();
        shape->shapeId = uint16_t(i + 1);
        shape->x = float(60 + (i % 5) * 360);
        shape->y = float(60 + (i / 5) * 250);
        shape->width = 240;
        shape->height = 160;
        shape->picture = png(pic);
        page->shapes.push_back(std::move(shape));
        auto effect = std::make_unique<PPT_Effect>();
        effect->order = uint16_t(i + 1);
        effect->shapeId = uint16_t(i + 1);
        effect->timing.duration = 1.0f;
        effect->timing.trigger = i == 0 ? 1 : 2;
        page->effects.push_back(std::move(effect));
    }
    dat.pages[0] = std::move(page);
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    pagelens::preparePptStream(s);
    dat.write(s);
    return out;
}

// Time of one frame over the tick, from the wall time of the timed loop.
class TickRatio {
public:
    TickRatio() : m_start(std::chrono::steady_clock::now()) {}
    void report(benchmark::State& state) const {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
        if (state.iterations() > 0)
            state.counters["tick_ratio"] = seconds / double(state.iterations()) / kTickSeconds;
    }

private:
    std::chrono::steady_clock::time_point m_start;
};

void BM_GetFrame(benchmark::State& state) {
    PPTAnimDisplay player;
    if (!player.loadPage(0, slideData(), 25)) {
        state.SkipWithError("the page does not load");
        return;
    }
    player.setCacheImage(true);
    player.setStep(1);
    uint32_t t = 0;
    const TickRatio ratio;
    for (auto _ : state) {
        player.setStepTime(t);
        t = (t + 40) % 1000;
        benchmark::DoNotOptimize(player.getFrame());
    }
    ratio.report(state);
}
BENCHMARK(BM_GetFrame)->Unit(benchmark::kMillisecond);

void BM_FrameOfOtherPage(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath("page0");
    rsltDat dat;
    dat.format = DocCovRslt::PAGE_FORMAT_PPTANIM;
    dat.data = slideData();
    EmfDeal::writeRsltFile(file, dat);
    Pagelens_Imp mgr;
    mgr.init(DocCovRslt::DOCRSLT_PPT, 1);
    mgr.addDocPage(0, file);
    const TickRatio ratio;
    for (auto _ : state)
        benchmark::DoNotOptimize(mgr.getImage({0, 1, 500}));
    ratio.report(state);
}
BENCHMARK(BM_FrameOfOtherPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
