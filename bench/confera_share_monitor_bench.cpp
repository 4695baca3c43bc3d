// One tick of the meeting's program-share monitor on a display with 200 top-level windows, 10 of
// them the shared program's (each outline following its window, the window list read and
// classified), against the bare EWMH list query of the same windows. Needs an X display
// (xvfb-run); the windows are made by a connection of their own, as another X client would.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include "BenchDesktop.h"
#include "confera_share_windows/ShareManager.h"
#include "win/TopWindows.h"

namespace {

constexpr int kMonitorBenchWindows = 200;
constexpr int kMonitorBenchProgramWindows = 10;
// No window of this process exists but the program's.
constexpr int kMonitorBenchProgramPid = 1;

BENCHMARK(BM_EwmhListQuery)->Unit(benchmark::kMillisecond);

void BM_ShareMonitorTick(benchmark::State& state) {
    ShareManager manager;
    manager.startMonitor(kMonitorBenchProgramPid);
    // The first tick makes the outlines; the ones measured keep them in place, as a share does.
    manager.slot_MonitorShare();
    QApplication::processEvents();
    for (auto _ : state)
        manager.slot_MonitorShare();
    int outlined = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        outlined += w->isVisible() ? 1 : 0;
    state.counters["outlines"] = double(outlined);
    manager.stopMonitor();
    QApplication::processEvents();
}
BENCHMARK(BM_ShareMonitorTick)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "confera_share_monitor_bench: needs an X display (xvfb-run)\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    BenchDesktop desktop(kMonitorBenchWindows, kMonitorBenchProgramWindows,
                         uint32_t(kMonitorBenchProgramPid));
    if (!desktop.make()) {
        std::fprintf(stderr, "confera_share_monitor_bench: no X connection\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
