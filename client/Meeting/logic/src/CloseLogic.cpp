/*
 * Decides whether a close request is ignored, cancels a start or entry still waiting for its
 * result, or closes.
 */
#include "MeetingLogic/MeetingWndLogic.h"

namespace meeting_wnd {

CCloseLogic::Step CCloseLogic::OnClose(unsigned code, const std::string* newMeetingId) {
    if (code == kCloseAndEnter) {
        // a repeated request for the same meeting is ignored
        if (!newMeetingId || *newMeetingId == m_newMeetingId)
            return Keep;
        // Stored before the result is checked, so the id survives a cancel until TakeNewMeetingId
        // empties it.
        m_newMeetingId = *newMeetingId;
    }
    if (code != kCloseOver && !m_resultArrived)
        return m_entering ? CancelEnter : CancelStart;
    return Close;
}

std::string CCloseLogic::TakeNewMeetingId() {
    std::string id;
    id.swap(m_newMeetingId);
    return id;
}

}  // namespace meeting_wnd
