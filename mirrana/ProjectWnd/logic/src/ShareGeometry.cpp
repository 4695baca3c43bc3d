#include "ProjectWndLogic/ShareGeometry.h"

#include <algorithm>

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
    if (in.overToolbar)
        return kHitCaption;
    if (in.maximised)
        return kHitClient;
    const POINT& pt = in.point;
    const bool nearLeft = pt.x < in.sizeBox.left;
    const bool nearRight = pt.x >= in.client.cx - in.sizeBox.right;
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

std::vector<BorderStep> PlanBorderTick(const std::vector<BorderTarget>& bordered,
                                       const std::vector<uint32_t>& borderWindows,
                                       const std::vector<uint32_t>& programWindows) {
    std::vector<BorderStep> steps;
    std::vector<uint32_t> kept;
    for (const BorderTarget& t : bordered) {
        if (!t.exists) {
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
        kept.push_back(w);
    }
    return steps;
}
