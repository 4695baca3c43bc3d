/*
 * Maintains the line elements of a page by id: a known id gets new points in place, a new one is
 * appended.
 */
#include "MeetingLogic/PageMapping.h"

#include <algorithm>

namespace meeting {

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
    // False tells the caller that no element had this id.
    if (same == m_elements.end())
        return false;
    m_elements.erase(same);
    return true;
}

}  // namespace meeting
