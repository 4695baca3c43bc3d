// Geometry of the sharing windows: the region the frame marks, its hit zones, and the borders
// around a shared program's windows.
#pragma once

#include <cstdint>
#include <vector>

#include "win/WinDef.h"

// Hit-test results of the region frame.
enum : int {
    kHitClient = 1,
    kHitCaption = 2,
    kHitLeft = 10,
    kHitRight = 11,
    kHitTop = 12,
    kHitTopLeft = 13,
    kHitTopRight = 14,
    kHitBottom = 15,
    kHitBottomLeft = 16,
    kHitBottomRight = 17,
};

// The shared region of a frame at frame (screen coordinates): below its toolbar, inside its border.
RECT SharedRegionOf(const RECT& frame, int toolbarHeight, int borderWidth);

struct RegionHitInput {
    bool overToolbar = false;  // the control under the point, or its parent, is the toolbar
    bool maximised = false;
    POINT point;   // client coordinates
    SIZE client;   // client size
    RECT sizeBox;  // the skin's size-box margins (left, top, right, bottom)
};
int RegionHitTest(const RegionHitInput& in);

// A border's rectangle: its target's grown by the border width on every side.
RECT BorderRectOf(const RECT& target, int borderWidth);

// A screen as the toolkit places windows on it: its rectangle in device pixels (the X server's)
// and how many device pixels make one logical pixel of the toolkit. The toolkit keeps the screen's
// top-left corner and scales from there.
struct ScreenScale {
    RECT device;
    double factor = 1;
};
// The logical rectangle of a program border whose target is at target in device pixels, on the
// screen that holds the target's centre (else the first one). The border lies below its target,
// so its ring may reach under the target's edges but never leaves a gap: the inner edges are
// rounded inwards.
RECT ProgramBorderRectOf(const RECT& target, int borderWidth, const std::vector<ScreenScale>& screens);
// A rectangle of the toolkit's in device pixels (what the capture reads), on the screen that
// holds its centre (else the first one); its size is scaled as the toolkit scales a window's.
RECT DeviceRectOf(const RECT& logical, const std::vector<ScreenScale>& screens);

struct BorderTarget {
    uint32_t window = 0;
    bool exists = true;
    bool visible = true;
};
enum class BorderAction { Place, Hide, Close, Create };
struct BorderStep {
    uint32_t target = 0;
    BorderAction action = BorderAction::Place;
};
// One program-share tick over the border registry: every bordered target is placed, hidden or its
// border closed; then each visible window of the shared program (top first) that is neither a
// border nor bordered gets a new one. The plan is made before anything changes, so the registry
// is never changed while it is walked.
std::vector<BorderStep> PlanBorderTick(const std::vector<BorderTarget>& bordered,
                                       const std::vector<uint32_t>& borderWindows,
                                       const std::vector<uint32_t>& programWindows);
