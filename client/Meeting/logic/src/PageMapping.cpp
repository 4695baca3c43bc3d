/*
 * Converts points between a control and the page drawn in it, with a separate scale for each axis,
 * and starts new user lines.
 */
#include "MeetingLogic/PageMapping.h"

#include <algorithm>

namespace meeting {

namespace {

float ScaleOf(int control, int page) {
    // An unset size gives scale 1, so ScreenToPage never divides by zero.
    if (control < 1 || page < 1)
        return 1.0f;
    return static_cast<float>(control) / static_cast<float>(page);
}

}  // namespace

float CPageMapping::ScaleX() const { return ScaleOf(m_width, m_pageWidth); }

float CPageMapping::ScaleY() const { return ScaleOf(m_height, m_pageHeight); }

PagePoint CPageMapping::ScreenToPage(int x, int y) const {
    return {static_cast<int>(static_cast<float>(x - m_left) / ScaleX()),
            static_cast<int>(static_cast<float>(y - m_top) / ScaleY())};
}

PagePoint CPageMapping::PageToScreen(int x, int y) const {
    return {static_cast<int>(static_cast<float>(x) * ScaleX() + static_cast<float>(m_left)),
            static_cast<int>(static_cast<float>(y) * ScaleY() + static_cast<float>(m_top))};
}

LineElement NewUserLine(PagePoint start) {
    LineElement line;
    line.width = 1.0f;
    line.color = 0x000000FF;
    line.attributes[0] = start.x;  // the start point
    line.attributes[1] = start.y;
    line.points.emplace_back(start.x, start.y);
    return line;
}

}  // namespace meeting
