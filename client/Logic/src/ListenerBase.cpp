#include "Logic/MeetingListeners.h"

#include "Common/NotifyUI.h"

namespace meeting_listeners {

std::shared_ptr<CNotifyUI> CListenerBase::Notify() const {
    return m_context.notify ? m_context.notify() : nullptr;
}

ClientWindows* CListenerBase::Windows() const { return m_context.windows ? m_context.windows() : nullptr; }

void CListenerBase::PostToMeetingWnd(std::function<void()> call) const {
    if (std::shared_ptr<CNotifyUI> notify = Notify())
        notify->PostToMeetingWnd<MSG_TASK>(std::make_unique<INotify::Task>(std::move(call)));
}

bool CListenerBase::HasMeetingWnd() const {
    std::shared_ptr<CNotifyUI> notify = Notify();
    HWND wnd = notify ? notify->GetMeetingWnd() : nullptr;
    return wnd && IsWindow(wnd);
}

}  // namespace meeting_listeners
