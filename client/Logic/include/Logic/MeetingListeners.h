// The client's listeners of the meeting core (Kernova), one object for each of its listener
// interfaces, kept in one set. A listener runs on the core's threads and only copies the event's
// arguments and posts them to the UI thread: as a task (MSG_TASK) for a panel of the meeting window,
// or as a message with a record (Records/MeetingEvents.h) for the meeting window or the main window.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "kernova/IAudioListener.h"
#include "kernova/IDocDemoListener.h"
#include "kernova/IDocDemoManagerListener.h"
#include "kernova/ILiveListener.h"
#include "kernova/IMediaListener.h"
#include "kernova/IMeetingListener.h"
#include "kernova/IMeetingRecordManager.h"
#include "kernova/IMemberManager.h"
#include "kernova/IScreenShareListener.h"
#include "kernova/ITransparentListener.h"
#include "kernova/IVideoCallManager.h"
#include "kernova/IVideoListener.h"
#include "Records/MeetingEvents.h"
#include "Services/MeetingService.h"

class CNotifyUI;
class ClientWindows;
class IAudioManager;
class IMediaManager;
class IScreenShareManager;
class IVideoManager;

// The meeting core's managers: the registering operation of each listener (null clears it) and the
// managers the listeners hand out. Kernova's own are CKernovaManagers (Logic/KernovaManagers.h).
class IMeetingCoreManagers {
public:
    virtual void SetListener(IMeetingListener* listener) = 0;
    virtual void SetListener(IVideoCallListener* listener) = 0;
    virtual void SetListener(IMemberListener* listener) = 0;
    virtual void SetListener(IVideoListener* listener) = 0;
    virtual void SetListener(IAudioListener* listener) = 0;
    virtual void SetListener(ILiveListener* listener) = 0;
    virtual void SetListener(IMeetingRecordListener* listener) = 0;
    virtual void SetListener(ITransparentListener* listener) = 0;
    virtual void SetListener(IDocDemoManagerListener* listener) = 0;
    virtual void SetListener(IScreenShareListener* listener) = 0;
    virtual void SetListener(IMediaListener* listener) = 0;

    virtual IMeetingManager* Meeting() = 0;
    virtual IMemberManager* Member() = 0;
    virtual IVideoManager* Video() = 0;
    virtual IAudioManager* Audio() = 0;
    virtual IMeetingRecordManager* MeetingRecord() = 0;
    virtual IDocDemoManager* DocDemo() = 0;
    virtual IScreenShareManager* ScreenShare() = 0;
    virtual IMediaManager* Media() = 0;
    virtual IVideoCallManager* VideoCall() { return nullptr; }

protected:
    ~IMeetingCoreManagers() = default;
};

// What the listeners need of the client; each function is asked at every event (any thread).
struct stMeetingListenersContext {
    IMeetingCoreManagers* managers = nullptr;  // required; outlives the set
    std::function<std::shared_ptr<CNotifyUI>()> notify;
    std::function<ClientWindows*()> windows;  // the invitation popups and the share bar
    std::function<std::string()> ownJid;      // the local user's full JID
};

namespace meeting_listeners {

// What every listener has: the context, and the form-A hand-over to the meeting window.
class CListenerBase {
public:
    explicit CListenerBase(const stMeetingListenersContext& context) : m_context(context) {}

protected:
    std::shared_ptr<CNotifyUI> Notify() const;
    ClientWindows* Windows() const;
    // Posts call as a task to the meeting window; a refused task is freed unrun.
    void PostToMeetingWnd(std::function<void()> call) const;
    // The meeting window exists.
    bool HasMeetingWnd() const;
    // Form A: with a panel, a task calling its method with copies of the arguments.
    template <class Panel, class... Params, class... Args>
    void PostToPanel(Panel* panel, void (Panel::*method)(Params...), Args&&... args) const {
        if (panel)
            PostToMeetingWnd([panel, method, ... copies = std::decay_t<Args>(std::forward<Args>(args))] {
                (panel->*method)(copies...);
            });
    }

    const stMeetingListenersContext m_context;  // a copy: a listener may outlive its set
};

// The panel of the meeting window one listener hands its tasks to; written on the UI thread, read
// on the core's, so atomic. A task keeps the pointer read when its event came.
template <class Panel>
class CPanelSlot {
public:
    void SetHandler(Panel* panel) { m_panel.store(panel); }
    Panel* Handler() const { return m_panel.load(); }

private:
    std::atomic<Panel*> m_panel{nullptr};
};

}  // namespace meeting_listeners

// 1: meeting events as MSG_MEETING_EVENT records; the close re-enters itself on the UI thread.
class CMeetingManager : public IMeetingListener,
                        public meeting_listeners::CListenerBase,
                        public std::enable_shared_from_this<CMeetingManager> {
public:
    explicit CMeetingManager(const stMeetingListenersContext& context);
    IMeetingManager* GetManager() const { return m_context.managers->Meeting(); }

    void onMeetingClose(const std::string& idMeeting, const std::string& text, int reason) override;
    void onExitMeeting(const std::string& idMeeting, int reason) override;
    void onConfirmAutoEnd(int nSeconds) override;
    void onLoginStateChange(const std::string& idMeeting, int state) override;
    void onReloginSuccess() override;
    void onMeetingMemberUpdate(const std::string& idMeeting,
                               const std::vector<CVT::MeetingMember>& members) override;
    void onBeenKickout(const std::string& text) override;
    void onBeenReplace(const std::string& resource) override;
    void onBeenPhoneReplace(const std::string& phone) override;

private:
    void PostEvent(MeetingEventCode code, std::string text, int value = 0) const;
};

// 2: incoming calls and their answers as MSG_VIDEO_CALL_EVENT; a call's result closes its
// invitation on the UI thread.
class CVideoCallManager : public IVideoCallListener,
                          public meeting_listeners::CListenerBase,
                          public std::enable_shared_from_this<CVideoCallManager> {
public:
    explicit CVideoCallManager(const stMeetingListenersContext& context);

    void onVideoCall(const std::string& idMeeting, const std::string& subject, const std::string& caller,
                     int context) override;
    void onEnableEnter(const std::string&, const std::string&) override {}
    void onAcceptVideoCall(const std::string&, const std::string&) override {}
    void onRejectVideoCall(const std::string& idMeeting, const std::string& sender, int reason) override;
    void onCancelVideoCall(const std::string& idMeeting, const std::string& sender) override;
    void onMemberNotice(const std::string&, const std::string&) override {}
    void onMemberListNotice(const std::string&, const std::string&, std::map<std::string, int>&) override {}
    void onSwitchToTelephoneResult(const std::string&, int, const std::string&) override {}
    void onAccountNotice(const std::string& idMeeting, int result) override;
};

// 3: member events as tasks for the member list; a host change without one goes to the main window.
class CMemberManager : public IMemberListener,
                       public meeting_listeners::CListenerBase,
                       public meeting_listeners::CPanelSlot<IMeetingMemberPanel> {
public:
    explicit CMemberManager(const stMeetingListenersContext& context);
    IMemberManager* GetManager() const { return m_context.managers->Member(); }

    void onMemberEnter(const CVT::MeetingMember& member) override;
    void onMemberLeft(const std::string& text, const CVT::MeetingMember& member) override;
    void onMemberRemoved(const std::string& text, const CVT::MeetingMember& member) override;
    void onMemberReplaced(const CVT::MeetingMember& before, const CVT::MeetingMember& after) override;
    void onHostChanged(const std::string& idMember, bool wasHost, bool isHost) override;
    void onSetHostFailure(const std::string& idMember) override;
    void onKickoutFailure(const std::string& idMember) override;
};

// 4: camera and video-wall events as MSG_MEETING_VIDEO_EVENT records for the camera panel.
class CVideoManager : public IVideoListener, public meeting_listeners::CListenerBase {
public:
    explicit CVideoManager(const stMeetingListenersContext& context);
    IVideoManager* GetManager() const { return m_context.managers->Video(); }

    void onMainVideoChange(const CVT::UserCameraID& oldCamera, const CVT::UserCameraID& newCamera) override;
    void onVideoStatus(const std::string& idMember, int oldStatus, int newStatus,
                       const std::string& idOperator) override;
    void onStartVideoWall(bool, const std::string&) override {}
    void onVideoLayoutChange(int layoutMode) override;
    void onSetVideoPolling(bool start, int interval) override;
    void onUpdateVideoWall(const CVT::UserCameraIDList& cameras) override;
    void onMemberVideoData(const CVT::UserCameraID& camera) override;
    void onWatchVideosPaused() override {}
    void onNotifyOpenVideo(const std::string& idOperator) override;
    void onRefuseOpenVideo(const std::string&) override {}
    void onCameraNumberChange(const std::string& idMember) override;
    void onDefaultCameraChange(const std::string& idMember, short camera) override;
    void openDeviceResult(const std::string& idDevice, bool success) override;
};

// 5: audio events as tasks for the member list; the energy updates cost nothing.
class CAudioManager : public IAudioListener,
                      public meeting_listeners::CListenerBase,
                      public meeting_listeners::CPanelSlot<IMeetingMemberPanel> {
public:
    explicit CAudioManager(const stMeetingListenersContext& context);
    IAudioManager* GetManager() const { return m_context.managers->Audio(); }

    void onAudioDeviceChange() override;
    void onOpenMicFailure(const CVT::MeetingMember& member, int error) override;
    void onCloseMicFailure(const CVT::MeetingMember& member, int error) override;
    void onUpdateInputEnergy(const CVT::MeetingMember&, int, int) override {}
    void onUpdateOutputEnergy(int) override {}
    void onAllAudioClose(const std::string& idOperator) override;
    void onAudioStatusChange(const CVT::MeetingMember& member, int oldStatus, int newStatus,
                             const std::string& idOperator) override;
};

// 6: live notices change nothing in the client.
class CLiveManager : public ILiveListener {
public:
    explicit CLiveManager(const stMeetingListenersContext& context);
    void onLive001(const std::string&, int) override {}
    void onLive006(const std::string&, int) override {}
    void onLive005(const std::string&) override {}
    void onLive002(const std::string&) override {}
    void onLive003(const std::string&) override {}
};

// 7: meeting information for the meeting window, the record list for the main window.
class CMeetingRecordManager : public IMeetingRecordListener, public meeting_listeners::CListenerBase {
public:
    explicit CMeetingRecordManager(const stMeetingListenersContext& context);
    IMeetingRecordManager* GetManager() const { return m_context.managers->MeetingRecord(); }

    void onMeetingInfoUpdate(const CVT::MeetingInfo& info) override;
    void onMeetingRecordUpdate(const std::shared_ptr<std::vector<CVT::MeetingRecord>>& records) override;
};

// 8: transparent messages change nothing in the client.
class CTransparentManager : public ITransparentListener {
public:
    explicit CTransparentManager(const stMeetingListenersContext& context);
    void onTransparentMessage(std::string&, int, std::map<std::string, std::string>&,
                              std::map<std::string, int>&) override {}
};

// 9: document demonstrations as tasks for the document panel; the meeting window registers it.
class CDocDemoManager : public IDocDemoManagerListener,
                        public IDocDemoListener,
                        public meeting_listeners::CListenerBase,
                        public meeting_listeners::CPanelSlot<IDocDemoPanel> {
public:
    explicit CDocDemoManager(const stMeetingListenersContext& context);
    IDocDemoManager* GetManager() const { return m_context.managers->DocDemo(); }
    void SetPresenter(bool presenter) { m_presenter.store(presenter); }
    bool IsPresenter() const { return m_presenter.load(); }

    void onNewDocDemo(const std::shared_ptr<IDocDemoHandler>& handler) override;
    void onClose(const std::string& member) override;
    void onImportPage(const M::Page& page, const std::string& member) override;
    void onChangeName(const std::string&, const std::string&) override {}
    void onChangeScale(M::ScaleType, const std::string&) override {}
    void onChangeRotate(M::RotationType, const std::string&) override {}
    void onSetCurrentPage(int page, const std::string& member) override;
    void onShowThumbnail(bool shown, const std::string& member) override;
    void onAddElement(int page, const M::LineElement& line, const std::string& member) override;
    void onDeleteElement(int page, const M::ElementID& id, const std::string& member) override;
    void onPageEvent(int, const std::string&) override {}
    void onSetHotspot(int, int, int, const std::string&) override {}
    void onScrollPage(short, short, const std::string&) override {}

private:
    // The events that mirror the presenter reach the panel only while the local user does not
    // present.
    template <class Call>
    void PostToViewer(Call call);

    std::atomic<bool> m_presenter{false};
};

// 10: the start, stop and frames of a screen share as tasks for the share display.
class CScreenShareManager : public IScreenShareListener,
                            public meeting_listeners::CListenerBase,
                            public meeting_listeners::CPanelSlot<IScreenShareDisplay> {
public:
    explicit CScreenShareManager(const stMeetingListenersContext& context);
    IScreenShareManager* GetManager() const { return m_context.managers->ScreenShare(); }

    void notifyCtrlReqState(bool) override {}
    void notifyStartScreenShare(const CVT::ScreenShareInfo& info) override;
    void notifyStopScreenShare(const std::string& operID) override;
    void GetSharerSrcPicRsp(const std::string&, const ZSize&) override {}
    void notifyRequestCtrlRight(const std::string&) override {}
    void notifyCancelCtrlReq(const std::string&) override {}
    void notifyRejctCtrlReq(const std::string&, const std::string&, int) override {}
    void notifyGiveCtrlRight(const std::string&, const std::string&) override {}
    void notifyReleaseCtrlRight(const std::string&, const std::string&) override {}
    void notifyTmpSetRemoteCtrlState(const std::string&, bool) override {}
    void notifyRequestMark(const std::string&) override {}
    void notifyCancelMarkReq(const std::string&) override {}
    void notifyStartMark(const std::string&) override {}
    void notifyStopMark(const std::string&) override {}
    void notifyMarkData(const CVT::ScreenMarkData&) override {}
    void notifyRemoveMarkData(const std::string&, const std::vector<CVT::ScreenMarkID>&) override {}
    void sendAllMarkData(const std::vector<CVT::ScreenMarkData>&) override {}
    void notifyClearAllMarks() override {}
    void notifyEnableOtherMarked(const std::string&, bool) override {}
    void notifyMousePos(const std::string&, int, int) override {}
    void notifyFameData(const std::string& shareID, const ZRect& rtChanged) override;
    void frameRate(float, float) override {}
    void notifySendBuf(int) override {}
    void notifyCatchScreen() override {}
    void onCallSucceed(int) override {}
    void onCallFailure(int, int) override {}
    void carvoConnectReq(const std::string&, int) override {}
    void carvoClientOffline() override {}
};

// 11: playback events as tasks for the playback bar; the only listener that unregisters.
class CMediaManager : public IMediaListener,
                      public meeting_listeners::CListenerBase,
                      public meeting_listeners::CPanelSlot<IMediaPlayerPanel> {
public:
    explicit CMediaManager(const stMeetingListenersContext& context);
    ~CMediaManager();
    CMediaManager(const CMediaManager&) = delete;
    CMediaManager& operator=(const CMediaManager&) = delete;
    IMediaManager* GetManager() const { return m_context.managers->Media(); }

    void onMediaStart(const std::string& idMember) override;
    void onMediaStop(const std::string& idMember, int reason) override;
    void onMediaPause(const std::string& idMember, bool paused) override;
    void onSetPlayPosition(int position) override;
    void onMemberMediaData(const std::string& idMember) override;
    void onSpeedStatic(const CVT::StreamStatistics& statistics) override;
    // The playback the local user started opened (UI thread).
    void NotifyMediaOpened(long lengthMs, int width, int height);

private:
    template <class Call>
    void PostToPlayer(Call call);
};

// The set: made once after the sign-in to the core, every listener registered then (but the
// document listener, which the meeting window registers); released in reverse order (11 to 1).
// The context outlives the set.
class CMeetingListeners {
public:
    explicit CMeetingListeners(stMeetingListenersContext context);
    ~CMeetingListeners();
    CMeetingListeners(const CMeetingListeners&) = delete;
    CMeetingListeners& operator=(const CMeetingListeners&) = delete;

    std::shared_ptr<CMeetingManager> GetMeetingManager() const { return m_meeting; }
    std::shared_ptr<CMemberManager> GetMemberManager() const { return m_member; }
    std::shared_ptr<CVideoManager> GetVideoManager() const { return m_video; }
    std::shared_ptr<CAudioManager> GetAudioManager() const { return m_audio; }
    std::shared_ptr<CMeetingRecordManager> GetMeetingRecordManager() const { return m_record; }
    std::shared_ptr<CDocDemoManager> GetDocDemoManager() const { return m_docDemo; }
    std::shared_ptr<CScreenShareManager> GetScreenShareManager() const { return m_screenShare; }
    std::shared_ptr<CMediaManager> GetMediaManager() const { return m_media; }

private:
    const stMeetingListenersContext m_context;
    std::shared_ptr<CMeetingManager> m_meeting;
    std::shared_ptr<CVideoCallManager> m_videoCall;
    std::shared_ptr<CMemberManager> m_member;
    std::shared_ptr<CVideoManager> m_video;
    std::shared_ptr<CAudioManager> m_audio;
    std::shared_ptr<CLiveManager> m_live;
    std::shared_ptr<CMeetingRecordManager> m_record;
    std::shared_ptr<CTransparentManager> m_transparent;
    std::shared_ptr<CDocDemoManager> m_docDemo;
    std::shared_ptr<CScreenShareManager> m_screenShare;
    std::shared_ptr<CMediaManager> m_media;
};
