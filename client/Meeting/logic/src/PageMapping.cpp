#include "MeetingLogic/PageMapping.h"

#include <algorithm>

namespace meeting {

namespace {

float ScaleOf(int control, int page) {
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

void CPageElements::AddOrUpdate(const LineElement& element) {
    auto same = std::find_if(m_elements.begin(), m_elements.end(),
                             [&](const auto& known) { return known->id == element.id; });
    if (same != m_elements.end())
        (*same)->points = element.points;
    else
        Append(element);
}

bool CPageElements::Remove(const IDocDemoManager::ElementID& id) {
    auto same = std::find_if(m_elements.begin(), m_elements.end(),
                             [&](const auto& known) { return known->id == id; });
    if (same == m_elements.end())
        return false;
    m_elements.erase(same);
    return true;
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
