// The meeting window ("视频通话", one at most): starts a meeting with chosen members or enters one,
// shows the start page while the core works and what failed, then the meeting: the main video and
// the strip of camera tiles, the subject, the clock, the own camera and microphone; it closes by
// leaving (or, as host, ending) the meeting, and may enter another meeting once it has gone.
// The core's answers land on the UI thread through tasks posted to the window. UI thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MeetingLogic/CameraStrip.h"
#include "MeetingLogic/MeetingRecordsLogic.h"
#include "MeetingLogic/MeetingWndLogic.h"
#include "Records/MeetingEvents.h"
#include "Services/ClientServices.h"
#include "dui/KeptWindow.h"
#include "dui/UIlib.h"
#include "kernova_records/MeetingRecords.h"

namespace DuiLib {
class CVideoUI;
}
class CMeetingMemberPanel;
class CMeetingPresenting;

class CMeetingWnd : public DuiLib::WindowImplBase {
public:
    using Prompt =
        std::function<int(HWND owner, const std::string& text, const std::string& caption, uint32_t flags)>;
    using Members = std::map<CVT::Account, int>;
    // The meeting records the main window's list holds (its page owns them): the clock counts from
    // the meeting's record time.
    using Records = std::weak_ptr<const meeting_records::CRecordBook>;

    static constexpr char kClassName[] = "VeltisMeetingWnd";
    static constexpr UINT_PTR kClockTimer = 0x2052;
    static constexpr UINT_PTR kTipTimer = 0x2053;

    // Where the program's window factory keeps the open window.
    using Keeper = DuiLib::CKeptWindow<CMeetingWnd>;

    // Open the window and ask the core; null when a meeting window is open (the box tells) or the
    // core does not run. prompt: the window's boxes (none: the message boxes). Inside its column of
    // the screen when the program has one, else maximised.
    static CMeetingWnd* StartMeeting(Keeper& kept, const ClientServices& services, const Members& members,
                                     const std::string& subject, Prompt prompt = nullptr,
                                     Records records = {});
    static CMeetingWnd* EnterMeeting(Keeper& kept, const ClientServices& services,
                                     const std::string& meetingId, int role, Prompt prompt = nullptr,
                                     Records records = {});

    const std::string& MeetingId() const { return m_meetingId; }
    const ClientServices& Services() const { return m_services; }
    // Closes every microphone, with the tip.
    void MuteAll();
    // The member panel (tests); null before the window was made.
    CMeetingMemberPanel* MemberPanel() const { return m_memberPanel.get(); }
    CMeetingPresenting* Presenting() { return m_presenting.get(); }
    // The window's boxes and its tip line.
    int Ask(const std::string& text, const std::string& caption, uint32_t flags);
    void ShowTip(const std::string& text);

    // Landings of the core's answers (UI thread).
    void OnMeetingStarted(const std::string& meetingId);
    void OnRequestFailed(bool enter, int code, const std::string& text);
    void OnMeetingInfo(const std::vector<CVT::MeetingInfo>& infos);
    void OnInfoFailed(int code, const std::string& text);

    void InitWindow() override;
    void Notify(DuiLib::TNotifyUI& msg) override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    void OnFinalMessage(HWND hWnd) override;
    DuiLib::CControlUI* CreateControl(const std::string& className) override;

protected:
    LRESULT OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    LRESULT OnMouseMove(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

private:
    CMeetingWnd(const ClientServices& services, std::string meetingId, Members members, std::string subject,
                Prompt prompt, Records records);
    ~CMeetingWnd() override;
    static CMeetingWnd* Create(Keeper& kept, const ClientServices& services, const std::string& meetingId,
                               const Members& members, const std::string& subject, Prompt prompt,
                               Records records);
    void RequestStart();
    void RequestEnter();
    void SelectStartPage(int index);
    void SetProcessTip(const std::string& text, uint32_t colour);
    void SetupInMeeting();
    void AddMembers();
    void OnMeetingEvent(int code, const stMeetingEvent& event);
    void OnVideoEvent(int kind, const stVideoEvent& event);
    void OnClockTick();
    // The camera strip mirrored into its tiles, and the subscriptions.
    void ShowAllCameras();
    void SyncTiles();
    void ShowFrame(DuiLib::CVideoUI* video, const CVT::UserCameraID& camera);
    std::string DisplayName(const std::string& memberId) const;
    std::string OwnJid() const;

    ClientServices m_services;
    Prompt m_prompt;
    Records m_records;
    Members m_members;
    std::string m_subject;
    std::string m_meetingId;
    int m_role = 0;
    meeting_wnd::CCloseLogic m_close;
    meeting_wnd::CMeetingClock m_clock;
    meeting_wnd::CAutoEndCountdown m_countdown;
    meeting_wnd::CCameraStrip m_strip;
    meeting_wnd::stTileSize m_tile;
    CVT::UserCameraID m_mainCamera;
    std::unique_ptr<CMeetingMemberPanel> m_memberPanel;
    std::unique_ptr<CMeetingPresenting> m_presenting;  // share, media and document panels
    HWND m_telephoneWnd = nullptr;                     // the switch to the telephone while open
};
