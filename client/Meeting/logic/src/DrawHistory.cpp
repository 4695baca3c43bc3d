/*
 * Two stacks hold the lines: Undo moves the newest entry to redo and Redo moves it back, while a
 * new line empties redo.
 */
#include "MeetingLogic/PresentingLogic.h"

namespace meeting_wnd {

void CDrawHistory::Drawn(int page, const IDocDemoManager::LineElement& line) {
    m_undo.push_back({page, line});
    m_redo.clear();
}

std::optional<CDrawHistory::stEntry> CDrawHistory::Undo() {
    if (m_undo.empty())
        return std::nullopt;
    stEntry e = m_undo.back();
    m_undo.pop_back();
    m_redo.push_back(e);
    return e;
}

std::optional<CDrawHistory::stEntry> CDrawHistory::Redo() {
    if (m_redo.empty())
        return std::nullopt;
    stEntry e = m_redo.back();
    m_redo.pop_back();
    m_undo.push_back(e);
    return e;
}

void CDrawHistory::Readded(const IDocDemoManager::ElementID& newId) {
    // Belongs right after Redo, whose entry is then last; otherwise the next Undo would return the
    // line's former id.
    if (!m_undo.empty())
        m_undo.back().line.id = newId;
}

void CDrawHistory::Clear() {
    m_undo.clear();
    m_redo.clear();
}

}  // namespace meeting_wnd
