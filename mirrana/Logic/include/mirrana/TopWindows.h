// Top-level windows of the X display, through EWMH: the window manager's stacking list, or the root
// window's children when no window manager keeps one. Window handles are X window ids. Any thread;
// each call opens its own display connection.
#pragma once

#include <cstdint>

#include "zutils/ZArray.h"

// Appends every visible (mapped and viewable) top-level window, from the top of the z-order down.
void EnumTopWindows(ZArray<uint32_t>& windows);
// The process id the window announces (_NET_WM_PID); 0 when unknown.
uint32_t WindowProcessId(uint32_t window);
