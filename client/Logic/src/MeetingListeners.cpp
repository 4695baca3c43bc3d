#include "Logic/MeetingListeners.h"

#include <utility>

#include "Common/NotifyUI.h"
#include "LogFile/LogLine.h"
#include "Services/ClientWindows.h"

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

// ---- 1: meeting ----

CMeetingManager::CMeetingManager(const stMeetingListenersContext& context) : CListenerBase(context) {
    m_context.managers->SetListener(static_cast<IMeetingListener*>(this));
}

void CMeetingManager::PostEvent(MeetingEventCode code, std::string text, int value) const {
    std::shared_ptr<CNotifyUI> notify = Notify();
    if (!notify)
        return;
    auto event = std::make_unique<stMeetingEvent>();
    event->text = std::move(text);
    event->value = value;
    notify->PostToMeetingWnd<MSG_MEETING_EVENT>(std::move(event), static_cast<LPARAM>(code));
}

void CMeetingManager::onMeetingClose(const std::string& idMeeting, const std::string& text, int reason) {
    std::shared_ptr<CNotifyUI> notify = Notify();
    if (!notify)
        return;
    if (!notify->IsUIThread()) {
        // once more on the UI thread, through the main window's queue
        notify->PostTask(
            [self = weak_from_this(), idMeeting, text, reason] {
                if (std::shared_ptr<CMeetingManager> listener = self.lock())
                    listener->onMeetingClose(idMeeting, text, reason);
            },
            notify->GetMainWnd());
        return;
    }
    if (notify->GetMeetingWnd()) {
        auto event = std::make_unique<stMeetingEvent>();
        event->meetingId = idMeeting;
        event->text = text;
        event->value = reason;
        notify->PostToMeetingWnd<MSG_MEETING_EVENT>(std::move(event),
                                                    static_cast<LPARAM>(MeetingEventCode::Closed));
    }
    // an invitation to a meeting that ended goes too
    if (ClientWindows* windows = Windows())
        windows->CloseMeetingInvitationWnd(idMeeting);
}

void CMeetingManager::onExitMeeting(const std::string& idMeeting, int reason) {
    VT_LOG_DEBUG("idMeeting = " << idMeeting << "reason=" << reason);
    PostEvent(MeetingEventCode::Left, std::string());
}

void CMeetingManager::onConfirmAutoEnd(int nSeconds) {
    PostEvent(MeetingEventCode::AutoEnd, std::string(), nSeconds);
}

void CMeetingManager::onLoginStateChange(const std::string& idMeeting, int state) {
    if (std::shared_ptr<CNotifyUI> notify = Notify())
        notify->PostToMeetingWnd<MSG_MEETING_LOGIN_STATE>(std::make_unique<std::string>(idMeeting), state);
}

void CMeetingManager::onReloginSuccess() {
    if (std::shared_ptr<CNotifyUI> notify = Notify())
        notify->PostToMeetingWnd(MSG_MEETING_LOGIN_RESTORED, 0, 0);
}

void CMeetingManager::onMeetingMemberUpdate(const std::string& idMeeting,
                                            const std::vector<CVT::MeetingMember>& members) {
    std::shared_ptr<CNotifyUI> notify = Notify();
    if (!notify)
        return;
    // one record for each window
    auto make = [&] {
        auto event = std::make_unique<stMeetingEvent>();
        event->meetingId = idMeeting;
        event->members = members;
        return event;
    };
    constexpr auto code = static_cast<LPARAM>(MeetingEventCode::MembersChanged);
    notify->PostToMainWnd<MSG_MEETING_EVENT>(make(), code);
    notify->PostToMeetingWnd<MSG_MEETING_EVENT>(make(), code);
}

void CMeetingManager::onBeenKickout(const std::string& text) { PostEvent(MeetingEventCode::Removed, text); }

void CMeetingManager::onBeenReplace(const std::string& resource) {
    PostEvent(MeetingEventCode::Replaced, resource);
}

void CMeetingManager::onBeenPhoneReplace(const std::string& phone) {
    PostEvent(MeetingEventCode::PhoneReplaced, phone);
}

// ---- 2: video calls ----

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

// ---- 3: members ----

CMemberManager::CMemberManager(const stMeetingListenersContext& context) : CListenerBase(context) {
    m_context.managers->SetListener(static_cast<IMemberListener*>(this));
}

void CMemberManager::onMemberEnter(const CVT::MeetingMember& member) {
    PostToPanel(Handler(), &IMeetingMemberPanel::OnMemberEnter, member);
}

void CMemberManager::onMemberLeft(const std::string& text, const CVT::MeetingMember& member) {
    PostToPanel(Handler(), &IMeetingMemberPanel::OnMemberLeft, text, member);
}

void CMemberManager::onMemberRemoved(const std::string& text, const CVT::MeetingMember& member) {
    PostToPanel(Handler(), &IMeetingMemberPanel::OnMemberKickout, text, member);
}

void CMemberManager::onMemberReplaced(const CVT::MeetingMember& before, const CVT::MeetingMember& after) {
    PostToPanel(Handler(), &IMeetingMemberPanel::OnMemberUpdate, before, after);
}

void CMemberManager::onHostChanged(const std::string& idMember, bool wasHost, bool isHost) {
    if (IMeetingMemberPanel* panel = Handler()) {
        PostToPanel(panel, &IMeetingMemberPanel::OnHostChange, idMember, wasHost, isHost);
        return;
    }
    // no meeting window: the meeting-record page keeps the host
    if (std::shared_ptr<CNotifyUI> notify = Notify())
        notify->PostToMainWnd<MSG_MEETING_MEMBER_EVENT>(
            std::make_unique<std::string>(idMember),
            static_cast<LPARAM>(MeetingMemberEventKind::HostChanged));
}

void CMemberManager::onSetHostFailure(const std::string& idMember) {
    PostToPanel(Handler(), &IMeetingMemberPanel::OnSetHostFailure, idMember);
}

void CMemberManager::onKickoutFailure(const std::string& idMember) {
    PostToPanel(Handler(), &IMeetingMemberPanel::OnKickoutFailure, idMember);
}

// ---- 4: video ----

namespace {

void PostVideoEvent(const std::shared_ptr<CNotifyUI>& notify, VideoEventKind kind,
                    std::unique_ptr<stVideoEvent> event) {
    if (notify)
        notify->PostToMeetingWnd<MSG_MEETING_VIDEO_EVENT>(std::move(event), static_cast<LPARAM>(kind));
}

}  // namespace

CVideoManager::CVideoManager(const stMeetingListenersContext& context) : CListenerBase(context) {
    m_context.managers->SetListener(static_cast<IVideoListener*>(this));
}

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

void CVideoManager::onSetVideoPolling(bool, int) {
    PostVideoEvent(Notify(), VideoEventKind::PollingChanged, std::make_unique<stVideoEvent>());
}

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

void CVideoManager::onNotifyOpenVideo(const std::string&) {
    PostVideoEvent(Notify(), VideoEventKind::OpenVideoAsked, std::make_unique<stVideoEvent>());
}

void CVideoManager::onCameraNumberChange(const std::string& idMember) {
    auto event = std::make_unique<stVideoEvent>();
    event->memberId = idMember;
    PostVideoEvent(Notify(), VideoEventKind::CameraCountChanged, std::move(event));
}

void CVideoManager::onDefaultCameraChange(const std::string& idMember, short camera) {
    auto event = std::make_unique<stVideoEvent>();
    event->memberId = idMember;
    event->value = camera;
    PostVideoEvent(Notify(), VideoEventKind::DefaultCamera, std::move(event));
}

void CVideoManager::openDeviceResult(const std::string& idDevice, bool success) {
    auto event = std::make_unique<stVideoEvent>();
    event->memberId = idDevice;
    event->value = success ? 1 : 0;
    PostVideoEvent(Notify(), VideoEventKind::DeviceOpened, std::move(event));
}

// ---- 5: audio ----

CAudioManager::CAudioManager(const stMeetingListenersContext& context) : CListenerBase(context) {
    m_context.managers->SetListener(static_cast<IAudioListener*>(this));
}

void CAudioManager::onAudioDeviceChange() {
    PostToPanel(Handler(), &IMeetingMemberPanel::OnAudioDeviceChanged);
}

void CAudioManager::onOpenMicFailure(const CVT::MeetingMember& member, int error) {
    PostToPanel(Handler(), &IMeetingMemberPanel::OnOpenMicFailure, member, error);
}

void CAudioManager::onCloseMicFailure(const CVT::MeetingMember& member, int error) {
    PostToPanel(Handler(), &IMeetingMemberPanel::OnCloseMicFailure, member, error);
}

void CAudioManager::onAllAudioClose(const std::string& idOperator) {
    PostToPanel(Handler(), &IMeetingMemberPanel::OnAllAudioClose, idOperator);
}

void CAudioManager::onAudioStatusChange(const CVT::MeetingMember& member, int oldStatus, int newStatus,
                                        const std::string& idOperator) {
    PostToPanel(Handler(), &IMeetingMemberPanel::OnAudioStatus, member, oldStatus, newStatus, idOperator);
}

// ---- 6: live ----

CLiveManager::CLiveManager(const stMeetingListenersContext& context) {
    context.managers->SetListener(static_cast<ILiveListener*>(this));
}

// ---- 7: meeting records ----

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

// ---- 8: transparent channel ----

CTransparentManager::CTransparentManager(const stMeetingListenersContext& context) {
    context.managers->SetListener(static_cast<ITransparentListener*>(this));
}

// ---- 9: document demonstrations ----

CDocDemoManager::CDocDemoManager(const stMeetingListenersContext& context) : CListenerBase(context) {}

template <class Call>
void CDocDemoManager::PostToViewer(Call call) {
    if (IDocDemoPanel* panel = Handler(); panel && !m_presenter.load())
        call(panel);
}

void CDocDemoManager::onNewDocDemo(const std::shared_ptr<IDocDemoHandler>& handler) {
    IDocDemoPanel* panel = Handler();
    if (!panel)
        return;
    // the core may drop the demonstration before the task runs
    PostToMeetingWnd([panel, demo = std::weak_ptr<IDocDemoHandler>(handler)] {
        if (std::shared_ptr<IDocDemoHandler> held = demo.lock())
            panel->OnDocDemoCreated(held);
    });
}

void CDocDemoManager::onClose(const std::string& member) {
    PostToPanel(Handler(), &IDocDemoPanel::OnDocDemoClosed, member);
}

void CDocDemoManager::onImportPage(const M::Page& page, const std::string& member) {
    PostToPanel(Handler(), &IDocDemoPanel::OnPageImported, page, member);
}

void CDocDemoManager::onSetCurrentPage(int page, const std::string& member) {
    PostToViewer([&](IDocDemoPanel* panel) {
        PostToPanel(panel, &IDocDemoPanel::OnCurrentPageChanged, page, member);
    });
}

void CDocDemoManager::onShowThumbnail(bool shown, const std::string& member) {
    PostToViewer(
        [&](IDocDemoPanel* panel) { PostToPanel(panel, &IDocDemoPanel::OnShowThumbnail, shown, member); });
}

void CDocDemoManager::onAddElement(int page, const M::LineElement& line, const std::string& member) {
    PostToViewer([&](IDocDemoPanel* panel) {
        PostToPanel(panel, &IDocDemoPanel::OnElementAdded, page, line, member);
    });
}

void CDocDemoManager::onDeleteElement(int page, const M::ElementID& id, const std::string& member) {
    PostToViewer([&](IDocDemoPanel* panel) {
        PostToPanel(panel, &IDocDemoPanel::OnElementDeleted, page, id, member);
    });
}

// ---- 10: screen share ----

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

// ---- 11: media playback ----

CMediaManager::CMediaManager(const stMeetingListenersContext& context) : CListenerBase(context) {
    m_context.managers->SetListener(static_cast<IMediaListener*>(this));
}

CMediaManager::~CMediaManager() { m_context.managers->SetListener(static_cast<IMediaListener*>(nullptr)); }

template <class Call>
void CMediaManager::PostToPlayer(Call call) {
    // nothing is made while there is no meeting window
    if (IMediaPlayerPanel* panel = Handler(); panel && HasMeetingWnd())
        call(panel);
}

void CMediaManager::onMediaStart(const std::string& idMember) {
    PostToPlayer(
        [&](IMediaPlayerPanel* panel) { PostToPanel(panel, &IMediaPlayerPanel::OnMediaStarted, idMember); });
}

void CMediaManager::onMediaStop(const std::string& idMember, int reason) {
    PostToPlayer([&](IMediaPlayerPanel* panel) {
        PostToPanel(panel, &IMediaPlayerPanel::OnMediaStopped, idMember, reason);
    });
}

void CMediaManager::onMediaPause(const std::string& idMember, bool paused) {
    PostToPlayer([&](IMediaPlayerPanel* panel) {
        PostToPanel(panel, &IMediaPlayerPanel::OnMediaPaused, idMember, paused);
    });
}

void CMediaManager::onSetPlayPosition(int position) {
    PostToPlayer([&](IMediaPlayerPanel* panel) {
        PostToPanel(panel, &IMediaPlayerPanel::OnPlayPositionSet, position);
    });
}

void CMediaManager::onMemberMediaData(const std::string& idMember) {
    PostToPlayer(
        [&](IMediaPlayerPanel* panel) { PostToPanel(panel, &IMediaPlayerPanel::OnMediaData, idMember); });
}

void CMediaManager::onSpeedStatic(const CVT::StreamStatistics& statistics) {
    PostToPlayer([&](IMediaPlayerPanel* panel) {
        PostToPanel(panel, &IMediaPlayerPanel::OnSpeedStatistics, statistics);
    });
}

void CMediaManager::NotifyMediaOpened(long lengthMs, int width, int height) {
    PostToPlayer([&](IMediaPlayerPanel* panel) {
        PostToPanel(panel, &IMediaPlayerPanel::OnMediaOpened, lengthMs, width, height);
    });
}

// ---- the set ----

CMeetingListeners::CMeetingListeners(stMeetingListenersContext context)
    : m_context(std::move(context)),
      m_meeting(std::make_shared<CMeetingManager>(m_context)),
      m_videoCall(std::make_shared<CVideoCallManager>(m_context)),
      m_member(std::make_shared<CMemberManager>(m_context)),
      m_video(std::make_shared<CVideoManager>(m_context)),
      m_audio(std::make_shared<CAudioManager>(m_context)),
      m_live(std::make_shared<CLiveManager>(m_context)),
      m_record(std::make_shared<CMeetingRecordManager>(m_context)),
      m_transparent(std::make_shared<CTransparentManager>(m_context)),
      m_docDemo(std::make_shared<CDocDemoManager>(m_context)),
      m_screenShare(std::make_shared<CScreenShareManager>(m_context)),
      m_media(std::make_shared<CMediaManager>(m_context)) {}

CMeetingListeners::~CMeetingListeners() {
    m_media.reset();
    m_screenShare.reset();
    m_docDemo.reset();
    m_transparent.reset();
    m_record.reset();
    m_live.reset();
    m_audio.reset();
    m_video.reset();
    m_member.reset();
    m_videoCall.reset();
    m_meeting.reset();
}
