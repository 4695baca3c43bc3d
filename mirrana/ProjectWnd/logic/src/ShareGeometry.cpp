/*
 * Computes the rectangles, hit zones and border steps of the sharing windows from plain numbers,
 * without calling the window system. The two scaled conversions first find the screen through
 * ScreenOf, then scale offsets from that screen's corner. They round differently on purpose: one
 * follows the toolkit's sizes, the other keeps a border tight to its target.
 */
#include "ProjectWndLogic/ShareGeometry.h"

#include <algorithm>
#include <cmath>

// A frame of (0, 0, 800, 600) with toolbar 40 and border 4 gives (4, 44, 796, 596). Nothing is
// clamped, so the frame must be larger than its toolbar and borders.
RECT SharedRegionOf(const RECT& frame, int toolbarHeight, int borderWidth) {
    RECT r = frame;
    r.top += toolbarHeight;
    r.left += borderWidth;
    r.top += borderWidth;
    r.right -= borderWidth;
    r.bottom -= borderWidth;
    return r;
}

int RegionHitTest(const RegionHitInput& in) {
    // Comes before the maximised test, so the toolbar still answers as caption when the frame is
    // maximised, while the edges then no longer resize.
    if (in.overToolbar)
        return kHitCaption;
    if (in.maximised)
        return kHitClient;
    const POINT& pt = in.point;
    const bool nearLeft = pt.x < in.sizeBox.left;
    const bool nearRight = pt.x >= in.client.cx - in.sizeBox.right;
    // The top and bottom strips are tested before the sides, as the corners lie in both; the top
    // wins if the strips overlap.
    if (pt.y < in.sizeBox.top)
        return nearLeft ? kHitTopLeft : nearRight ? kHitTopRight : kHitTop;
    if (pt.y >= in.client.cy - in.sizeBox.bottom)
        return nearLeft ? kHitBottomLeft : nearRight ? kHitBottomRight : kHitBottom;
    if (nearLeft)
        return kHitLeft;
    if (nearRight)
        return kHitRight;
    return kHitClient;
}

RECT BorderRectOf(const RECT& target, int borderWidth) {
    RECT r;
    r.left = target.left - borderWidth;
    r.top = target.top - borderWidth;
    r.right = target.right + borderWidth;
    r.bottom = target.bottom + borderWidth;
    return r;
}

namespace {

struct Placement {
    double factor = 1;
    LONG left = 0;  // the screen's top-left corner, the same in both kinds of pixels
    LONG top = 0;
};

// The screen that holds the rectangle's centre (in device pixels, or in logical ones), else the
// first one.
Placement ScreenOf(const RECT& r, const std::vector<ScreenScale>& screens, bool logical) {
    const LONG cx = r.left + (r.right - r.left) / 2;
    const LONG cy = r.top + (r.bottom - r.top) / 2;
    const ScreenScale* found = screens.empty() ? nullptr : &screens.front();
    for (const ScreenScale& s : screens) {
        // A logical extent is the device extent divided by the factor: a screen 3840 wide at
        // factor 2 covers 1920 logical pixels from its left edge. A factor of zero or less counts
        // as 1, which also avoids dividing by zero.
        const double f = logical && s.factor > 0 ? s.factor : 1.0;
        if (cx >= s.device.left && cx < s.device.left + (s.device.right - s.device.left) / f &&
            cy >= s.device.top && cy < s.device.top + (s.device.bottom - s.device.top) / f) {
            found = &s;
            break;
        }
    }
    // Without screens the defaults stay, factor 1 and origin 0, so DeviceRectOf returns its input
    // unchanged.
    Placement p;
    if (found) {
        p.factor = found->factor > 0 ? found->factor : 1.0;
        p.left = found->device.left;
        p.top = found->device.top;
    }
    return p;
}

}  // namespace

RECT DeviceRectOf(const RECT& logical, const std::vector<ScreenScale>& screens) {
    const Placement p = ScreenOf(logical, screens, true);
    RECT device;
    device.left = p.left + std::lround((logical.left - p.left) * p.factor);
    device.top = p.top + std::lround((logical.top - p.top) * p.factor);
    // The size is rounded on its own, not taken from a scaled right edge. At factor 1.5 and origin
    // 0, left 1 and right 4 become 2 and 2 + 5 = 7, where scaling the right edge would give 6.
    device.right = device.left + std::lround((logical.right - logical.left) * p.factor);
    device.bottom = device.top + std::lround((logical.bottom - logical.top) * p.factor);
    return device;
}

RECT ProgramBorderRectOf(const RECT& target, int borderWidth, const std::vector<ScreenScale>& screens) {
    const Placement p = ScreenOf(target, screens, false);
    // The slack keeps an exact quotient from rounding away (150 / 1.5 may come out a hair off 100).
    constexpr double kSlack = 1e-9;
    auto inwardUp = [&](LONG v, LONG origin) {
        return origin + static_cast<LONG>(std::ceil((v - origin) / p.factor - kSlack));
    };
    auto inwardDown = [&](LONG v, LONG origin) {
        return origin + static_cast<LONG>(std::floor((v - origin) / p.factor + kSlack));
    };
    RECT inner;
    inner.left = inwardUp(target.left, p.left);
    inner.top = inwardUp(target.top, p.top);
    // Rounding inwards can cross the edges of a tiny target: 1 to 2 at factor 3 gives left 1 and
    // right 0. The clamp makes that an empty inner rectangle, still ringed by the border.
    inner.right = std::max(inner.left, inwardDown(target.right, p.left));
    inner.bottom = std::max(inner.top, inwardDown(target.bottom, p.top));
    return BorderRectOf(inner, borderWidth);
}

// With A bordered and visible, B bordered but gone, and program windows A and C, the steps are
// Place A, Close B, Create C.
std::vector<BorderStep> PlanBorderTick(const std::vector<BorderTarget>& bordered,
                                       const std::vector<uint32_t>& borderWindows,
                                       const std::vector<uint32_t>& programWindows) {
    std::vector<BorderStep> steps;
    std::vector<uint32_t> kept;
    for (const BorderTarget& t : bordered) {
        if (!t.exists) {
            // A closed target is not added to kept, so if its id is also among the program windows
            // it gets a new border after the Close.
            steps.push_back({t.window, BorderAction::Close});
            continue;
        }
        steps.push_back({t.window, t.visible ? BorderAction::Place : BorderAction::Hide});
        kept.push_back(t.window);
    }
    auto contains = [](const std::vector<uint32_t>& list, uint32_t w) {
        return std::find(list.begin(), list.end(), w) != list.end();
    };
    for (uint32_t w : programWindows) {
        // A bordered window was placed a moment ago, above.
        if (contains(borderWindows, w) || contains(kept, w))
            continue;
        steps.push_back({w, BorderAction::Create});
        // Remembered so that a window listed twice gets one border.
        kept.push_back(w);
    }
    return steps;
}
