// Layout and paint of a vertical list with 1,000 and 10,000 children (labels with text, every
// tenth with a border), against reference runs in the same process: stacking the same rectangles
// in a plain loop, and filling them with QPainter directly.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "dui/UIlib.h"

using namespace DuiLib;

namespace {

// Times layout and painting of a DuiLib list, each beside a reference that does comparable work
// without the control tree. The two list benchmarks share a fixture that builds the rows and lays
// them out once before timing starts, so construction is not measured. The row height and window
// size are shared with the references, which keeps the geometry comparable.
constexpr int kWidth = 400;
constexpr int kHeight = 600;
constexpr int kRow = 24;

struct List {
    CPaintManagerUI pm;
    CVerticalLayoutUI* root = nullptr;
    explicit List(int count) {
        pm.SetClientSize(kWidth, kHeight);
        root = new CVerticalLayoutUI;
        root->EnableScrollBar(true, false);
        pm.AttachDialog(root);
        for (int i = 0; i < count; ++i) {
            auto* label = new CLabelUI;
            label->SetFixedHeight(kRow);
            label->SetText("Row " + std::to_string(i));
            label->SetBkColor(i % 2 ? 0xFFF5F8FA : 0xFFFFFFFF);
            if (i % 10 == 0) {
                label->SetBorderSize(1);
                label->SetBorderColor(0xFFCFD8DC);
            }
            root->Add(label);
        }
        // This first layout gives the rows their positions and the root its scroll range, which
        // the paint benchmark reads straight after construction.
        pm.UpdateLayout();
    }
};

void BM_DuiLayout(benchmark::State& state) {
    List list(int(state.range(0)));
    for (auto _ : state) {
        // Marks the root as needing layout again; without it UpdateLayout could find nothing to do
        // after the first pass.
        list.root->NeedUpdate();
        list.pm.UpdateLayout();
        benchmark::DoNotOptimize(list.root->GetItemAt(0)->GetPos());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ReferenceStackRects(benchmark::State& state) {
    std::vector<RECT> rects(size_t(state.range(0)));
    for (auto _ : state) {
        int y = 0;
        for (auto& r : rects) {
            // Rows stack without gaps: the third one is {0, 48, 392, 72}.
            r = RECT{0, y, kWidth - 8, y + kRow};
            y += kRow;
        }
        benchmark::DoNotOptimize(rects.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Paints the visible window of the list, scrolled to the middle.
void BM_DuiPaint(benchmark::State& state) {
    List list(int(state.range(0)));
    // Needs the finished layout for the range. At 1,000 rows the content is 24,000 high against a
    // window of 600, so the middle leaves rows hidden both above and below.
    list.root->SetScrollPos(SIZE{0, list.root->GetScrollRange().cy / 2});
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The painter lives for one iteration, so beginning and ending the painting are timed here
        // as in the reference.
        QPainter painter(&image);
        list.pm.Paint(&painter, RECT{0, 0, kWidth, kHeight});
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ReferencePaintRects(benchmark::State& state) {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    QFont font = QApplication::font();
    font.setPixelSize(12);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setFont(font);
        // Draws only what fits the window: 600 / 24 = 25 rows, whatever the benchmark's argument
        // is.
        for (int y = 0, i = 0; y < kHeight; y += kRow, ++i) {
            painter.fillRect(0, y, kWidth - 8, kRow, i % 2 ? QColor(0xF5, 0xF8, 0xFA) : Qt::white);
            painter.drawText(QRect(0, y, kWidth - 8, kRow), Qt::AlignVCenter, QString("Row %1").arg(i));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_DuiLayout)->Arg(1000)->Arg(10000);
BENCHMARK(BM_ReferenceStackRects)->Arg(1000)->Arg(10000);
BENCHMARK(BM_DuiPaint)->Arg(1000)->Arg(10000);
BENCHMARK(BM_ReferencePaintRects)->Arg(1000)->Arg(10000);

}  // namespace

int main(int argc, char** argv) {
    // The platform has to be chosen before QApplication is constructed, as it loads the platform
    // plugin then. QApplication also takes its own options out of argv before the benchmark
    // library parses the rest.
    if (!std::getenv("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
