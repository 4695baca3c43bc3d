/*
 * Turns video callbacks from the managers into messages for the meeting window. Each callback
 * fills the fields of a stVideoEvent that matter to it and passes it to PostVideoEvent with a
 * kind. The kind travels as the message's LPARAM and tells the receiver which fields to read; the
 * others keep their defaults.
 */
#include "Logic/MeetingListeners.h"

#include "Common/NotifyUI.h"

namespace {

// Takes ownership of the event. Without a notifier nothing is posted and the event is freed on
// return.
void PostVideoEvent(const std::shared_ptr<CNotifyUI>& notify, VideoEventKind kind,
                    std::unique_ptr<stVideoEvent> event) {
    if (notify)
        notify->PostToMeetingWnd<MSG_MEETING_VIDEO_EVENT>(std::move(event), static_cast<LPARAM>(kind));
}

}  // namespace

CVideoManager::CVideoManager(const stMeetingListenersContext& context) : CListenerBase(context) {
    m_context.managers->SetListener(static_cast<IVideoListener*>(this));
}

// The camera field holds the previous main camera here, and mainCamera the new one.
void CVideoManager::onMainVideoChange(const CVT::UserCameraID& oldCamera,
                                      const CVT::UserCameraID& newCamera) {
    auto event = std::make_unique<stVideoEvent>();
    event->camera = oldCamera;
    event->mainCamera = newCamera;
    PostVideoEvent(Notify(), VideoEventKind::MainVideoChanged, std::move(event));
}

void CVideoManager::onVideoStatus(const std::string& idMember, int oldStatus, int newStatus,
                                  const std::string& idOperator) {
    auto event = std::make_unique<stVideoEvent>();
    event->memberId = idMember;
    event->oldStatus = oldStatus;
    event->newStatus = newStatus;
    event->operatorId = idOperator;
    PostVideoEvent(Notify(), VideoEventKind::VideoStatus, std::move(event));
}

void CVideoManager::onVideoLayoutChange(int layoutMode) {
    auto event = std::make_unique<stVideoEvent>();
    event->value = layoutMode;
    PostVideoEvent(Notify(), VideoEventKind::LayoutChanged, std::move(event));
}

// Signals only that polling changed; neither argument is passed on, so the event has default
// fields.
void CVideoManager::onSetVideoPolling(bool, int) {
    PostVideoEvent(Notify(), VideoEventKind::PollingChanged, std::make_unique<stVideoEvent>());
}

// The whole camera list is copied into the event, because the message may be handled after the
// caller's list is gone.
void CVideoManager::onUpdateVideoWall(const CVT::UserCameraIDList& cameras) {
    auto event = std::make_unique<stVideoEvent>();
    event->cameras = cameras;
    PostVideoEvent(Notify(), VideoEventKind::VideoWallChanged, std::move(event));
}

void CVideoManager::onMemberVideoData(const CVT::UserCameraID& camera) {
    auto event = std::make_unique<stVideoEvent>();
    event->camera = camera;
    PostVideoEvent(Notify(), VideoEventKind::VideoData, std::move(event));
}

// The argument is not forwarded, so the receiver learns only that opening video was asked for.
void CVideoManager::onNotifyOpenVideo(const std::string&) {
    PostVideoEvent(Notify(), VideoEventKind::OpenVideoAsked, std::make_unique<stVideoEvent>());
}

void CVideoManager::onCameraNumberChange(const std::string& idMember) {
    auto event = std::make_unique<stVideoEvent>();
    event->memberId = idMember;
    PostVideoEvent(Notify(), VideoEventKind::CameraCountChanged, std::move(event));
}

// The camera number travels in value, the same field that carries the layout mode in a layout
// event.
void CVideoManager::onDefaultCameraChange(const std::string& idMember, short camera) {
    auto event = std::make_unique<stVideoEvent>();
    event->memberId = idMember;
    event->value = camera;
    PostVideoEvent(Notify(), VideoEventKind::DefaultCamera, std::move(event));
}

// Reuses the general fields: memberId carries the device id rather than a member, and value is 1
// for success and 0 for failure.
void CVideoManager::openDeviceResult(const std::string& idDevice, bool success) {
    auto event = std::make_unique<stVideoEvent>();
    event->memberId = idDevice;
    event->value = success ? 1 : 0;
    PostVideoEvent(Notify(), VideoEventKind::DeviceOpened, std::move(event));
}
