/*
 * Forwards video call events from the managers to the user interface. Incoming and rejected calls
 * are posted to the main window, cancelled ones to the meeting window, all as the same message
 * with a code telling them apart. An account notice instead closes the invitation window directly,
 * after moving to the UI thread. When Notify() gives nothing, the event is dropped.
 */
#include "Logic/MeetingListeners.h"

#include "Common/NotifyUI.h"
#include "LogFile/LogLine.h"
#include "Services/ClientWindows.h"

CVideoCallManager::CVideoCallManager(const stMeetingListenersContext& context) : CListenerBase(context) {
    m_context.managers->SetListener(static_cast<IVideoCallListener*>(this));
}

void CVideoCallManager::onVideoCall(const std::string& idMeeting, const std::string& subject,
                                    const std::string& caller, int context) {
    VT_LOG_DEBUG("idMeeting = " << idMeeting << ",jidOper = " << caller);
    if (std::shared_ptr<CNotifyUI> notify = Notify())
        notify->PostToMainWnd<MSG_VIDEO_CALL_EVENT>(
            std::make_unique<stVideoCallInfo>(stVideoCallInfo{idMeeting, subject, caller, context}),
            static_cast<LPARAM>(VideoCallEventCode::Incoming));
}

// Shares the structure of an incoming call: the sender fills the caller's place, the subject stays
// empty and the context is 0.
void CVideoCallManager::onRejectVideoCall(const std::string& idMeeting, const std::string& sender, int) {
    if (std::shared_ptr<CNotifyUI> notify = Notify())
        notify->PostToMainWnd<MSG_VIDEO_CALL_EVENT>(
            std::make_unique<stVideoCallInfo>(stVideoCallInfo{idMeeting, std::string(), sender, 0}),
            static_cast<LPARAM>(VideoCallEventCode::Rejected));
}

void CVideoCallManager::onCancelVideoCall(const std::string& idMeeting, const std::string& sender) {
    if (std::shared_ptr<CNotifyUI> notify = Notify())
        notify->PostToMeetingWnd<MSG_VIDEO_CALL_EVENT>(
            std::make_unique<stVideoCallInfo>(stVideoCallInfo{idMeeting, std::string(), sender, 0}),
            static_cast<LPARAM>(VideoCallEventCode::Cancelled));
}

void CVideoCallManager::onAccountNotice(const std::string& idMeeting, int result) {
    std::shared_ptr<CNotifyUI> notify = Notify();
    if (!notify)
        return;
    if (!notify->IsUIThread()) {
        // Windows are touched only on the UI thread, so the call repeats itself there and then
        // takes the path below. The weak pointer lets the listener be destroyed before the task
        // runs, in which case nothing happens. The object must therefore be held by a shared_ptr.
        notify->PostTask(
            [self = weak_from_this(), idMeeting, result] {
                if (std::shared_ptr<CVideoCallManager> listener = self.lock())
                    listener->onAccountNotice(idMeeting, result);
            },
            notify->GetMainWnd());
        return;
    }
    if (ClientWindows* windows = Windows())
        windows->CloseMeetingInvitationWnd(idMeeting);
}
