/*
 * Decides whether an invitation is shown, what names it, and where its window goes. Placement
 * needs no query to the desktop: it derives the panel from the difference between the screen and
 * the available area.
 */
#include "MeetingLogic/InvitationLogic.h"

#include <algorithm>

#include "MeetingLogic/MeetingIds.h"

namespace meeting_wnd {

bool ShouldShowInvitation(const std::string& callerJid, const std::string& ownJid, bool meetingWndOpen,
                          const std::string& openMeetingId, const std::string& meetingId) {
    // Bare ids are compared, so a call from the user's own account is not shown, whatever form the
    // two ids have.
    if (BareId(callerJid) == BareId(ownJid))
        return false;
    return !meetingWndOpen || openMeetingId != meetingId;
}

stInvitationSubject InvitationSubject(int meetingKind, const std::string& subject,
                                      const std::string& creatorJid, const std::string& creatorName) {
    stInvitationSubject s;
    // Kinds above 2 show their own subject; the others are named after the creator, whose bare id
    // is passed along.
    if (meetingKind > 2) {
        s.text = subject;
        return s;
    }
    s.byCreator = true;
    s.text = creatorName;
    s.subjectJid = BareId(creatorJid);
    return s;
}

stPoint PlaceNearTray(int w, int* height, const stRect& screen, const stRect& available) {
    // From here on coordinates are relative to the screen's corner; its origin is added back at
    // the end.
    const int sw = screen.right - screen.left;
    const int sh = screen.bottom - screen.top;
    int& h = *height;
    // the panel: the widest strip the available area leaves out
    stRect bar{0, sh, sw, sh};  // none: a panel of no height along the bottom
    const int gaps[] = {available.top - screen.top, screen.bottom - available.bottom,
                        available.left - screen.left, screen.right - available.right};
    // Of equally wide strips the first wins, in the order top, bottom, left, right.
    const int widest =
        static_cast<int>(std::max_element(std::begin(gaps), std::end(gaps)) - std::begin(gaps));
    if (gaps[widest] > 0) {
        switch (widest) {
        case 0: bar = {0, 0, sw, gaps[0]}; break;
        case 1: bar = {0, sh - gaps[1], sw, sh}; break;
        case 2: bar = {0, 0, gaps[2], sh}; break;
        default: bar = {sw - gaps[3], 0, sw, sh}; break;
        }
    }
    // its notification area: taken as the far end of the panel (its right, or its bottom)
    const bool horizontal = bar.right - bar.left >= bar.bottom - bar.top;
    const stRect tray = horizontal ? stRect{bar.right, bar.top, bar.right, bar.bottom}
                                   : stRect{bar.left, bar.bottom, bar.right, bar.bottom};
    stPoint p;
    const bool right = bar.right == sw || bar.right == sw + 2;
    if (right) {
        const bool bottom = bar.bottom == sh || bar.bottom == sh + 2;
        if (!bottom) {  // at the top
            p.y = bar.bottom + 10;
            p.x = tray.left;
            if (w + 20 >= bar.right - tray.left)
                p.x = bar.right - w - 20;
        } else if (bar.left < 1 && bar.top > 0) {  // at the bottom
            // Limits the caller's height to the space above the panel. On a 1920 x 1080 screen
            // with 40 left out at the bottom, a 300 x 200 window gets y = 1040 - 200 = 840 and x =
            // 1920 - 300 - 20 = 1600.
            h = std::min(h, sh + bar.top - bar.bottom);
            p.y = bar.top - h;
            p.x = tray.left;
            if (w + 20 >= bar.right - tray.left)
                p.x = bar.right - w - 20;
        } else {  // at the right
            p.x = bar.left - w - 10;
            p.y = tray.top;
            // The tray is taken as the panel's bottom end, so a window of positive height ends 10
            // above the screen's bottom.
            if (h + 20 >= bar.bottom - tray.top)
                p.y = sh - h - 10;
        }
    } else {  // at the left
        p.x = bar.right + 10;
        p.y = tray.top;
        if (h + 20 >= bar.bottom - tray.top)
            p.y = sh - h - 10;
    }
    p.x += screen.left;
    p.y += screen.top;
    return p;
}

}  // namespace meeting_wnd
