// One tick of a program share on a display with 200 top-level windows, 10 of them the shared
// program's (the liveness check of its process, the window list with what each window announces,
// every border placed around its window and restacked below it), against the bare EWMH list query
// of the same windows. Needs an X display (xvfb-run); the program's windows are made by a
// connection of their own, as another X client would.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <QApplication>
#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include "BenchDesktop.h"
#include "ProjectWnd/ProgramWindows.h"
#include "dui/UIlib.h"
#include "win/TopWindows.h"

namespace {

constexpr int kShareBenchWindows = 200;
constexpr int kShareBenchProgramWindows = 10;
// A process that always runs stands for the shared program.
constexpr uint32_t kShareBenchProgramPid = 1;

BENCHMARK(BM_EwmhListQuery)->Unit(benchmark::kMillisecond);

void BM_ProgramShareTick(benchmark::State& state) {
    // The first tick makes the borders; the ones measured keep them in place, as a share does.
    CProgramBorders borders;
    borders.Tick(kShareBenchProgramPid);
    QApplication::processEvents();
    for (auto _ : state) {
        if (IsAnnouncedProcessAlive(kShareBenchProgramPid))
            borders.Tick(kShareBenchProgramPid);
    }
    state.counters["borders"] = double(borders.Targets().size());
    borders.CloseAll();
    // the borders leave the registry as they end, before it goes
    while (!borders.Targets().empty())
        QApplication::processEvents();
}
BENCHMARK(BM_ProgramShareTick)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "mirrana_program_share_bench: needs an X display (xvfb-run)\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    DuiLib::CPaintManagerUI::SetResourcePath(VT_MIRRANA_SOURCE_DIR);
    BenchDesktop desktop(kShareBenchWindows, kShareBenchProgramWindows, kShareBenchProgramPid);
    if (!desktop.make()) {
        std::fprintf(stderr, "mirrana_program_share_bench: no X connection\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
