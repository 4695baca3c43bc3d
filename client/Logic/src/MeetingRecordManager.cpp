#include "Logic/MeetingListeners.h"

#include "Common/NotifyUI.h"

CMeetingRecordManager::CMeetingRecordManager(const stMeetingListenersContext& context)
    : CListenerBase(context) {
    m_context.managers->SetListener(static_cast<IMeetingRecordListener*>(this));
}

void CMeetingRecordManager::onMeetingInfoUpdate(const CVT::MeetingInfo& info) {
    if (std::shared_ptr<CNotifyUI> notify = Notify())
        notify->PostToMeetingWnd<MSG_MEETING_RECORD_EVENT>(
            std::make_unique<CVT::MeetingInfo>(info),
            static_cast<LPARAM>(MeetingRecordEventKind::InfoChanged));
}

void CMeetingRecordManager::onMeetingRecordUpdate(
    const std::shared_ptr<std::vector<CVT::MeetingRecord>>& records) {
    std::shared_ptr<CNotifyUI> notify = Notify();
    if (!notify)
        return;
    auto event = std::make_unique<stMeetingEvent>();
    event->records = records;
    notify->PostToMainWnd<MSG_MEETING_EVENT>(std::move(event),
                                             static_cast<LPARAM>(MeetingEventCode::RecordsChanged));
}
