// The meeting core as the meeting windows and pages work with it: the core's managers, the
// sign-in to the core, and the panels the core's listeners hand their events to. A panel's
// methods run on the UI thread, as tasks the listeners posted to the meeting window; a panel is
// set while the meeting window is open and cleared (null) when it closes. UI thread.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "kernova/IDocDemoManager.h"
#include "kernova_records/MediaRecords.h"
#include "kernova_records/MeetingRecords.h"
#include "win/WinDef.h"

class IAudioManager;
class IDocDemoHandler;
class IMediaManager;
class IMeetingManager;
class IMeetingRecordManager;
class IMemberManager;
class IScreenShareManager;
class IVideoCallManager;
class IVideoManager;

// The meeting window's member list: member events and audio events.
class IMeetingMemberPanel {
public:
    virtual void OnMemberEnter(const CVT::MeetingMember& member) = 0;
    virtual void OnMemberLeft(const std::string& text, const CVT::MeetingMember& member) = 0;
    virtual void OnMemberKickout(const std::string& text, const CVT::MeetingMember& member) = 0;
    virtual void OnMemberUpdate(const CVT::MeetingMember& before, const CVT::MeetingMember& after) = 0;
    virtual void OnHostChange(const std::string& memberId, bool wasHost, bool isHost) = 0;
    virtual void OnSetHostFailure(const std::string& memberId) = 0;
    virtual void OnKickoutFailure(const std::string& memberId) = 0;
    virtual void OnAudioDeviceChanged() = 0;
    virtual void OnOpenMicFailure(const CVT::MeetingMember& member, int code) = 0;
    virtual void OnCloseMicFailure(const CVT::MeetingMember& member, int code) = 0;
    virtual void OnAllAudioClose(const std::string& operatorId) = 0;
    virtual void OnAudioStatus(const CVT::MeetingMember& member, int oldStatus, int newStatus,
                               const std::string& operatorId) = 0;

protected:
    ~IMeetingMemberPanel() = default;
};

// The meeting window's playback bar.
class IMediaPlayerPanel {
public:
    virtual void OnMediaStarted(const std::string& memberId) = 0;
    virtual void OnMediaStopped(const std::string& memberId, int reason) = 0;
    virtual void OnMediaPaused(const std::string& memberId, bool paused) = 0;
    virtual void OnPlayPositionSet(int position) = 0;
    virtual void OnMediaData(const std::string& memberId) = 0;
    virtual void OnSpeedStatistics(const CVT::StreamStatistics& statistics) = 0;
    // A playback the local user started opened: its length and frame size.
    virtual void OnMediaOpened(long lengthMs, int width, int height) = 0;

protected:
    ~IMediaPlayerPanel() = default;
};

// The changed area of a shared screen; right and bottom are one past the last pixel.
struct stShareArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The meeting window's shared-screen display.
class IScreenShareDisplay {
public:
    virtual void ShowSharePage() = 0;  // another member started sharing
    virtual void OnShareStopped() = 0;
    virtual void OnShareFrame(const std::string& sharerId, const stShareArea& changed) = 0;

protected:
    ~IScreenShareDisplay() = default;
};

// The meeting window's document-demonstration panel. The operator's member id ends each event.
class IDocDemoPanel {
public:
    using M = IDocDemoManager;
    // Called only while the core still holds the demonstration.
    virtual void OnDocDemoCreated(const std::shared_ptr<IDocDemoHandler>& demo) = 0;
    virtual void OnDocDemoClosed(const std::string& operatorId) = 0;
    virtual void OnPageImported(const M::Page& page, const std::string& operatorId) = 0;
    virtual void OnCurrentPageChanged(int page, const std::string& operatorId) = 0;
    virtual void OnShowThumbnail(bool shown, const std::string& operatorId) = 0;
    virtual void OnElementAdded(int page, const M::LineElement& line, const std::string& operatorId) = 0;
    virtual void OnElementDeleted(int page, const M::ElementID& id, const std::string& operatorId) = 0;

protected:
    ~IDocDemoPanel() = default;
};

class IMeetingService {
public:
    virtual ~IMeetingService() = default;

    // Signs the account in to the meeting core under its display name, then makes the core's
    // listeners (once; later sign-ins keep them).
    virtual void Login(const std::string& displayName) = 0;

    // The core's managers; null while the core does not run.
    virtual IMeetingManager* MeetingManager() = 0;
    virtual IMemberManager* MemberManager() = 0;
    virtual IVideoManager* VideoManager() = 0;
    virtual IAudioManager* AudioManager() = 0;
    virtual IMeetingRecordManager* MeetingRecordManager() = 0;
    virtual IDocDemoManager* DocDemoManager() = 0;
    virtual IScreenShareManager* ScreenShareManager() = 0;
    virtual IMediaManager* MediaManager() = 0;
    virtual IVideoCallManager* VideoCallManager() { return nullptr; }

    // The panels the listeners hand their events to (null clears one).
    virtual void SetMemberPanel(IMeetingMemberPanel* panel) = 0;  // member events
    virtual void SetAudioPanel(IMeetingMemberPanel* panel) = 0;   // audio events
    virtual void SetMediaPlayerPanel(IMediaPlayerPanel* panel) = 0;
    virtual void SetScreenShareDisplay(IScreenShareDisplay* display) = 0;
    // Sets the panel and registers the document listener with the core's document manager (null:
    // clears both).
    virtual void SetDocDemoPanel(IDocDemoPanel* panel) = 0;
    // The panel shows demo: its events (and at once its known pages) reach the panel.
    virtual void AttachDocDemo(const std::shared_ptr<IDocDemoHandler>& demo) = 0;
    // The shown demonstration is the local user's: the events that mirror a presenter are not
    // handed on.
    virtual void SetPresenter(bool presenter) = 0;
    virtual bool IsPresenter() = 0;
    // The playback the local user started opened (UI thread): a task for the playback bar.
    virtual void NotifyMediaOpened(long lengthMs, int width, int height) = 0;
};

// The meeting windows another window opens; the program's window factory makes them. UI thread.
class IMeetingOpeners {
public:
    virtual ~IMeetingOpeners() = default;
    // A new meeting with the members the contact selector chooses over owner.
    virtual void StartMeeting(HWND owner) = 0;
    // A new meeting with these members (value 1: called by telephone) and this subject, without the
    // selector; none while a meeting window is open (a box says so).
    virtual void StartMeetingWith(const std::map<CVT::Account, int>& members, const std::string& subject) = 0;
    // The meeting window entering a meeting (role 1: as host); none while one is open (a box says so).
    virtual void EnterMeeting(const std::string& meetingId, int role) = 0;
    // A video call with one member (his full JID): the meeting window starting a meeting that
    // invites him.
    virtual void StartVideoCall(HWND owner, const std::string& memberJid) = 0;
    virtual bool IsMeetingWndOpen() = 0;
    // The meeting the open meeting window holds; empty without one.
    virtual std::string OpenMeetingId() = 0;
    // The popup of an incoming video call (one at a time), the closing of the popup of one meeting
    // (if any) and of every popup.
    virtual void ShowMeetingInvitationWnd(const std::string& meetingId, const std::string& text,
                                          const std::string& inviterJid, int value) = 0;
    virtual void CloseMeetingInvitationWnd(const std::string& meetingId) = 0;
    virtual void CloseMeetingInvitations() = 0;
    // The control bar of the local user's screen share (elapsed time, stop).
    virtual void ShowScreenShareCtrlWnd() = 0;
    // Closes that bar, if open.
    virtual void CloseScreenShareCtrlWnd() = 0;
};
