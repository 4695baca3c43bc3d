/*
 * Names stay in order of arrival: touching a kept one does not move it forward, so the oldest
 * arrival is dropped first.
 */
#include "MeetingLogic/PresentingLogic.h"

#include <algorithm>

namespace meeting_wnd {

CKeptPictures::stTouch CKeptPictures::Touch(const std::string& name) {
    stTouch t;
    if (name.empty() || std::find(m_names.begin(), m_names.end(), name) != m_names.end())
        return t;
    if (m_names.size() >= kMax) {
        t.dropped = m_names.back();
        m_names.pop_back();
    }
    m_names.push_front(name);
    t.added = true;
    return t;
}

}  // namespace meeting_wnd
