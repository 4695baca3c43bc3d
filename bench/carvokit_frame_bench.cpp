// Projection frames at 1920x1080: screen capture (on the running X display), and change analysis
// plus encoding of text-like, photo-like and moving content, in frames per second. The change
// analysis alone is reported as a ratio to a full-frame comparison of the same pair ("ratio" =
// analysis time / time of one memcmp over a whole frame that runs to the end). The encoder works on
// one thread; run it pinned to one core (taskset -c N) for the one-core figures.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/RectAnalyzer.h"
#include "core/ScreenInfo.h"
#include "core/VEncode.h"

namespace {

using namespace carvo;

constexpr int kW = 1920, kH = 1080, kFrames = 16;

using Image = std::vector<uint32_t>;

void Text(Image& px, int shift) {
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const int line = (y + shift) / 18;
            const bool ink = ((x * 7 + (y + shift) * 3) % 11 < 2) && (line % 3 != 2) && (x % 300 < 260);
            px[static_cast<size_t>(y) * kW + x] = ink ? 0x00202020 : 0x00FFFFFF;
        }
}

void Photo(Image& px, int t) {
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const int r = (x * 255) / kW, g = (y * 255) / kH;
            const int b = static_cast<int>(128 + 60 * std::sin((x + t * 5) / 9.0) * std::cos(y / 7.0));
            px[static_cast<size_t>(y) * kW + x] = (r << 16) | (g << 8) | b;
        }
}

// Frames of one kind: 0 text scrolling a line at a time, 1 a changing photo, 2 a photo window
// moving over text.
std::vector<Image> MakeFrames(int kind) {
    std::vector<Image> frames(kFrames, Image(static_cast<size_t>(kW) * kH));
    Image photo(static_cast<size_t>(kW) * kH);
    Photo(photo, 0);
    for (int i = 0; i < kFrames; ++i) {
        if (kind == 0) {
            Text(frames[i], i * 18);
        } else if (kind == 1) {
            Photo(frames[i], i);
        } else {
            Text(frames[i], 0);
            const int left = 200 + i * 24, top = 150 + i * 8;
            for (int y = top; y < top + 480; ++y)
                std::memcpy(&frames[i][static_cast<size_t>(y) * kW + left],
                            &photo[static_cast<size_t>(y) * kW], 640 * 4);
        }
    }
    return frames;
}

void BM_AnalyzeAndEncode(benchmark::State& state) {
    const std::vector<Image> frames = MakeFrames(static_cast<int>(state.range(0)));
    auto steps = MakeDefaultSteps();
    EncodeCfg cfg;
    for (auto& s : steps)
        cfg.steps.push_back(s.get());
    VEncode_imp enc;
    enc.InitEncode(cfg);
    size_t i = 0, bytes = 0;
    for (auto _ : state) {
        // At 24 bits the encoder reads the captured pixels in place and never writes them.
        auto* px = reinterpret_cast<uint8_t*>(const_cast<uint32_t*>(frames[i++ % frames.size()].data()));
        VImage img;
        enc.InitRGBDataByBmp(px, kW, kH, kW, kH, img);
        EncodeFrameInfo info;
        info.image = &img;
        CBuffer out;
        if (!enc.EncodeAFrame(out, info)) {
            state.SkipWithError("frame not encoded");
            return;
        }
        bytes += out.Length();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["KiB/frame"] =
        static_cast<double>(bytes) / 1024.0 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AnalyzeAndEncode)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("text0_photo1_moving2")
    ->Unit(benchmark::kMillisecond);

void BM_AnalysisVsMemcmp(benchmark::State& state) {
    const std::vector<Image> frames = MakeFrames(static_cast<int>(state.range(0)));
    // The reference compares a frame with an equal copy, so memcmp reads both frames to the end.
    const std::vector<Image> copies = frames;
    auto steps = MakeDefaultSteps();
    EncodeCfg cfg;
    for (auto& s : steps)
        cfg.steps.push_back(s.get());
    std::vector<VImage> images(frames.size());
    for (size_t k = 0; k < frames.size(); ++k) {
        images[k].SetGeometry(0, 0, kW, kH, 32);
        const uint32_t n = static_cast<uint32_t>(frames[k].size() * 4);
        images[k].pixels.Attach(reinterpret_cast<uint8_t*>(const_cast<uint32_t*>(frames[k].data())), n, n,
                                false);
    }
    RectAnalyzer an;
    double analysis = 0, reference = 0;
    size_t i = 0;
    int sink = 0;
    for (auto _ : state) {
        const size_t k = (i + 1) % images.size();
        const VImage& prev = images[i % images.size()];
        const VImage& cur = images[k];
        ++i;
        auto t0 = std::chrono::steady_clock::now();
        an.Reset(&cfg, &prev, &cur, 0);
        benchmark::DoNotOptimize(an.Analyze());
        an.Release();
        auto t1 = std::chrono::steady_clock::now();
        sink += std::memcmp(cur.pixels.Data(), copies[k].data(), cur.pixels.Length());
        auto t2 = std::chrono::steady_clock::now();
        analysis += std::chrono::duration<double>(t1 - t0).count();
        reference += std::chrono::duration<double>(t2 - t1).count();
    }
    benchmark::DoNotOptimize(sink);
    state.counters["ratio"] = reference > 0 ? analysis / reference : 0;
}
BENCHMARK(BM_AnalysisVsMemcmp)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("text0_photo1_moving2")
    ->Unit(benchmark::kMillisecond);

void BM_Capture(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no X display");
        return;
    }
    CScreenInfo screen;
    if (screen.CatchScreenDIB() != 0) {
        state.SkipWithError("capture failed");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(screen.CatchScreenDIB());
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Capture)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // A filter that matches nothing measures nothing: say so instead of a silent success.
    const size_t ran = benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (ran == 0) {
        std::fprintf(stderr, "no benchmark ran\n");
        return 1;
    }
    return 0;
}
