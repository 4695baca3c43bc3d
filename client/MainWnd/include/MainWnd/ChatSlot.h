// The main window's chat slot: it owns the chat pages ("personChat"), the recent-session list
// "listsessions" and the builder of the pages' message elements, and decides for them. Stored
// messages (0x9004), session syncs (0xA077), profiles (0x9035), history lists (0x901C), bubble
// downloads (0x900F), requests to open a conversation (0xA009) and the messages the item builder takes
// (0x9061) reach it through the slot; the window hands it its notifications and clicks and the picture
// control's and face chooser's input. The window installs it when it is built (a test may put its own handler
// in the slot instead) and gives it IChatSlotHost. UI thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ChatUI/ChatUI.h"
#include "Conversations/ConversationModel.h"
#include "WindowParts/PageHost.h"
#include "MainWndLogic/ChatMenuActions.h"
#include "Records/MessageStruct.h"
#include "Records/SessionStruct.h"
#include "Services/ClientServices.h"

class CChatFileSends;
class CChatMenus;
class CFaceSelDlg;
class CFileTransUI;
class COutputLayout;
class CServerMessage;
class CSessionList;
class QSoundEffect;
class QWidget;
struct stAvatarRequest;
struct stMemberSummary;
struct stMUCRoomMembers;
struct stMUCRoomConfig;
struct stMUCRoomInfo;
struct stSchool;
struct stUnreadSession;

// What the chat slot needs of the window that hosts it.

class IChatSlotHost {
public:
    virtual ~IChatSlotHost() = default;
    // The window's toolkit widget (visibility, activation, screen positions).
    virtual QWidget* HostWidget() const = 0;
    // The tray blinks for the source (a session id) until it is stopped.
    virtual void StartTrayFlash(const std::string& source) = 0;
    virtual void StopTrayFlash(const std::string& source) = 0;
    // The left column shows the session list (the "message" tab), whatever tab or the search
    // results showed; the list's selection is left as it is.
    virtual void ShowSessionsTab() = 0;
};

class CChatSlot : public IWndEventMsgHandler, public IChatUIHost {
public:
    // host, builder, manager and hwnd: the window's; services: the client as the pages use it.
    CChatSlot(IChatSlotHost& host, DuiLib::IDialogBuilderCallback* builder, DuiLib::CPaintManagerUI& manager,
              HWND hwnd, const ClientServices& services);
    ~CChatSlot() override;

    LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override;
    // The session list's selection and the pages' timers; true when it acted.
    bool Notify(DuiLib::TNotifyUI& msg) override;
    // The pages' send, face and voice buttons; true when it acted.
    bool OnClick(DuiLib::TNotifyUI& msg) override;
    // Finds the session list in the built window and shows the stored sessions.
    void InitPage() override;

    // The builder of the chat pages' message elements.
    CChatUI* GetChatUI() { return m_chatUI.get(); }
    // The pages' file-transfer panel (the window hands it the transfer messages).
    CFileTransUI* GetFileTransUI() { return m_fileTrans.get(); }
    // The chat page of "personChat" named by the bare JID, or null.
    DuiLib::CControlUI* FindChatListItem(const std::string& bareJid) override;
    // The user's new avatar on the messages of every chat page.
    void RefreshUserInChatPages(const stAvatarRequest& avatar);
    // A member's summary arrived (0x9002): his session row, the open conversation's title, the
    // open group's member strip, the unread-jump buttons naming him and his messages in the chat
    // pages show his name and avatar.
    void RefreshMemberInChatPages(const stMemberSummary& member);
    // The organisation page cached members: the session rows and the open conversation's title
    // show the cached names.
    void RefreshMemberNames();
    // The member strip of the open group chat shows the members' names anew.
    void RefreshGroupMemberNames();

    // The history panel ("layoutHistoryRecord") of the chat page selected in "personChat", or null.
    CHistoryRecordLayout* GetHistoryRecordLayout() override;
    // The page's history panel shown ("HistoricRecordsOpt" selected: its first page read anew) or
    // left (the right panel then follows the file rows).
    void ShowChatRecords(DuiLib::CControlUI* page, bool show);

    // The recent-session list "listsessions" (null before InitPage).
    CSessionList* GetSessionList() override { return m_sessions; }
    // The conversations the pages and the session list show (the list reads the same model).
    CConversationModel& Conversations() override { return *m_conversations; }
    // Refreshes the session list from the stored sessions (load, sync); how: kSessionRows* of
    // Common/MsgPayloads.h.
    void ShowSessions(const SessionList& sessions, LPARAM how = 0);
    // The session list's part of a stored message or session record: unread counts, alerts, the
    // element moved to the top, the unread badge and the mention label.
    void HandleRecvMessage_Session(const CSessionStruct& session);

    // Opens a conversation: its page is built once (newest stored messages, the draft back in the
    // input) and selected every time.
    void UpdateChatLayout(const std::string& sessionId, const std::string& title, ConversationKind kind);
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
    // A school's record (the live-class service's answer): its notice session's row and the open
    // conversation's header name it.
    void ShowSchool(const stSchool& school);
    // A history list of one conversation, newest first (0x901C); scene 0 and 3 above the shown ones.
    void HandleRecvHistoryMessage(MessageList& messages, int scene);
    // Sends the input of the page holding sender (the send button).
    void SendFromPage(DuiLib::CControlUI* sender);
    // Return in a page's input (ctrl: with Ctrl): sends it or breaks the line, as the user's
    // send-key setting says.
    void OnInputReturn(DuiLib::CControlUI* input, bool ctrl);
    // Stores the input of every open page as its conversation's draft (also an empty one).
    void SaveChatDrafts();
    // Total unread count on the window's badge "unreadBadge".
    void SetUnreadBadge(int total);
    // A room's member list (0x9009) as the member strip of the room's chat page, when that page is
    // shown and its strip holds fewer than 50 rows; then RefreshGroupMemberPanel.
    void ShowGroupMemberStrip(const stMUCRoomMembers& members);
    // A room list drops the sessions of rooms it lacks and names the others; a configuration
    // renames or repictures its room's session and the header showing the room.
    void ApplyRoomList(const std::vector<std::shared_ptr<stMUCRoomInfo>>& rooms);
    void ApplyRoomConfig(const stMUCRoomConfig& config);
    // Avatars, presence, ranks, count and order of a group page's member strip.
    void RefreshGroupMemberPanel(DuiLib::CControlUI* page);
    // The conversation of the selected chat page, "" when none.
    std::string GetCurSessionId();
    // Removes the conversation's session element and its page.
    void RemoveSessionItemHelper(const std::string& sessionId);
    // The tray's list of unread conversations.
    void CollectUnreadSessions(std::vector<stUnreadSession>& out);
    // Opens a conversation (a member id or JID, or a room's JID; mode: OpenChatMode): the listed
    // session is selected, else one is added first; its page shows beside the session list.
    void OpenChatWith(const std::string& target, long mode);
    // Opens the conversation of the session selected in the list (the list shows again after
    // another tab); false when none is selected.
    bool OpenSelectedSession();
    // Selects the topmost session with unread messages (its page opens); false when none has any.
    bool OpenFirstUnreadSession();
    // An SMS got no answer in time ("Error" timer of its page).
    void OnSmsTimer(DuiLib::CControlUI* note);
    // A face chosen in the face chooser goes into the selected page's input.
    void InsertFaceIntoInput(const std::string& faceText);
    // The clipboard pasted into the selected page's input, as the user's paste; false without one.
    bool PasteIntoInput();
    // The face chooser of the chat pages (made on first use); its choice arrives as WM_USER + 1.
    CFaceSelDlg* GetFaceChooser();
    // The picture control's paste (WM_NOTIFY 0x800) and the chooser's face, into the selected
    // page's input; false for other messages.
    bool HandleFaceInput(UINT uMsg, WPARAM wParam, LPARAM lParam);
    // A command of the chat pages' and the session list's menus (their payload taken); false for
    // other messages.
    bool HandleMenuCommand(UINT msg, WPARAM wParam, LPARAM lParam);
    // The session menu for the session element under the cursor; its commands act on that session.
    void OpenSessionMenu(DuiLib::CControlUI* element);
    // A click at a point of the window (client coordinates) on a chat page's message: the failed
    // mark's menu, or with the right button the menu of the text, picture or card under it. True
    // when a menu opened.
    bool OpenBubbleMenu(POINT at, bool rightButton);
    // A bubble's text view asked for its menu.
    void OpenBubbleMenuAt(int screenX, int screenY) override;

    // Sends local files to the conversation of a chat page through the file server; refused files
    // are named in a box. Pasted and dropped files and the file button's choice end here.
    void SendFilesToPage(const std::string& sessionId, const std::vector<std::string>& paths);
    // Chooses the files the send-file menu's "local files" row sends (local paths, UTF-8; none when
    // nothing was chosen) for this slot. The file dialog by default; an empty chooser puts it back.
    using LocalFileChooser = std::function<std::vector<std::string>(HWND owner)>;
    void SetLocalFileChooser(LocalFileChooser chooser);
    // The files the pages' transfer panels list, not yet through.
    int FilesInTransfer();

    // The conversation a page of "personChat" shows (its name), "" for none.
    static std::string ConversationOf(DuiLib::CControlUI* page);

private:
    void LoadFirstMessagePage(DuiLib::CControlUI* page, const std::string& sessionId);
    void RestoreDraft(DuiLib::CControlUI* page, const std::string& sessionId);
    void ShowMentionTip(DuiLib::CControlUI* page, const std::string& sessionId);
    // True when the message came into the page the user has in front of them (read as it came).
    bool PlaceMessage(DuiLib::CControlUI* page, COutputLayout* list, CMessageStruct& msg, bool fromSelf);
    void AskHistory(const std::string& sessionId, int64_t sequence, int64_t count);
    // The older-messages row of the shown page: the stored run above its first message, the rest
    // asked of the service (once at a time).
    void LoadOlderMessages();
    // The conversation header's text, its width fitted to it.
    void SetHeaderTitle(DuiLib::CLabelUI* label, const std::string& title);
    // Asks the organisation service for the profile of the person of jid (answered as 0x9035).
    void AskProfile(const std::string& jid);
    // The signed-in account's bare JID, "" before the sign-in.
    std::string OwnBareJid() const;
    // The name a member (user part of his JID) shows with: his organisation's, else the cached one.
    std::string CachedMemberName(const std::string& user) const;
    void PlayMessageSound();
    bool ShouldAlert(const CSessionStruct& session);
    DuiLib::CRichEditUI* CurrentChatInput();
    // "nosessionTip" shows exactly while the session list is empty.
    void UpdateNoSessionTip();
    QWidget* GetWidget() const { return m_host.HostWidget(); }
    void StartTrayFlash(const std::string& source) { m_host.StartTrayFlash(source); }

    IChatSlotHost& m_host;
    DuiLib::IDialogBuilderCallback* m_builder;
    // the window's, named as the window names them
    DuiLib::CPaintManagerUI& m_PaintManager;
    HWND m_hWnd;
    ClientServices m_services;
    std::shared_ptr<CConversationModel> m_conversations;
    std::shared_ptr<CChatUI> m_chatUI;
    std::unique_ptr<CFileTransUI> m_fileTrans;
    CSessionList* m_sessions = nullptr;
    std::unique_ptr<CFaceSelDlg> m_faceChooser;
    std::unique_ptr<CChatFileSends> m_fileSends;
    std::unique_ptr<CChatMenus> m_menus;
    std::map<std::string, int> m_chatPageIndex;  // session id -> page index in "personChat"
    std::unique_ptr<QSoundEffect> m_sound;
};
