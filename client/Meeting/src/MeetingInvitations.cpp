#include "Meeting/MeetingInvitationWnd.h"

#include "win/WinUser.h"

bool CMeetingInvitations::IsLive(HWND hwnd) { return hwnd && ::IsWindow(hwnd); }

HWND CMeetingInvitations::OpenFor(const std::string& meetingId) const {
    return m_list.Find(meetingId, IsLive, nullptr);
}

void CMeetingInvitations::CloseFor(const std::string& meetingId) {
    if (HWND hwnd = OpenFor(meetingId))
        ::PostMessage(hwnd, WM_CLOSE, 0, 0);
}

void CMeetingInvitations::CloseAll() {
    const auto entries = m_list.Entries();
    for (const auto& entry : entries)
        if (IsLive(entry.handle))
            ::SendMessage(entry.handle, WM_CLOSE, 0, 0);
}
