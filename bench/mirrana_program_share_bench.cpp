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

#include "ProjectWnd/ProgramWindows.h"
#include "dui/UIlib.h"
#include "win/TopWindows.h"

namespace {

constexpr int kShareBenchWindows = 200;
constexpr int kShareBenchProgramWindows = 10;
// A process that always runs stands for the shared program.
constexpr uint32_t kShareBenchProgramPid = 1;

// The desktop's windows, made by another X client.
class ShareBenchDesktop {
public:
    ShareBenchDesktop() : m_c(xcb_connect(nullptr, nullptr)) {}
    ~ShareBenchDesktop() { xcb_disconnect(m_c); }
    ShareBenchDesktop(const ShareBenchDesktop&) = delete;
    ShareBenchDesktop& operator=(const ShareBenchDesktop&) = delete;

    bool make() {
        if (xcb_connection_has_error(m_c))
            return false;
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        const xcb_atom_t pidAtom = atom("_NET_WM_PID"), nameAtom = atom("_NET_WM_NAME"),
                         utf8 = atom("UTF8_STRING");
        for (int i = 0; i < kShareBenchWindows; ++i) {
            const xcb_window_t w = xcb_generate_id(m_c);
            xcb_create_window(m_c, XCB_COPY_FROM_PARENT, w, screen->root, int16_t(20 + (i % 40) * 20),
                              int16_t(20 + (i / 40) * 60), 300, 200, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                              screen->root_visual, 0, nullptr);
            // Every twentieth window is the program's, spread through the stack.
            const uint32_t pid = i % (kShareBenchWindows / kShareBenchProgramWindows) == 0
                                     ? kShareBenchProgramPid
                                     : uint32_t(100000 + i);
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, w, pidAtom, XCB_ATOM_CARDINAL, 32, 1, &pid);
            const std::string title = "Window " + std::to_string(i);
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, w, nameAtom, utf8, 8, uint32_t(title.size()),
                                title.data());
            xcb_map_window(m_c, w);
        }
        free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
        return true;
    }

private:
    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
        return a;
    }

    xcb_connection_t* m_c;
};

void BM_EwmhListQuery(benchmark::State& state) {
    size_t listed = 0;
    for (auto _ : state) {
        std::vector<uint32_t> windows = ListTopWindows();
        listed = windows.size();
        benchmark::DoNotOptimize(windows.data());
    }
    state.counters["windows"] = double(listed);
}
BENCHMARK(BM_EwmhListQuery)->Unit(benchmark::kMillisecond);

void BM_ProgramShareTick(benchmark::State& state) {
    // The first tick makes the borders; the ones measured keep them in place, as a share does.
    TickProgramBorders(kShareBenchProgramPid);
    QApplication::processEvents();
    for (auto _ : state) {
        if (IsAnnouncedProcessAlive(kShareBenchProgramPid))
            TickProgramBorders(kShareBenchProgramPid);
    }
    state.counters["borders"] = double(ProgramBorderTargets().size());
    CloseProgramBorders();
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
    ShareBenchDesktop desktop;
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
