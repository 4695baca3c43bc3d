// The meeting invitation popup's decisions: whether an incoming call shows, the one open popup,
// what accepting does, the subject line, and the place beside the panel's notification area.
#pragma once

#include <string>
#include <vector>

namespace meeting_wnd {

// The main window shows an invitation only from another user, when no meeting window holds that
// meeting.
bool ShouldShowInvitation(const std::string& callerJid, const std::string& ownJid, bool meetingWndOpen,
                          const std::string& openMeetingId, const std::string& meetingId);

// The open invitations in the order made: at most one live at a time.
template <class Handle>
class CInvitationList {
public:
    enum Decision { Ignore, Replace, Create };
    struct stEntry {
        std::string meetingId;
        Handle handle;
    };
    // isLive tells whether a handle's window still exists; dead entries are dropped. Replace: the
    // first live window (*toClose) closes before the new one is made.
    template <class IsLive>
    Decision Decide(const std::string& meetingId, IsLive isLive, Handle* toClose) {
        for (const stEntry& e : m_entries)
            if (e.meetingId == meetingId && isLive(e.handle))
                return Ignore;
        std::vector<stEntry> live;
        for (const stEntry& e : m_entries)
            if (isLive(e.handle))
                live.push_back(e);
        m_entries.swap(live);
        if (m_entries.empty())
            return Create;
        if (toClose)
            *toClose = m_entries.front().handle;
        return Replace;
    }
    void Add(const std::string& meetingId, Handle handle) { m_entries.push_back({meetingId, handle}); }
    // The window of the meeting, or fallback.
    template <class IsLive>
    Handle Find(const std::string& meetingId, IsLive isLive, Handle fallback) const {
        for (const stEntry& e : m_entries)
            if (e.meetingId == meetingId && isLive(e.handle))
                return e.handle;
        return fallback;
    }
    const std::vector<stEntry>& Entries() const { return m_entries; }
    void Clear() { m_entries.clear(); }

private:
    std::vector<stEntry> m_entries;
};

// Accepting: with a meeting window open it is asked to close and enter this meeting (4096); the
// call is accepted and the popup closes; otherwise the call is accepted and the meeting entered.
enum class AcceptStep { CloseMeetingWndThenEnter, Enter };
inline AcceptStep DecideAccept(bool meetingWndOpen) {
    return meetingWndOpen ? AcceptStep::CloseMeetingWndThenEnter : AcceptStep::Enter;
}

// The subject line: a meeting's subject for kinds above 2, else the creator's name (subjectJid:
// the creator's bare JID a later profile may rename).
struct stInvitationSubject {
    bool byCreator = false;
    std::string text;
    std::string subjectJid;
};
stInvitationSubject InvitationSubject(int meetingKind, const std::string& subject,
                                      const std::string& creatorJid, const std::string& creatorName);

struct stRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};
struct stPoint {
    int x = 0, y = 0;
};
// Where the w x h popup goes beside the panel (the taskbar) and its notification area, found
// from the screen and its available geometry: the panel is the strip the available area leaves
// out; with none the popup goes to the bottom-right corner. *height may shrink.
stPoint PlaceNearTray(int w, int* height, const stRect& screen, const stRect& available);

}  // namespace meeting_wnd
