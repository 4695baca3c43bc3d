#include "MainWnd/MainWnd.h"

#include <chrono>

#include <QCursor>
#include <QTimer>
#include <QWidget>

#include "WindowParts/VTGuiFrame.h"
#include "WindowParts/WindowHelpers.h"
#include "ChatUI/ChatControls.h"
#include "Common/ConfigMgr.h"
#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "Common/ProcessValues.h"
#include "Face/FaceSelDlg.h"
#include "LogFile/LogLine.h"
#include "MainWnd/ChatSlot.h"
#include "MainWnd/FileTransUI.h"
#include "MainWndLogic/MainTabs.h"
#include "MainWnd/ServiceUI.h"
#include "MainWnd/SettingWnd.h"
#include "WindowParts/TrayIcon.h"
#include "Records/MemberRecords.h"
#include "Services/AccountService.h"
#include "Services/ChatService.h"
#include "Services/FileService.h"
#include "Services/OrgService.h"
#include "Services/PresenceService.h"
#include "Services/SessionService.h"
#include "SessionList/SessionList.h"
#include "InputIdle.h"
#include "utilix_ui/MessageBox.h"
#include "utilix/SysUtil.h"
#include "dui/SelfDeletingWindow.h"

using namespace DuiLib;

namespace {

std::string OwnUserPart(const ClientServices& services) {
    return JidUserPart(services.account ? services.account->OwnJid() : std::string());
}

constexpr UINT_PTR kHeartbeatTimer = 0x2010;
constexpr UINT_PTR kRetryTimer = 0x2011;
constexpr UINT_PTR kTrayFlashTimer = 0x2021;
constexpr UINT_PTR kIdleTimer = 0x2022;
constexpr LPARAM kLostBeforeOpenError = 7;  // gloox's I/O error
constexpr UINT kTrayFlashMs = 500;
constexpr UINT kTrayId = 1;

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::string SkinPicture(const std::string& name) {
    return CPaintManagerUI::GetResourcePath() + "skin/MainWnd/" + name;
}

const char* StatusText(int status) {
    switch (status) {
    case 3: return "请勿打扰";
    case 4: return "离开";
    default: return "我在线上";
    }
}

const char* StatusPicture(int status, bool online) {
    if (!online)
        return "status_offline.png";
    switch (status) {
    case 3: return "status_dnd.png";
    case 4: return "status_leave.png";
    default: return "status_online.png";
    }
}

}  // namespace

CMainWnd::CMainWnd(const ClientServices& services, SignedOutHandler onSignedOut,
                   std::vector<MainWndPageMaker> pages)
    : WindowImplBase("VeltisMAINWND", "skin\\MainWnd.xml"),
      m_services(services),
      m_onSignedOut(std::move(onSignedOut)),
      m_tray(std::make_unique<CTrayIcon>()),
      m_pageMakers(std::move(pages)) {}

CMainWnd::~CMainWnd() { m_pages.reset(); }

void CMainWnd::InitWindow() {
    if (auto notify = m_services.notify) {
        notify->SetMainWnd(m_hWnd);
        notify->AddWnd(m_hWnd);
    }
    // a guest binds a number first
    m_touristFilter = std::make_unique<CTouristClickFilterUI>(
        [this] { return m_services.account && m_services.account->IsGuest(); },
        [this](HWND over) {
            if (m_services.windows)
                m_services.windows->ShowBindPhoneNumberWnd(over);
        });
    m_touristFilter->Attach(&m_PaintManager);
    for (const char* name : {"message", "group", "service", "EduRefreshBtn", "EducateWeb"})
        m_touristFilter->AddPassName(name);
    AllowWindowMessage(0x49, true);
    AllowWindowMessage(0x233, true);
    if (!g_faceList.LoadFaceList("Face\\FaceConfig.xml"))
        VT_LOG_WARN("face list not loaded");

    m_pages = std::make_unique<CPageHost>(m_hWnd, &m_PaintManager,
                                          [this](const std::string& option) { ShowTab(option); });
    m_chatSlot = std::make_unique<CChatSlot>(*this, this, m_PaintManager, m_hWnd, m_services);
    SetSlotHandler(MainWndSlot::Chat, m_chatSlot.get());
    // the group pages' member strip reads the room's member list the room pages take
    m_pages->Subscribe(MSG_ROOM_PAGE_REFRESH, m_chatSlot.get());
    // the rooms' sessions and the chat header follow the room page's messages
    for (UINT msg :
         {MSG_ROOM_MEMBER_RESULT, MSG_ROOM_CHANGE, MSG_ROOM_CONFIG_CHANGED, MSG_ROOM_AVATAR_LOADED})
        m_pages->Subscribe(msg, m_chatSlot.get());
    // the chat pages show the members' new names and pictures the organisation page hears of
    m_pages->Subscribe(MSG_MEMBER_SUMMARY, m_chatSlot.get());
    m_pages->Subscribe(MSG_MEMBER_NAMES_CHANGED, m_chatSlot.get());
    m_pages->Subscribe(MSG_UPDATEAVATAR, m_chatSlot.get());
    // the school sessions are named by the schools the live-class page hears of
    for (UINT msg : {MSG_TAVLO_SCHOOLS_SYNCED, MSG_TAVLO_SCHOOL_REFRESHED, MSG_TAVLO_SCHOOL_LOGO})
        m_pages->Subscribe(msg, m_chatSlot.get());
    SetSlotHandler(MainWndSlot::FileTrans, m_chatSlot->GetFileTransUI());
    SetSlotHandler(MainWndSlot::Documents, m_chatSlot.get());  // files forwarded into chats
    m_serviceUI = std::make_unique<CServiceUI>([this] { m_chatSlot->RefreshServiceAccounts(); },
                                               &m_PaintManager, m_hWnd, m_services.serviceAccounts);
    SetSlotHandler(MainWndSlot::Service, m_serviceUI.get());
    m_chatSlot->InitPage();
    size_t tabCount = 0;
    const stMainTab* tabs = MainTabTable(&tabCount);
    for (size_t i = 0; i < tabCount; ++i) {
        if (CControlUI* head = m_PaintManager.FindControl(tabs[i].head))
            head->SetText(tabs[i].title);
        if (CControlUI* empty = m_PaintManager.FindControl(tabs[i].emptyName))
            empty->SetText(tabs[i].emptyText);
    }
    m_loginName = m_services.account ? m_services.account->LoginUserName() : std::string();
    ShowOwnInfo();
    m_tray->Create(m_hWnd, kTrayId, SkinPicture("tray.png"), "Veltis");
    Run(m_watch.OnOpened());
    // the connection may have gone while the window was being built: its report went to the
    // login window, so the watch hears of it here
    if (m_services.account && !m_services.account->IsOnline())
        Run(m_watch.OnConnectState(0, kLostBeforeOpenError, NowMs()));
    else
        QueryOwnSummary();
    ShowConnectionState();
    if (IConfigMgr* config = GetConfigMgr()) {
        uint32_t leaveSeconds = 0;
        config->ReadUInt(OwnUserPart(m_services), leaveSeconds, "TimeForLeaveState");
        m_idle = std::make_unique<CIdleAway>(
            CIdleAway::FromStoredSeconds(config->GetAutoSwitchState(), leaveSeconds));
    }
    if (m_idle && m_idle->Enabled())
        SetTimer(m_hWnd, kIdleTimer, CIdleAway::kCheckMs);
    if (m_services.windows)
        m_services.windows->StartHotKeys(m_hWnd, OwnUserPart(m_services));
    m_pages->MakePages(m_pageMakers);
    m_pageMakers.clear();
}

void CMainWnd::SetSlotHandler(MainWndSlot slot, IWndEventMsgHandler* handler) {
    if (m_pages)
        m_pages->SetSlot(slot, handler);
}

void CMainWnd::ShowOwnInfo() {
    const std::string user = OwnUserPart(m_services);
    std::string name = m_loginName.empty() ? user : m_loginName;
    std::string avatar;
    if (auto member = m_services.org ? m_services.org->FindMember(user) : nullptr) {
        if (!member->name.empty())
            name = member->name;
        if (m_services.files && !member->avatar.empty()) {
            avatar = m_services.files->GetAvatarPath(member->avatar);
            // shown once stored (MSG_UPDATEAVATAR)
            if (avatar.empty())
                m_services.files->DownloadAvatar(user, member->avatar, MSG_UPDATEAVATAR);
        }
    }
    if (CLabelUI* label = static_cast<CLabelUI*>(m_PaintManager.FindControl("selfName")))
        label->SetText(name);
    if (!avatar.empty()) {
        if (CControlUI* icon = m_PaintManager.FindControl("selfIcon"))
            icon->SetBkImage(avatar);
        // the login window shows the last avatar of the account
        if (IConfigMgr* config = GetConfigMgr(); config && !m_loginName.empty())
            config->WriteString(m_loginName, avatar, "avatar");
    }
    SetWindowText(m_hWnd, name);
}

// A stored picture of the own account's avatar address (the pages take the message after this).
void CMainWnd::ShowOwnAvatarIfMine(const stAvatarRequest& stored) {
    if (stored.extra.empty() || stored.avatarUrl.empty() || !m_services.org)
        return;
    auto member = m_services.org->FindMember(OwnUserPart(m_services));
    if (member && member->avatar == stored.avatarUrl)
        ShowOwnInfo();
}

// Asked only on a signed-in connection: a request made while the core signs in again would reach
// the service before the sign-in.
void CMainWnd::QueryOwnSummary() {
    if (m_services.org)
        m_services.org->QueryOwnSummary();
}

void CMainWnd::ShowOwnSummary(const stMemberSummary& own) {
    if (m_services.org)
        m_services.org->AddMember(std::make_shared<stMemberSummary>(own));
    ShowOwnInfo();
    if (m_chatSlot)
        m_chatSlot->RefreshMemberInChatPages(own);
}

void CMainWnd::ShowConnectionState() {
    const bool online = m_watch.ShowsOnline();
    if (CControlUI* state = m_PaintManager.FindControl("netState"))
        state->SetVisible(!online);
    if (CControlUI* status = m_PaintManager.FindControl("userStatus")) {
        status->SetText(online ? StatusText(m_status) : "离线");
        status->SetBkImage(std::string("file='MainWnd/") + StatusPicture(m_status, online) +
                           "' dest='0,3,12,15'");
    }
    m_tray->SetIcon(SkinPicture(online ? "tray.png" : "tray_offline.png"));
    std::string tip = "Veltis";
    if (CControlUI* label = m_PaintManager.FindControl("selfName"))
        tip += " - " + label->GetText();
    m_tray->SetTip(tip + (online ? std::string(" (") + StatusText(m_status) + ")" : std::string(" (离线)")));
    SetOnlineState(online);
}

void CMainWnd::SetOnlineState(bool online) {
    if (CControlUI* status = m_PaintManager.FindControl("userStatus"))
        status->SetEnabled(online);
}

void CMainWnd::Run(const stWatchAction& a) {
    if (a.onlineFlag >= 0)
        g_bOnline = a.onlineFlag == 1;
    if (a.heartbeatMs > 0)
        SetTimer(m_hWnd, kHeartbeatTimer, a.heartbeatMs);
    if (a.ping && m_services.account)
        m_services.account->PingServer();
    if (a.resendPending && m_services.chat)
        m_services.chat->ResendPending();
    if (a.querySessions && m_services.sessions)
        m_services.sessions->QuerySessions();
    if (a.postNetworkDown)
        PostMessage(MSG_NETWORK_CHANGED, 0, 0);
    if (a.loginAfterMs > 0)
        SetTimer(m_hWnd, kRetryTimer, a.loginAfterMs);
    if (a.login)
        DoLogin();
    ShowConnectionState();
}

void CMainWnd::DoLogin() {
    IAccountService* account = m_services.account;
    if (!account)
        return;
    VT_LOG_INFO("reconnect");
    // a disconnection may have emptied the core's user name
    account->SetLoginUser(m_loginName);
    if (!account->Login())
        m_watch.OnLoginRefused();
}

CControlUI* CMainWnd::CreateControl(const std::string& pstrClass) {
    if (CControlUI* chat = CreateChatControl(pstrClass, m_services))
        return chat;
    if (pstrClass == "SessionList")
        return new CSessionList();
    return WindowImplBase::CreateControl(pstrClass);
}

LRESULT CMainWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    if (m_chatSlot && m_chatSlot->HandleFaceInput(uMsg, wParam, lParam)) {
        bHandled = TRUE;
        return 0;
    }
    if ((uMsg == WM_RBUTTONUP || uMsg == WM_LBUTTONUP) && m_chatSlot) {
        // the message menus; the toolkit still gets the button
        m_chatSlot->OpenBubbleMenu(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, uMsg == WM_RBUTTONUP);
        bHandled = FALSE;
        return 0;
    }
    if (uMsg == WM_TIMER) {
        bHandled = TRUE;
        switch (wParam) {
        case kHeartbeatTimer: Run(m_watch.OnHeartbeat()); return 0;
        case kRetryTimer:
            KillTimer(m_hWnd, kRetryTimer);
            Run(m_watch.OnRetryTimer(NowMs()));
            return 0;
        case kTrayFlashTimer: OnTrayFlashTimer(); return 0;
        case kIdleTimer: OnIdleTimer(); return 0;
        default: bHandled = FALSE; return 0;
        }
    }
    if (uMsg == WM_HOTKEY) {
        bHandled = TRUE;
        OnHotKey(wParam);
        return 0;
    }
    if (uMsg == MSG_UPDATEAVATAR)
        if (const stAvatarRequest* stored = PeekMessagePayload<MSG_UPDATEAVATAR>(wParam))
            ShowOwnAvatarIfMine(*stored);
    LRESULT result = 0;
    if (m_pages && m_pages->Dispatch(uMsg, wParam, lParam, &result)) {
        bHandled = TRUE;
        return result;
    }
    if (RouteOf(uMsg) == MainWndSlot::Self)
        return HandleOwnMessage(uMsg, wParam, lParam, bHandled);
    bHandled = FALSE;
    return 0;
}

LRESULT CMainWnd::HandleOwnMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    bHandled = TRUE;
    switch (uMsg) {
    case MSG_CONNECT_STATE: {
        stWatchAction a = m_watch.OnConnectState(wParam, lParam, NowMs());
        if (a.handBack) {
            SignOut(true, wParam, lParam);
            return 0;
        }
        if (lParam == 0 && m_status != 1)
            SetStatus(m_status);  // a new connection starts available
        if (lParam == 0)
            QueryOwnSummary();  // the name or avatar may have changed while away
        Run(a);
        return 0;
    }
    case MSG_NETWORK_CHANGED: Run(m_watch.OnNetstateChanged(wParam == 1)); return 0;
    case MSG_SERVICE_DATA_SEEN: Run(m_watch.OnServiceDataSeen()); return 0;
    case MSG_SERVER_LOOKUP_DONE: Run(m_watch.OnLookupDone(wParam == 1, NowMs())); return 0;
    case MSG_TASK: CNotifyUI::RunTaskMessage(wParam); return 0;
    case MSG_MEMBER_SUMMARY_BY_ACCOUNT:
        if (std::unique_ptr<stTaggedMember> own = TakeMessagePayload<MSG_MEMBER_SUMMARY_BY_ACCOUNT>(wParam))
            if (own->member)
                ShowOwnSummary(*own->member);
        return 0;
    case MSG_OTHER_DEVICE_PRESENCE:
        if (std::unique_ptr<stOwnDevicePresence> presence =
                TakeMessagePayload<MSG_OTHER_DEVICE_PRESENCE>(wParam))
            HandleUserPresence(*presence);
        return 0;
    case MSG_MAINWND_REQUEST:
        // a sign-out that hands an account and login code to the login window
        if (std::unique_ptr<stSignInHandOver> handOver = TakeMessagePayload<MSG_MAINWND_REQUEST>(wParam)) {
            SignOut(false, 0, 0, std::move(handOver));
            return 0;
        }
        RunCommand(CommandOf(uMsg, wParam, lParam), lParam);
        return 0;
    default: RunCommand(CommandOf(uMsg, wParam, lParam), lParam); return 0;
    }
}

void CMainWnd::HandleUserPresence(const stOwnDevicePresence& presence) {
    if (m_services.windows)
        m_services.windows->ShowOwnDevicePresence(m_hWnd, presence.resource, presence.kind);
}

void CMainWnd::RunCommand(MainWndCommand command, LPARAM lParam) {
    switch (command) {
    case MainWndCommand::ShowInFront: ShowInFront(); break;
    case MainWndCommand::OpenTrayMenu: OpenTrayMenu(); break;
    case MainWndCommand::SignOut: SignOut(); break;
    case MainWndCommand::Exit: Close(); break;
    case MainWndCommand::SetStatus: SetStatus(static_cast<int>(lParam)); break;
    case MainWndCommand::SoundTipToggled: break;  // the tray menu has stored it; the pages read it
    case MainWndCommand::OpenSettings: OpenSettings(); break;
    case MainWndCommand::OpenDocuments:
    case MainWndCommand::OpenMoments:
    case MainWndCommand::OpenProjection:
    case MainWndCommand::StartMeeting:
    case MainWndCommand::CreateSchool:
    case MainWndCommand::AddContact:
    case MainWndCommand::ManageOrgs: Open(command); break;
    case MainWndCommand::CreateGroup: Open(command); break;
    case MainWndCommand::None: break;
    }
}

void CMainWnd::SetStatus(int status) {
    m_status = status;
    if (m_services.account)
        m_services.account->SetOwnPresence(status);
    ShowConnectionState();
}

void CMainWnd::ShowInFront() { ShowAndBringToFront(m_hWnd); }

void CMainWnd::OpenTrayMenu() {
    const QPoint at = QCursor::pos();
    if (m_services.windows)
        m_services.windows->OpenMenu(ClientMenu::Tray, m_hWnd, at.x(), at.y());
}

void CMainWnd::ShowMenuBelow(ClientMenu menu, const std::string& control) {
    if (!m_services.windows)
        return;
    CControlUI* button = m_PaintManager.FindControl(control);
    const RECT rc = button ? button->GetPos() : RECT{};
    const QPoint at = GetWidget()->mapToGlobal(QPoint(rc.left, rc.bottom));
    m_services.windows->OpenMenu(menu, m_hWnd, at.x(), at.y());
}

void CMainWnd::OpenSettings() {
    // the organisation page knows the account's call-enabled membership
    stCallSettings callSettings;
    if (m_pages)
        m_pages->FillCallSettings(callSettings);
    CSettingWnd::ShowSettingWnd(m_settings, m_hWnd, m_services, callSettings);
}

void CMainWnd::Open(MainWndCommand command) {
    ClientWindows* openers = m_services.windows;
    if (!openers) {
        VT_LOG_WARN("no opener for command " << static_cast<int>(command));
        return;
    }
    switch (command) {
    case MainWndCommand::OpenDocuments: openers->OpenDocuments(m_hWnd); break;
    case MainWndCommand::OpenMoments: openers->OpenMoments(m_hWnd); break;
    case MainWndCommand::OpenProjection: openers->OpenProjection(m_hWnd); break;
    case MainWndCommand::StartMeeting: openers->StartMeeting(m_hWnd); break;
    case MainWndCommand::CreateSchool: openers->OpenSchoolCreation(m_hWnd); break;
    case MainWndCommand::AddContact: openers->ShowAddWnd(m_hWnd, std::string(), 0); break;
    case MainWndCommand::ManageOrgs: openers->ShowOrgMgrWnd(m_hWnd); break;
    case MainWndCommand::CreateGroup: openers->ShowCreateGroupWnd(m_hWnd); break;
    default: break;
    }
}

void CMainWnd::StartTrayFlash(const std::string& source) {
    m_tray->AddBlinkSource(source);
    SetTimer(m_hWnd, kTrayFlashTimer, kTrayFlashMs);
}

void CMainWnd::StopTrayFlash(const std::string& source) { m_tray->RemoveBlinkSource(source); }

void CMainWnd::OnTrayFlashTimer() {
    m_tray->Blink();
    if (!m_tray->IsBlinking())
        KillTimer(m_hWnd, kTrayFlashTimer);
}

void CMainWnd::OnIdleTimer() {
    const int64_t idleMs = m_inputIdleSource ? m_inputIdleSource() : InputIdleMs();
    if (const int status = m_idle ? m_idle->OnCheck(idleMs, m_status) : 0)
        SetStatus(status);
}

void CMainWnd::OnHotKey(WPARAM id) {
    if (id == GetProcessValues().readMsgHotKeyId) {
        // the window comes up on the conversations, at the topmost one with unread messages
        ShowInFront();
        ShowTab("message");
        if (m_chatSlot)
            m_chatSlot->OpenFirstUnreadSession();
        return;
    }
    if (id != GetProcessValues().screenShotHotKeyId)
        return;
    // the settings popup must not be in the picture
    if (m_services.windows)
        m_services.windows->CloseHotKeySettings();
    TakeScreenshot();
}

void CMainWnd::TakeScreenshot() {
    int32_t stored = 0;
    if (IConfigMgr* config = GetConfigMgr())
        config->ReadInt(OwnUserPart(m_services), stored, "hideMainWnd");
    const bool hide = HidesForScreenshot(stored, IsWindowVisible(m_hWnd) && !IsIconic(m_hWnd));
    if (hide)
        ShowWindow(false, false);
    const HWND self = m_hWnd;
    auto showAgain = [self, hide] {
        if (hide && IsWindow(self))
            ::ShowWindow(self, SW_SHOWNOACTIVATE);
    };
    // the picture taken goes into the open conversation's input as a paste would put it
    auto done = [this, self, showAgain](bool taken) {
        showAgain();
        if (taken && IsWindow(self) && m_chatSlot)
            m_chatSlot->PasteIntoInput();
    };
    ClientWindows* openers = m_services.windows;
    if (!openers || !openers->StartScreenshot(m_hWnd, hide ? kScreenshotHideDelayMs : 0, done)) {
        VT_LOG_WARN("no screenshot tool");
        showAgain();
    }
}

void CMainWnd::Notify(TNotifyUI& msg) {
    if (m_pages && m_pages->Notify(msg))
        return;
    if (msg.sType == "selectchanged" && msg.pSender && msg.wParam == 1)
        SwitchTab(msg.pSender->GetName());
    if (m_chatSlot && m_chatSlot->Notify(msg))
        return;
    WindowImplBase::Notify(msg);
}

void CMainWnd::ShowTab(const std::string& option) {
    if (auto* head = dynamic_cast<COptionUI*>(m_PaintManager.FindControl(option)))
        head->Selected(true);
    SwitchTab(option);
}

void CMainWnd::ShowSessionsTab() {
    auto* option = dynamic_cast<COptionUI*>(m_PaintManager.FindControl("message"));
    auto* pages = dynamic_cast<CTabLayoutUI*>(m_PaintManager.FindControl("switch"));
    if ((!option || option->IsSelected()) && (!pages || pages->GetCurSel() == 0))
        return;
    // the conversation about to be selected opens, not the one selected before
    m_showingSessions = true;
    ShowTab("message");
    m_showingSessions = false;
}

void CMainWnd::SwitchTab(const std::string& option) {
    const stMainTab* tab = MainTabOf(option);
    if (!tab)
        return;
    if (auto* pages = static_cast<CTabLayoutUI*>(m_PaintManager.FindControl("switch")))
        pages->SelectItem(tab->switchPage);
    if (auto* heads = static_cast<CTabLayoutUI*>(m_PaintManager.FindControl("tabHeadMiddle")))
        heads->SelectItem(tab->headPage);
    if (auto* right = static_cast<CTabLayoutUI*>(m_PaintManager.FindControl("right")))
        right->SelectItem(3);  // the empty page until a page shows something
    if (tab->listsSessions && m_chatSlot && !m_showingSessions)
        ReselectSession();
}

// The selected row opens again as its selection did: a page's own rows (a running meeting, the
// notice centre) go to that page first, conversations to the chat slot.
void CMainWnd::ReselectSession() {
    auto* sessions = static_cast<CListUI*>(m_PaintManager.FindControl("listsessions"));
    if (!sessions || sessions->GetCurSel() < 0)
        return;
    TNotifyUI select;
    select.sType = DUI_MSGTYPE_ITEMSELECT;
    select.pSender = sessions;
    select.wParam = WPARAM(sessions->GetCurSel());
    select.lParam = LPARAM(sessions->GetCurSel());
    if (!(m_pages && m_pages->Notify(select)))
        m_chatSlot->Notify(select);
}

void CMainWnd::OnClick(TNotifyUI& msg) {
    if (m_pages && m_pages->OnClick(msg))
        return;
    const std::string name = msg.pSender ? msg.pSender->GetName() : std::string();
    if (name == "userStatus") {
        ShowMenuBelow(ClientMenu::UserStatus, name);
        return;
    }
    if (name == "btnPlus") {
        ShowMenuBelow(ClientMenu::PlusSign, name);
        return;
    }
    if (m_chatSlot && m_chatSlot->OnClick(msg))
        return;
    if (name == "btnMainMenu") {
        // without a tray the tray menu is out of reach: the main menu carries its rows
        ShowMenuBelow(CTrayIcon::DesktopHasTray() ? ClientMenu::Main : ClientMenu::MainWithTrayRows, name);
        return;
    }
    if (name == "myAccount") {
        if (m_services.windows)
            m_services.windows->OpenAccount(m_hWnd);
        return;
    }
    if (name == "btnScnShotSetting") {
        if (m_services.windows) {
            CControlUI* button = msg.pSender;
            const RECT rc = button->GetPos();
            const QPoint at = GetWidget()->mapToGlobal(QPoint(rc.left, rc.bottom));
            m_services.windows->OpenHotKeySettings(m_hWnd, at.x(), at.y());
        }
        return;
    }
    if (name == "selfIcon" || name == "selfIconContainer") {
        // the own card, by the own profile id
        if (m_services.windows)
            m_services.windows->ShowMemberCard(OwnUserPart(m_services), true);
        return;
    }
    if (name == "closebtn") {
        Close();
        return;
    }
    WindowImplBase::OnClick(msg);
}

bool CMainWnd::TransfersHold(bool signOut) {
    // the peer-to-peer transfers, and the files going through the file server that the pages list
    int running = m_services.files ? m_services.files->RunningTransfers() : 0;
    if (m_chatSlot)
        running += m_chatSlot->FilesInTransfer();
    const std::string question = LeaveQuestion(running, signOut);
    return !question.empty() && NimbrelMessageBox(question, m_hWnd, "提示", 1) != 1;
}

bool CMainWnd::DocumentTasksHold() {
    ClientWindows* openers = m_services.windows;
    const std::string question = DocumentTasksQuestion(openers && openers->DocumentTasksRunning());
    return !question.empty() && NimbrelMessageBox(question, m_hWnd, "提示", 1) != 1;
}

LRESULT CMainWnd::OnClose(UINT, WPARAM wParam, LPARAM, BOOL& bHandled) {
    bHandled = FALSE;
    if (m_leaving)
        return 0;
    if (wParam == kCloseForUpgrade) {
        // the upgrade window, owned by this one, goes on and ends the program
        ShowWindow(false);
        m_tray->Remove();
        bHandled = TRUE;
        return 0;
    }
    switch (LeaveGateOf(TransfersHold(false) || DocumentTasksHold(), IsWindowEnabled(m_hWnd) != FALSE)) {
    case LeaveGate::Stay: bHandled = TRUE; return 0;
    case LeaveGate::BringToFront:
        ShowInFront();
        bHandled = TRUE;
        return 0;
    case LeaveGate::Go: break;
    }
    m_leaving = true;
    m_inClose = true;
    RunSteps(ExitSteps());
    return 0;
}

void CMainWnd::SignOut(bool handBackReport, WPARAM reportW, LPARAM reportL,
                       std::shared_ptr<const stSignInHandOver> handOver) {
    if (m_leaving)
        return;
    if (!handBackReport) {
        // a hand-over comes from the modal window that disables this one as it ends
        switch (LeaveGateOf(TransfersHold(true), handOver || IsWindowEnabled(m_hWnd) != FALSE)) {
        case LeaveGate::Stay: return;
        case LeaveGate::BringToFront: ShowInFront(); return;
        case LeaveGate::Go: break;
        }
    }
    VT_LOG_INFO("sign out");
    m_leaving = true;
    m_after.report = handBackReport;
    m_after.reportW = reportW;
    m_after.reportL = reportL;
    m_after.handOver = std::move(handOver);
    RunSteps(SignOutSteps());
}

void CMainWnd::RunSteps(const std::vector<MainWndStep>& steps) {
    for (size_t i = 0; i < steps.size(); ++i) {
        switch (steps[i]) {
        // the chat pages, the presence cache, meetings and the modules arrive with their pages
        case MainWndStep::SaveDrafts:
            if (m_chatSlot)
                m_chatSlot->SaveChatDrafts();
            break;
        case MainWndStep::FlushPresenceCache:
            if (m_services.presence)
                m_services.presence->FlushCache();
            break;
        case MainWndStep::CloseInvitations:
            if (m_services.windows)
                m_services.windows->CloseMeetingInvitations();
            break;
        case MainWndStep::CloseModuleWindows:
            if (m_services.windows)
                m_services.windows->CloseModuleWindows(m_hWnd);
            break;
        case MainWndStep::CloseOtherWindows: CloseOtherWindows(m_hWnd, true); break;
        case MainWndStep::Logout:
            if (m_services.account)
                m_services.account->Logout();
            g_bOnline = false;
            break;
        case MainWndStep::UnregisterHandlers:
            if (m_services.account)
                m_services.account->UnregisterHandlers();
            break;
        case MainWndStep::RemoveTray: m_tray->Remove(); break;
        case MainWndStep::Unregister:
            KillTimer(m_hWnd, kHeartbeatTimer);
            KillTimer(m_hWnd, kRetryTimer);
            KillTimer(m_hWnd, kTrayFlashTimer);
            KillTimer(m_hWnd, kIdleTimer);
            if (auto notify = m_services.notify) {
                notify->RemoveWnd(m_hWnd);
                if (notify->GetMainWnd() == m_hWnd)
                    notify->SetMainWnd(nullptr);
            }
            break;
        case MainWndStep::Destroy:
            // what follows runs once the window is gone
            m_after.steps.assign(steps.begin() + i + 1, steps.end());
            m_after.onSignedOut = m_onSignedOut;
            m_after.org = m_services.org;
            m_after.notify = m_services.notify;
            if (!m_inClose)
                DestroyWindow();  // on closing the toolkit destroys it after OnClose
            return;
        case MainWndStep::ClearOrgCache:
        case MainWndStep::HandBack:
        case MainWndStep::PostQuit: break;
        }
    }
}

void CMainWnd::RunAfterClose(const AfterClose& after) {
    for (MainWndStep step : after.steps) {
        switch (step) {
        case MainWndStep::ClearOrgCache:
            if (after.org)
                after.org->ClearCache();
            break;
        case MainWndStep::HandBack:
            if (after.onSignedOut)
                after.onSignedOut(after.handOver.get());
            // the login window tells the user why the account went
            if (CNotifyUI* notify = after.notify; notify && after.report)
                notify->PostToEnabledWnds(MSG_CONNECT_STATE, after.reportW, after.reportL);
            break;
        case MainWndStep::PostQuit: PostQuitMessage(0); break;
        default: break;
        }
    }
}

void CMainWnd::OnFinalMessage(HWND hWnd) {
    if (m_services.windows)
        m_services.windows->StopHotKeys(hWnd);
    WindowImplBase::OnFinalMessage(hWnd);
    AfterClose after = std::move(m_after);
    delete this;
    QTimer::singleShot(0, [after] { RunAfterClose(after); });
}

bool CMainWndKeeper::Open(const ClientServices& services, std::function<void()> onSignedOut,
                          std::vector<MainWndPageMaker> pages) {
    return Open(services, SignedOutHandler([onSignedOut = std::move(onSignedOut)](const stSignInHandOver*) {
                    if (onSignedOut)
                        onSignedOut();
                }),
                std::move(pages));
}

bool CMainWndKeeper::Open(const ClientServices& services, SignedOutHandler onSignedOut,
                          std::vector<MainWndPageMaker> pages) {
    if (CMainWnd* open = Window()) {
        ShowAndBringToFront(open->GetHWND());
        return true;
    }
    if (!services.account)
        return false;
    auto* wnd = new CMainWnd(services, std::move(onSignedOut), std::move(pages));
    m_wnd.Keep(wnd, CreateSelfDeleting(wnd, nullptr, "Veltis", UI_WNDSTYLE_FRAME, WS_EX_APPWINDOW));
    if (!m_wnd.Get())
        return false;
    wnd->CenterWindow();
    PlaceWindowInColumn(wnd->GetHWND());
    wnd->ShowWindow(true);
    return true;
}
