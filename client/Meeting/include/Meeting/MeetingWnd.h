// The meeting window ("视频通话", one at most): starts a meeting with chosen members or enters one,
// shows the start page while the core works and what failed, then the meeting: the camera view
// (CCameraPanelHandler), the member panel (CMeetingMemberHandler), the subject, the clock, the own
// camera, microphone and speaker, the control centre; it closes by leaving (or, as host, ending)
// the meeting, and may enter another meeting once it has gone. Its panels register with it and see
// every message, notification and click first. The core's answers land on the UI thread through
// tasks posted to the window. UI thread.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MeetingLogic/MeetingRecordsLogic.h"
#include "MeetingLogic/MeetingWndLogic.h"
#include "Records/MeetingEvents.h"
#include "Services/ClientServices.h"
#include "WindowParts/PageHost.h"
#include "dui/KeptWindow.h"
#include "dui/UIlib.h"
#include "kernova/OnResult.h"
#include "kernova_records/MeetingRecords.h"

class CCameraPanelHandler;
class CMeetingMemberHandler;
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

    // Where the program's window factory keeps the open window.
    using Keeper = DuiLib::CKeptWindow<CMeetingWnd>;

    // The core's answers to the window's requests: each lands once on the UI thread, in the window
    // when it is still there, and goes. The start and the enter land in OnMeetingStarted or
    // OnMeetingStartFailed or OnEnterMeetingFailed, the meeting's information in OnMeetingInfo or
    // OnInfoFailed.
    class CStartMeetingResult;
    class CEnterMeetingResult;
    class CGetMeetingInfoResult;
    // The result of a video call the window or its member panel asks for: a failure shows
    // "呼叫失败:%s" on the UI thread; the object goes after its one answer.
    class CVideoCallResult final : public CVT::OnResult {
    public:
        explicit CVideoCallResult(CMeetingWnd* window);
        void onSuccess() override;
        void onFailure(int code, const std::string& text) override;

    private:
        CMeetingWnd* m_window;
        HWND m_hWnd;
        CNotifyUI* m_notify;
    };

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
    void SetAllMuted(bool muted) { m_allMuted = muted; }
    bool AllMuted() const { return m_allMuted; }
    // The panels (tests); null before the window was made.
    CMeetingMemberHandler* MemberPanel() const { return m_memberPanel.get(); }
    CCameraPanelHandler* CameraPanel() const { return m_cameraPanel.get(); }
    CMeetingPresenting* Presenting() { return m_presenting.get(); }
    // The panels' list: each sees the window's messages, notifications and clicks, in the order
    // they registered.
    void AddPanelHandler(IWndEventMsgHandler* handler);
    void RemovePanelHandler(IWndEventMsgHandler* handler);
    // The window's boxes; the window may have ended when one returns (see Guard).
    int Ask(const std::string& text, const std::string& caption, uint32_t flags);
    // Taken before a modal loop: whether the window ended while it ran (its object goes at once, or
    // once the message that ran the loop has returned).
    class CModalGuard {
    public:
        CModalGuard(std::weak_ptr<bool> alive, HWND hwnd) : m_alive(std::move(alive)), m_hwnd(hwnd) {}
        bool Ended() const { return m_alive.expired() || !::IsWindow(m_hwnd); }

    private:
        std::weak_ptr<bool> m_alive;
        HWND m_hwnd;
    };
    CModalGuard Guard() const { return CModalGuard(m_alive, m_hWnd); }
    // The tip line above the window's bottom for 3 s: a text (label markup) and, for its width, the
    // same words plain (none: the text is measured as it is).
    void ShowTip(const std::string& text, const std::string& measure = std::string());
    bool IsTipVisible();
    // A member's name as the window shows it: the organisation's, else the meeting's nickname.
    std::string GetMemberDisplayName(const std::string& memberId) const;
    std::string OwnJid() const;
    // Asks the core for the meeting's information again (its subject).
    void RequestMeetingInfo();
    CVideoCallResult* MakeVideoCallResult() { return new CVideoCallResult(this); }

    // Landings of the core's answers (UI thread).
    void OnMeetingStarted(const std::string& meetingId);
    void OnMeetingStartFailed(int code, const std::string& text);
    void OnEnterMeetingFailed(int code, const std::string& text);
    void OnMeetingInfo(const std::vector<CVT::MeetingInfo>& infos);
    void OnInfoFailed(int code, const std::string& text);
    void OnVideoCallFailed(const std::string& text);

    void InitWindow() override;
    void Notify(DuiLib::TNotifyUI& msg) override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    void OnFinalMessage(HWND hWnd) override;
    DuiLib::CControlUI* CreateControl(const std::string& className) override;

protected:
    LRESULT OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    LRESULT OnMouseMove(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    LRESULT OnSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

private:
    CMeetingWnd(const ClientServices& services, std::string meetingId, Members members, std::string subject,
                Prompt prompt, Records records);
    ~CMeetingWnd() override;
    static CMeetingWnd* CreateMeetingWnd(Keeper& kept, const ClientServices& services,
                                         const std::string& meetingId, const Members& members,
                                         const std::string& subject, Prompt prompt, Records records);
    void RequestStart();
    void RequestEnter();
    void SelectStartPage(int index);
    void SetProcessTip(const std::string& text, uint32_t colour);
    void SetupInMeeting();
    void OnRequestFailed(bool enter, int code, const std::string& text);
    void OnNetState(int level);
    void OnLoginState(int state);
    void RestoreDevices();
    void AttachPanels();
    void DetachPanels();
    void AddMembers();
    void OnMeetingEvent(int code, const stMeetingEvent& event);
    void ConfirmAutoEnd(int seconds);
    void OnClockTick();
    void OnWindowInit();
    void SetScreendocListHeight(int height);
    void ShowPageButtons(POINT cursor);
    // Tells the main window's meeting records (they read a copy of the event).
    void TellMeetingRecords(MeetingEventCode code);
    DuiLib::CTabLayoutUI* MainTabs();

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
    bool m_allMuted = false;
    SIZE m_fixedClient{};                     // the client size the tabs were fixed for
    std::deque<std::string> m_enterRequests;  // meetings to enter, one for each 4096 close asked
    std::vector<IWndEventMsgHandler*> m_handlers;
    std::unique_ptr<CCameraPanelHandler> m_cameraPanel;
    std::unique_ptr<CMeetingMemberHandler> m_memberPanel;
    std::unique_ptr<CMeetingPresenting> m_presenting;  // share, media and document panels
    HWND m_telephoneWnd = nullptr;                     // the switch to the telephone while open
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
