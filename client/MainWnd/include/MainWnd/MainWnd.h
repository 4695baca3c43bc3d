// The main window: the frame the chat, organisation and moments pages plug into, with the tray
// icon, the popup menus, the heartbeat and the connection watch. UI thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ChatUI/ChatUI.h"
#include "Common/IClientCore.h"
#include "MainWndLogic/ConnectionWatch.h"
#include "MainWndLogic/MainWndCommands.h"
#include "MainWndLogic/MainWndRoutes.h"
#include "Records/MessageStruct.h"
#include "Records/SessionStruct.h"
#include "dui/UIlib.h"

class CFaceSelDlg;
class CChatSlot;
class CServiceUI;
class COutputLayout;
class QSoundEffect;
struct stMemberSummary;
struct stMUCRoomMembers;
struct stUnreadSession;
class CMenuWnd;
class CNimbrelPCClient;
class CServerMessage;
class CSessionList;
class CTavloInforms;
class CTouristClickFilterUI;
class CTrayIcon;
class IWndEventMsgHandler;

class CMainWnd : public DuiLib::WindowImplBase, public IChatUIHost {
public:
    // core: the signed-in client core (kept, not owned); onSignedOut: see OpenMainWindow.
    CMainWnd(CNimbrelPCClient* core, std::function<void()> onSignedOut);
    ~CMainWnd() override;

    // The open main window, or null.
    static CMainWnd* GetInstance();
    // Moves the live-class client's notices (on "Veltis_IM") onto the main window's thread.
    class TavloNoticeHandler;
    // A live-class notice, on the UI thread: it goes to the chat page like a received message.
    void HandleTavloNotice(const std::shared_ptr<CServerMessage>& notice);
    // WM_CLOSE wParam of the upgrade window: the window hides and leaves the ending to it.
    static constexpr WPARAM kCloseForUpgrade = 3;

    void InitWindow() override;
    void Notify(DuiLib::TNotifyUI& msg) override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    void OnFinalMessage(HWND hWnd) override;

    // The page helper of a slot of the routing table; null (the default) while that page is not
    // built. The main window keeps it, not owns it.
    void SetSlotHandler(MainWndSlot slot, IWndEventMsgHandler* handler) { m_slots[slot] = handler; }

    // What the window shows (tests and the pages).
    bool ShowsOnline() const { return m_watch.ShowsOnline(); }
    int OwnStatus() const { return m_status; }
    CTrayIcon* GetTrayIcon() { return m_tray.get(); }

    // Enables or disables the controls that need the network.
    void SetOnlineState(bool online);
    // Adds a source to the tray's blinking and restarts the 500 ms blink timer.
    void StartTrayFlash(const std::string& source);
    void OnTrayFlashTimer();

    // The builder of the chat pages' message elements (made by InitWindow).
    CChatUI* GetChatUI() { return m_chatUI.get(); }
    // The chat page of "personChat" whose user data is the bare JID, or null.
    DuiLib::CControlUI* FindChatListItem(const std::string& bareJid) override;
    // The user's new avatar on the messages of every chat page.
    void RefreshUserInChatPages(const stAvatarRequest& avatar);

    // The recent-session list "listsessions" (null before InitWindow).
    CSessionList* GetSessionList() override { return m_sessions; }
    // Refreshes the session list from the stored sessions (load, sync).
    void ShowSessions(const SessionList& sessions);
    // The session list's part of a stored message or session record: unread counts, alerts, the
    // element moved to the top, the unread badge and the mention label.
    void HandleRecvMessage_Session(const CSessionStruct& session);

    // Opens a conversation: its page is built once (newest stored messages, the draft back in the
    // input) and selected every time.
    void UpdateChatLayout(const std::string& sessionId, const std::string& title, unsigned kind);
    // The page of an opened conversation, or null.
    DuiLib::CControlUI* FindChatPage(const std::string& sessionId);
    // A stored message (0x9004): into its page when open (gaps asked from the history service,
    // repeats dropped, own echoes updated in place), then the session list.
    void HandleRecvMessage(const CServerMessage& holder);
    // A person's profile arrived (0x9035): the member cache, the session list and the open
    // conversation's header get the name and avatar.
    void HandleProfileGot(const stMemberSummary& member);
    // The service list changed or a service icon arrived: names and icons of the service sessions
    // and the open service conversation's header.
    void RefreshServiceAccounts();
    // A history list of one conversation, newest first (0x901C); scene 0 and 3 above the shown ones.
    void HandleRecvHistoryMessage(MessageList& messages, int scene);
    // Sends the input of the page holding sender (the send button).
    void SendFromPage(DuiLib::CControlUI* sender);
    // Stores the input of every open page as its conversation's draft (also an empty one).
    void SaveChatDrafts();
    // Total unread count on the window's badge "unreadBadge".
    void SetUnreadBadge(int total);
    // A room's member list (0x9009) as the member strip of the room's chat page, when that page is
    // shown and its strip holds fewer than 50 rows; then RefreshGroupMemberPanel.
    void ShowGroupMemberStrip(const stMUCRoomMembers& members);
    // Avatars, presence, ranks, count and order of a group page's member strip.
    void RefreshGroupMemberPanel(DuiLib::CControlUI* page);
    // The conversation of the selected chat page, "" when none.
    std::string GetCurSessionId();
    // Removes the conversation's session element and its page.
    void RemoveSessionItemHelper(const std::string& sessionId);
    // The tray's list of unread conversations.
    void CollectUnreadSessions(std::vector<stUnreadSession>& out);
    // An SMS got no answer in time ("Error" timer of its page).
    void OnSmsTimer(DuiLib::CControlUI* note);
    // A face chosen in the face chooser goes into the selected page's input.
    void InsertFaceIntoInput(const std::string& faceText);
    // The face chooser of the chat pages (made on first use); its choice arrives as WM_USER + 1.
    CFaceSelDlg* GetFaceChooser();

protected:
    DuiLib::CControlUI* CreateControl(const std::string& pstrClass) override;
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    LRESULT OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

private:
    void LoadFirstMessagePage(DuiLib::CControlUI* page, const std::string& sessionId);
    void RestoreDraft(DuiLib::CControlUI* page, const std::string& sessionId);
    void ShowMentionTip(DuiLib::CControlUI* page, const std::string& sessionId);
    void PlaceMessage(DuiLib::CControlUI* page, COutputLayout* list, CMessageStruct& msg, bool fromSelf);
    void AskHistory(const std::string& sessionId, int64_t sequence, int64_t count);
    // The conversation header's text, its width fitted to it.
    void SetHeaderTitle(DuiLib::CLabelUI* label, const std::string& title);
    // Asks the organisation service for the profile of the person of jid (answered as 0x9035).
    void AskProfile(const std::string& jid);
    void PlayMessageSound();
    bool ShouldAlert(const CSessionStruct& session);
    // The picture control's paste (WM_NOTIFY 0x800) and the chooser's face, into the selected
    // page's input; false for other messages.
    bool HandleFaceInput(UINT uMsg, WPARAM wParam, LPARAM lParam);
    DuiLib::CRichEditUI* CurrentChatInput();
    // "nosessionTip" shows exactly while the session list is empty.
    void UpdateNoSessionTip();
    LRESULT HandleOwnMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    void Run(const stWatchAction& action);
    void DoLogin();
    void ShowConnectionState();
    void RunCommand(MainWndCommand command, LPARAM lParam);
    void SetStatus(int status);
    void ShowInFront();
    void OpenTrayMenu();
    void ShowMenuBelow(CMenuWnd* menu, const std::string& control);
    void OpenSettings();
    // Sign-out (report: the 0x9001 values the login window gets after it, or none).
    void SignOut(bool handBackReport = false, WPARAM reportW = 0, LPARAM reportL = 0);
    void RunSteps(const std::vector<MainWndStep>& steps);
    void ShowOwnInfo();
    bool TransfersHold();
    void SwitchTab(const std::string& option);
    // The live-class notice handler and the school and class informs (MainWndTavlo.cpp).
    void InitTavlo();
    void ExitTavlo();

    CNimbrelPCClient* m_core;
    std::function<void()> m_onSignedOut;
    CConnectionWatch m_watch;
    std::unique_ptr<CTrayIcon> m_tray;
    std::unique_ptr<CTouristClickFilterUI> m_touristFilter;
    std::unique_ptr<CTavloInforms> m_tavloInforms;
    std::map<MainWndSlot, IWndEventMsgHandler*> m_slots;
    std::shared_ptr<CChatUI> m_chatUI;
    CSessionList* m_sessions = nullptr;
    std::unique_ptr<CChatSlot> m_chatSlot;
    std::unique_ptr<CServiceUI> m_serviceUI;
    std::unique_ptr<CFaceSelDlg> m_faceChooser;
    std::map<std::string, int> m_chatPageIndex;   // session id -> page index in "personChat"
    std::map<std::string, int> m_unreadCounts;    // bare JID -> unread count last reported
    std::map<std::string, int> m_pendingFileOffers;
    std::set<std::string> m_historyRequested;     // session ids whose history answer is due
    std::unique_ptr<QSoundEffect> m_sound;
    std::string m_loginName;
    int m_status = 1;
    bool m_leaving = false;
    bool m_inClose = false;

    // The steps after the window is gone, with what they need (the object is deleted by then).
    struct AfterClose {
        std::vector<MainWndStep> steps;
        std::function<void()> onSignedOut;
        bool report = false;  // hand the connection report to the login window
        WPARAM reportW = 0;
        LPARAM reportL = 0;
    };
    static void RunAfterClose(const AfterClose& after);
    AfterClose m_after;
};

// Creates and shows the one main window after a login; false when it cannot. onSignedOut runs on
// the UI thread after a sign-out has closed the main window (the program opens the login window
// again); closing the main window to exit posts the quit message instead.
bool OpenMainWindow(std::function<void()> onSignedOut);
