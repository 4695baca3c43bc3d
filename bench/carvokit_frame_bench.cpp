// Projection frames at 1920x1080: screen capture (on the running X display), and change analysis
// plus encoding of six kinds of content, in frames per second of wall-clock time:
//   0 a two-colour hatch scrolled by a line, 1 a smooth gradient changing, 2 the gradient in a window
//     moving over the hatch (the easy frames);
//   3 a page of antialiased Latin and CJK text rendered with the installed fonts, scrolled a line a
//     frame; 4 a photograph panned (data/seeding.jpg, see data/README.md); 5 a window of rendered
//     text moving over rendered text; 6 a photograph-like picture made here (fractal noise over
//     gradients, with sensor-like grain) panned, as kind 4 was measured before the photograph came.
// The change analysis alone is reported as a ratio to a full-frame
// comparison of the same pair ("ratio" = analysis time / time of one memcmp over a whole frame that
// runs to the end). The encoder works on one thread; run it pinned to one core (taskset -c N).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringLiteral>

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

uint32_t Mix(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

// A picture of w x h pixels as the capture hands it over (0x00RRGGBB).
struct Canvas {
    int w = 0, h = 0;
    Image px;
    Canvas(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height) {}
    // The kW x kH part whose top left corner is (x, y), into frame.
    void Crop(int x, int y, Image& frame) const {
        for (int r = 0; r < kH; ++r)
            std::memcpy(&frame[static_cast<size_t>(r) * kW], &px[static_cast<size_t>(r + y) * w + x], kW * 4);
    }
};

// A tall page of text, Latin and CJK mixed, drawn by Qt with the installed fonts (antialiased,
// dark grey on white, some lines in colour, a heading now and then).
constexpr int kLineHeight = 22;

Canvas TextPage(int lines) {
    static const char* const kLatin[] = {
        "the",       "projection", "frames",   "of",       "a",    "shared",  "screen",  "are",
        "sent",      "to",         "box",      "whenever", "they", "change",  "meeting", "room",
        "slides",    "document",   "reviewed", "together", "with", "notes",   "and",     "comments",
        "Quarterly", "report:",    "figures",  "revenue",  "2026", "(draft)", "see",     "page",
        "Veltis",    "settings",   "window",   "message",  "file", "12.5%",   "sign-in", "update"};
    static const char* const kCjk[] = {"会议", "投屏", "文档", "消息", "共享", "屏幕", "内容", "更新",
                                       "我们", "今天", "讨论", "项目", "进度", "报告", "请",   "查看",
                                       "附件", "，",   "。",   "数据", "用户", "设置", "窗口", "文件"};
    QImage img(kW, lines * kLineHeight + kLineHeight, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    QFont body("DejaVu Sans");
    body.setPixelSize(15);
    body.setHintingPreference(QFont::PreferNoHinting);
    QFont cjk("WenQuanYi Micro Hei");
    cjk.setPixelSize(16);
    QFont heading("DejaVu Sans");
    heading.setPixelSize(18);
    heading.setBold(true);
    uint32_t seed = 7;
    auto next = [&seed](uint32_t n) { return (seed = Mix(seed + 0x9E3779B9u)) % n; };
    for (int line = 0; line < lines; ++line) {
        const int y = (line + 1) * kLineHeight - 6;
        const uint32_t kind = next(16);
        if (kind == 0)
            continue;  // a blank line between paragraphs
        QString text;
        const int words = 6 + static_cast<int>(next(14));
        const bool chinese = kind >= 10;
        for (int i = 0; i < words; ++i) {
            if (chinese)
                text += QString::fromUtf8(kCjk[next(sizeof kCjk / sizeof *kCjk)]);
            else
                text += QString::fromUtf8(kLatin[next(sizeof kLatin / sizeof *kLatin)]) + " ";
            if (next(5) == 0)
                text += chinese ? QString::fromUtf8(kLatin[next(sizeof kLatin / sizeof *kLatin)])
                                : QString::fromUtf8(kCjk[next(sizeof kCjk / sizeof *kCjk)]) + " ";
        }
        p.setFont(kind == 1 ? heading : (chinese ? cjk : body));
        p.setPen(kind == 2 ? QColor(0x1a, 0x5f, 0xb4)
                           : (kind == 3 ? QColor(0xa0, 0x30, 0x30) : QColor(0x20, 0x20, 0x20)));
        // Two columns of text, each cut at its right edge.
        p.setClipRect(0, 0, 960, img.height());
        p.drawText(40, y, text);
        p.setClipRect(1000, 0, 880, img.height());
        if (next(3) != 0)
            p.drawText(1000, y, text.left(text.size() * 2 / 3));
    }
    p.end();
    Canvas c(img.width(), img.height());
    for (int y = 0; y < c.h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(img.constScanLine(y));
        for (int x = 0; x < c.w; ++x)
            c.px[static_cast<size_t>(y) * c.w + x] = row[x] & 0x00FFFFFFu;
    }
    return c;
}

// A landscape-like picture: fractal value noise shaped into hills under a sky gradient, with a
// grain of a few levels on every pixel as a camera leaves it.
Canvas PhotoPicture(int w, int h) {
    auto lattice = [](int x, int y, uint32_t octave) {
        return static_cast<double>(Mix(static_cast<uint32_t>(x) * 73856093u ^
                                       static_cast<uint32_t>(y) * 19349663u ^ octave * 83492791u) &
                                   0xFFFF) /
               65535.0;
    };
    auto noise = [&](double x, double y, uint32_t octave) {
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        const double fx = x - x0, fy = y - y0;
        const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
        const double a = lattice(x0, y0, octave), b = lattice(x0 + 1, y0, octave);
        const double c = lattice(x0, y0 + 1, octave), d = lattice(x0 + 1, y0 + 1, octave);
        return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
    };
    auto fbm = [&](double x, double y, uint32_t salt) {
        double sum = 0, amp = 0.5, f = 1.0 / 256;
        for (uint32_t o = 0; o < 7; ++o, amp *= 0.5, f *= 2)
            sum += amp * noise(x * f, y * f, o + salt);
        return sum;
    };
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double ridge = h * (0.35 + 0.25 * fbm(x * 0.5, 0, 1));
            double r, g, b;
            if (y < ridge) {
                const double t = static_cast<double>(y) / ridge, cloud = fbm(x, y * 2.0, 20);
                r = 90 + 80 * t + 120 * std::max(0.0, cloud - 0.5);
                g = 140 + 60 * t + 110 * std::max(0.0, cloud - 0.5);
                b = 220 + 20 * t + 60 * std::max(0.0, cloud - 0.5);
            } else {
                const double t = (y - ridge) / (h - ridge), v = fbm(x, y, 40),
                             leaf = fbm(x * 4.0, y * 4.0, 60);
                r = 30 + 90 * v + 50 * t + 80 * leaf;
                g = 55 + 100 * v - 20 * t + 100 * leaf;
                b = 20 + 40 * v + 30 * leaf;
            }
            const double grain = static_cast<double>(Mix(static_cast<uint32_t>(y * w + x)) % 9) - 4;
            auto level = [grain](double v) {
                return static_cast<uint32_t>(std::clamp(v + grain, 0.0, 255.0));
            };
            c.px[static_cast<size_t>(y) * w + x] = level(r) << 16 | level(g) << 8 | level(b);
        }
    return c;
}

// The photograph shrunk to w x h (as a viewer shows it), or an empty canvas when it cannot be read.
Canvas RealPhoto(int w, int h) {
    QImage img(QStringLiteral(VT_BENCH_DATA_DIR "/seeding.jpg"));
    if (img.isNull())
        return Canvas(0, 0);
    img = img.scaled(w, h, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
              .convertToFormat(QImage::Format_RGB32);
    Canvas c(w, h);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(img.constScanLine(y));
        for (int x = 0; x < w; ++x)
            c.px[static_cast<size_t>(y) * w + x] = row[x] & 0x00FFFFFFu;
    }
    return c;
}

// Frames of one kind (see the head of this file); none when the photograph cannot be read.
std::vector<Image> MakeFrames(int kind) {
    std::vector<Image> frames(kFrames, Image(static_cast<size_t>(kW) * kH));
    if (kind == 3) {
        const Canvas page = TextPage(kH / kLineHeight + kFrames + 1);
        for (int i = 0; i < kFrames; ++i)
            page.Crop(0, i * kLineHeight, frames[i]);
        return frames;
    }
    if (kind == 4 || kind == 6) {
        constexpr int kDx = 6, kDy = 3;
        const int w = kW + kFrames * kDx, h = kH + kFrames * kDy;
        const Canvas photo = kind == 4 ? RealPhoto(w, h) : PhotoPicture(w, h);
        if (photo.w == 0)
            return {};
        for (int i = 0; i < kFrames; ++i)
            photo.Crop(i * kDx, i * kDy, frames[i]);
        return frames;
    }
    if (kind == 5) {
        // The page behind stays; a 800x560 window with a title bar and text of its own moves by
        // (24, 8) a frame.
        const Canvas page = TextPage(2 * kH / kLineHeight + 2);
        constexpr int kWinW = 800, kWinH = 560, kTitle = 30;
        for (int i = 0; i < kFrames; ++i) {
            Image& f = frames[i];
            page.Crop(0, 0, f);
            const int left = 200 + i * 24, top = 150 + i * 8;
            for (int y = 0; y < kWinH; ++y) {
                uint32_t* row = &f[static_cast<size_t>(top + y) * kW + left];
                if (y < kTitle || y == kWinH - 1) {
                    std::fill(row, row + kWinW, y < kTitle ? 0x00E8E8ECu : 0x00909098u);
                    continue;
                }
                std::memcpy(row, &page.px[static_cast<size_t>(kH + y) * page.w + 40], kWinW * 4);
                row[0] = row[kWinW - 1] = 0x00909098u;
            }
        }
        return frames;
    }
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

// Made once per kind: the benchmark library calls each case more than once.
const std::vector<Image>& Frames(int kind) {
    static std::map<int, std::vector<Image>> made;
    auto it = made.find(kind);
    if (it == made.end())
        it = made.emplace(kind, MakeFrames(kind)).first;
    return it->second;
}

void BM_AnalyzeAndEncode(benchmark::State& state) {
    const std::vector<Image>& frames = Frames(static_cast<int>(state.range(0)));
    if (frames.empty()) {
        state.SkipWithError("photograph not readable");
        return;
    }
    auto steps = MakeDefaultSteps();
    EncodeCfg cfg;
    for (auto& s : steps)
        cfg.steps.push_back(s.get());
    VEncode_imp enc;
    enc.InitEncode(cfg);
    size_t i = 0, bytes = 0;
    const auto start = std::chrono::steady_clock::now();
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
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["fps"] = wall > 0 ? static_cast<double>(state.iterations()) / wall : 0;
    state.counters["KiB/frame"] =
        static_cast<double>(bytes) / 1024.0 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AnalyzeAndEncode)
    ->DenseRange(0, 6)
    ->ArgName("kind")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_AnalysisVsMemcmp(benchmark::State& state) {
    const std::vector<Image>& frames = Frames(static_cast<int>(state.range(0)));
    if (frames.empty()) {
        state.SkipWithError("photograph not readable");
        return;
    }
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
    ->DenseRange(0, 6)
    ->ArgName("kind")
    ->UseRealTime()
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
    // The text is drawn by Qt, which needs a GUI application but no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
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
