// Top-level windows for the window-sharing benchmarks, made by an X connection of their own, as
// another X client would make them, and the plain reference query of their list. Needs an X display
// (xvfb-run).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include "win/TopWindows.h"

// The desktop's windows, made by another X client.
class BenchDesktop {
public:
    // windows top-level windows, programWindows of them announcing programPid, spread through the
    // stack; the others announce pids of their own.
    BenchDesktop(int windows, int programWindows, uint32_t programPid)
        : m_c(xcb_connect(nullptr, nullptr)),
          m_windows(windows),
          m_programWindows(programWindows),
          m_programPid(programPid) {}
    ~BenchDesktop() { xcb_disconnect(m_c); }
    BenchDesktop(const BenchDesktop&) = delete;
    BenchDesktop& operator=(const BenchDesktop&) = delete;

    bool make() {
        if (xcb_connection_has_error(m_c))
            return false;
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        const xcb_atom_t pidAtom = atom("_NET_WM_PID"), nameAtom = atom("_NET_WM_NAME"),
                         utf8 = atom("UTF8_STRING");
        for (int i = 0; i < m_windows; ++i) {
            const xcb_window_t w = xcb_generate_id(m_c);
            xcb_create_window(m_c, XCB_COPY_FROM_PARENT, w, screen->root, int16_t(20 + (i % 40) * 20),
                              int16_t(20 + (i / 40) * 60), 300, 200, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                              screen->root_visual, 0, nullptr);
            // Every twentieth window is the program's, spread through the stack.
            const uint32_t pid =
                i % (m_windows / m_programWindows) == 0 ? m_programPid : uint32_t(100000 + i);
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
    int m_windows;
    int m_programWindows;
    uint32_t m_programPid;
};

// The plain reference of the sharing benchmarks: one query of the window manager's list.
inline void BM_EwmhListQuery(benchmark::State& state) {
    size_t listed = 0;
    for (auto _ : state) {
        std::vector<uint32_t> windows = ListTopWindows();
        listed = windows.size();
        benchmark::DoNotOptimize(windows.data());
    }
    state.counters["windows"] = double(listed);
}
