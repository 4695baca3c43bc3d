#include "nmmenu/MenuPlace.h"

#include <algorithm>

RECT PlaceMenu(POINT at, SIZE size, const RECT& work) {
    const LONG w = std::min<LONG>(size.cx, work.right - work.left);
    const LONG h = std::min<LONG>(size.cy, work.bottom - work.top);
    LONG x = at.x;
    LONG y = at.y;
    if (x + w > work.right)
        x -= w;
    if (y + h > work.bottom)
        y -= h;
    x = std::clamp(x, work.left, work.right - w);
    y = std::clamp(y, work.top, work.bottom - h);
    return RECT{x, y, x + w, y + h};
}
