/*
 * Passes screen share events from the meeting side on to the meeting panel. Starting a share
 * branches: the sharer gets the control window, the other members the share page.
 */
#include "Logic/MeetingListeners.h"

#include "Services/ClientWindows.h"

CScreenShareManager::CScreenShareManager(const stMeetingListenersContext& context) : CListenerBase(context) {
    m_context.managers->SetListener(static_cast<IScreenShareListener*>(this));
}

void CScreenShareManager::notifyStartScreenShare(const CVT::ScreenShareInfo& info) {
    IScreenShareDisplay* display = Handler();
    if (!display || !HasMeetingWnd())
        return;
    // the same account on another terminal is another member
    const std::string ownJid = m_context.ownJid ? m_context.ownJid() : std::string();
    if (info.sharerId == ownJid) {
        // Captures a copy of the windows getter rather than this, so the posted call does not
        // depend on the manager still existing. The windows are looked up when the call runs.
        PostToMeetingWnd([windows = m_context.windows] {
            if (ClientWindows* opener = windows ? windows() : nullptr)
                opener->ShowScreenShareCtrlWnd();
        });
        return;
    }
    PostToPanel(display, &IScreenShareDisplay::ShowSharePage);
}

void CScreenShareManager::notifyStopScreenShare(const std::string&) {
    PostToPanel(Handler(), &IScreenShareDisplay::OnShareStopped);
}

void CScreenShareManager::notifyFameData(const std::string& shareID, const ZRect& rtChanged) {
    PostToPanel(Handler(), &IScreenShareDisplay::OnShareFrame, shareID,
                stShareArea{rtChanged.left, rtChanged.top, rtChanged.right, rtChanged.bottom});
}
