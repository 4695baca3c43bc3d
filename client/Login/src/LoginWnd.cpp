/*
 * Runs the login window: it turns clicks, keys, tray events and posted messages into calls on the
 * login flow, and carries out what the flow asks of it as its view. The flow makes the decisions;
 * the window reads and fills the controls. On creation the window registers for messages, fills
 * the form, starts the flow and may submit a login at once. A successful login comes back through
 * OpenMainWindow, which posts the close message, and the object deletes itself after its last
 * window message.
 */
#include "Login/LoginWnd.h"

#include <filesystem>
#include <utility>

#include <QCursor>
#include <QPoint>

#include "WindowParts/TrayIcon.h"
#include "WindowParts/VTGuiFrame.h"
#include "WindowParts/WindowHelpers.h"
#include "Common/ConfigMgr.h"
#include "Common/MsgPayloads.h"
#include "dui/SelfDeletingWindow.h"
#include "Common/NotifyUI.h"
#include "LogFile/LogLine.h"
#include "LoginLogic/LoginSettings.h"
#include "LoginLogic/LoginTexts.h"
#include "Records/UpgradeInfo.h"
#include "Services/AccountService.h"
#include "Services/ClientWindows.h"

using namespace DuiLib;

namespace {

// Used when an account has no picture stored or the stored file no longer exists.
constexpr char kDefaultAvatar[] = "file='LoginDefaultAvatar.png'";
// Nobody is signed in yet: the tray shows the offline picture of the main window's skin.
constexpr char kLoginTrayPicture[] = "skin/MainWnd/tray_offline.png";

}  // namespace

CClientLoginCore::CClientLoginCore(IAccountService& account, std::function<void()> checkUpgrade)
    : m_account(account), m_checkUpgrade(std::move(checkUpgrade)) {}

void CClientLoginCore::LoginWithAccount(const std::string& account, const std::string& password, int kind) {
    m_account.LoginWithAccount(account, password, kind);
}

bool CClientLoginCore::Login() { return m_account.Login(); }

bool CClientLoginCore::ApplyLoginServer() { return m_account.ApplyLoginServer(); }

bool CClientLoginCore::IsAccountLoggedIn(const std::string& account) {
    return m_account.IsAccountLoggedIn(account);
}

void CClientLoginCore::CheckUpgrade() {
    if (m_checkUpgrade)
        m_checkUpgrade();
}

// The flow is given this window as its view while the window is still being built. It is started
// only in InitWindow, when the controls it writes to exist.
CLoginWnd::CLoginWnd(ILoginCore& core, IMainWindowOpener& opener, stLoginOpening opening)
    : WindowImplBase(kLoginWndClass, "skin\\LoginWnd.xml"),
      m_opener(opener),
      m_flow(core, *this, GetConfigMgr()),
      m_opening(std::move(opening)),
      m_tray(std::make_unique<CTrayIcon>()) {}

// Defined here because the unique_ptr to CTrayIcon needs the complete type for its deletion.
CLoginWnd::~CLoginWnd() = default;

// Returns null if the window could not be created. Otherwise the pointer is valid only while the
// window exists, as OnFinalMessage deletes the object; the caller must not delete it.
CLoginWnd* CLoginWnd::Open(ILoginCore& core, IMainWindowOpener& opener, stLoginOpening opening) {
    auto* wnd = new CLoginWnd(core, opener, std::move(opening));
    if (!CreateSelfDeleting(wnd, nullptr, kLoginWndCaption, UI_WNDSTYLE_DIALOG, WS_EX_APPWINDOW))
        return nullptr;
    wnd->CenterWindow();
    PlaceWindowInColumn(wnd->GetHWND());
    wnd->ShowWindow(true);
    return wnd;
}

void CLoginWnd::InitWindow() {
    // Registration comes before the flow starts, so that the answer to the upgrade check, which is
    // posted to registered windows, can reach this one.
    if (auto notify = m_opening.notify)
        notify->AddWnd(m_hWnd);
    m_tray->Create(m_hWnd, kTrayId, CPaintManagerUI::GetResourcePath() + kLoginTrayPicture, kLoginWndCaption);
    FillForm();
    m_flow.Start();
    // Taken out of m_opening, so the request is used once. Only the account is shown in the form;
    // the password or code goes straight to the flow, and this copy is overwritten after it.
    if (std::optional<stLoginRequest> handover = std::exchange(m_opening.handover, std::nullopt)) {
        static_cast<CEditUI*>(m_PaintManager.FindControl("accountEdit"))->SetText(handover->account);
        m_flow.Submit(*handover);
        std::fill(handover->password.begin(), handover->password.end(), '\0');
    } else if (m_autoLogin && m_opening.startUp) {
        // Both conditions are needed: a window opened again after a sign-out has startUp false and
        // waits for the user, even with auto-login set.
        SubmitForm();
    }
}

void CLoginWnd::FillForm() {
    IConfigMgr* config = GetConfigMgr();
    if (!config)
        return;
    std::vector<std::string> accounts = ReadSignedInAccounts(*config);
    if (accounts.empty())
        return;
    // the account list, most recent first; the most recent one fills the form
    auto* list = static_cast<CComboUI*>(m_PaintManager.FindControl("accountList"));
    // The accounts are stored oldest first, hence the reverse walk. A skin without the list only
    // loses the rows; the form is still filled.
    for (auto it = accounts.rbegin(); list && it != accounts.rend(); ++it) {
        auto* row = new CListLabelElementUI;
        row->SetText(*it);
        list->Add(row);
    }
    m_autoLogin = ShowAccount(accounts.back());
}

// Fills the form with what is remembered of the account and returns whether it could sign in by
// itself. It needs a configuration, which FillForm has checked before it adds the rows a user can
// choose.
bool CLoginWnd::ShowAccount(const std::string& account) {
    stRememberedLogin remembered = ReadRememberedLogin(*GetConfigMgr(), account);
    static_cast<CEditUI*>(m_PaintManager.FindControl("accountEdit"))->SetText(account);
    static_cast<CEditUI*>(m_PaintManager.FindControl("passwordEdit"))->SetText(remembered.password);
    static_cast<COptionUI*>(m_PaintManager.FindControl("rememberPwd"))
        ->Selected(!remembered.password.empty(), false);
    static_cast<COptionUI*>(m_PaintManager.FindControl("autoLogin"))->Selected(remembered.autoLogin, false);
    CControlUI* avatar = m_PaintManager.FindControl("avatar");
    if (!remembered.avatarPath.empty() && std::filesystem::exists(remembered.avatarPath))
        avatar->SetBkImage(remembered.avatarPath);
    else
        avatar->SetBkImage(kDefaultAvatar);
    // The auto-login option alone is not enough: with no password stored, the form waits for the
    // user.
    const bool signsInByItself = remembered.autoLogin && !remembered.password.empty();
    std::fill(remembered.password.begin(), remembered.password.end(), '\0');
    return signsInByItself;
}

// Shared by the login button, the Enter key in both edits and the automatic sign-in, so all of
// them send exactly what the form holds.
void CLoginWnd::SubmitForm() {
    stLoginRequest request;
    request.account = m_PaintManager.FindControl("accountEdit")->GetText();
    request.password = m_PaintManager.FindControl("passwordEdit")->GetText();
    request.remember = static_cast<COptionUI*>(m_PaintManager.FindControl("rememberPwd"))->IsSelected();
    request.autoLogin = static_cast<COptionUI*>(m_PaintManager.FindControl("autoLogin"))->IsSelected();
    // signing in by itself needs the password kept
    if (request.autoLogin)
        request.remember = true;
    m_flow.Submit(request);
    // Overwrites only this local copy; the flow keeps its own, which it needs for a login that
    // waits and for saving.
    std::fill(request.password.begin(), request.password.end(), '\0');
}

void CLoginWnd::Notify(TNotifyUI& msg) {
    // A notification may have no sender; the empty name then matches no control, so pSender is
    // used below only when it is set.
    const std::string& name = msg.pSender ? msg.pSender->GetName() : std::string();
    if (msg.sType == "return" && (name == "accountEdit" || name == "passwordEdit"))
        SubmitForm();
    else if (msg.sType == "itemselect" && name == "accountList" && !m_flow.LoggingIn())
        ShowAccount(msg.pSender->GetText());
    // The base class gets every notification, including those handled above.
    WindowImplBase::Notify(msg);
}

// Without a window factory, the register and password buttons fall through to the base class.
void CLoginWnd::OnClick(TNotifyUI& msg) {
    const std::string name = msg.pSender->GetName();
    if (name == "loginBtn")
        SubmitForm();
    else if (name == "registerBtn" && m_opener.Windows())
        m_opener.Windows()->ShowRegister(m_hWnd);
    else if (name == "btnForgetPassword" && m_opener.Windows())
        m_opener.Windows()->ShowPasswordReset(m_hWnd);
    else if (name == "autoLogin" && static_cast<COptionUI*>(msg.pSender)->IsSelected())
        static_cast<COptionUI*>(m_PaintManager.FindControl("rememberPwd"))->Selected(true, false);
    else
        WindowImplBase::OnClick(msg);
}

LRESULT CLoginWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    bHandled = TRUE;
    switch (uMsg) {
    case MSG_CONNECT_STATE: m_flow.OnConnectState(static_cast<int>(wParam), static_cast<int>(lParam)); break;
    case MSG_LOGIN_COMPLETED: m_flow.OnLoginCompleted(); break;
    case MSG_UPGRADE_RESULT: {
        // Takes ownership of the posted record, which is freed at the end of this case. A null
        // record is the answer "no newer client".
        std::unique_ptr<stUpgradeInfo> record = TakeMessagePayload<MSG_UPGRADE_RESULT>(wParam);
        m_flow.OnUpgradeResult(record.get());
        break;
    }
    case MSG_UPGRADE_NOT_SENT: m_flow.OnUpgradeNotSent(); break;
    case MSG_SERVICE_UNREACHABLE: m_flow.OnServiceUnreachable(); break;
    case MSG_SERVER_LOOKUP_DONE: m_flow.OnServerLookupDone(wParam != 0); break;
    case MSG_TRAY_CALLBACK:
    case MSG_MENU_SHOW_MAINWND:
    case MSG_USER_STATUS_CHANGE: RunTrayCommand(LoginTrayCommandOf(uMsg, wParam, lParam), lParam); break;
    case WM_TIMER:
        // Other timers are left unhandled for the base class.
        if (wParam != kApplyServerTimer) {
            bHandled = FALSE;
            break;
        }
        // A window timer repeats until it is killed. Killing it before the call also leaves alone
        // a timer that the flow may set anew during the call.
        KillTimer(m_hWnd, kApplyServerTimer);
        m_flow.OnApplyServerTimer();
        break;
    default: bHandled = FALSE;
    }
    return 0;
}

// lParam matters only for SetStatus, where it is the chosen status; a value Choose refuses is
// logged and the earlier presence stays.
void CLoginWnd::RunTrayCommand(LoginTrayCommand command, LPARAM lParam) {
    switch (command) {
    case LoginTrayCommand::ShowInFront: ShowInFront(); break;
    case LoginTrayCommand::OpenTrayMenu:
        if (ClientWindows* menus = m_opener.Windows()) {
            const QPoint at = QCursor::pos();
            menus->OpenMenu(ClientMenu::Tray, m_hWnd, at.x(), at.y());
        }
        break;
    case LoginTrayCommand::SetStatus:
        if (!m_signInStatus.Choose(lParam))
            VT_LOG_WARN("not a status: " << lParam);
        break;
    case LoginTrayCommand::None: break;
    }
}

void CLoginWnd::ShowInFront() { ShowAndBringToFront(m_hWnd); }

LRESULT CLoginWnd::OnClose(UINT, WPARAM wParam, LPARAM, BOOL& bHandled) {
    if (auto notify = m_opening.notify)
        notify->RemoveWnd(m_hWnd);
    m_tray->Remove();
    // closed by the user: the program ends; handed over: the main window goes on; closed for a
    // mandatory upgrade: the upgrade window goes on
    if (!m_flow.HandedOver() && wParam != kCloseForUpgrade)
        PostQuitMessage(0);
    // Left unhandled, so that the default processing goes on to destroy the window.
    bHandled = FALSE;
    return 0;
}

void CLoginWnd::OnFinalMessage(HWND hWnd) {
    // The base class must finish first: after the delete no member may be touched.
    WindowImplBase::OnFinalMessage(hWnd);
    delete this;
}

void CLoginWnd::ShowTip(const std::string& text) { m_PaintManager.FindControl("tipText")->SetText(text); }

// The account list stays enabled, which is why Notify checks LoggingIn before it lets a choice
// change the form.
void CLoginWnd::SetBusy(bool busy) {
    m_PaintManager.FindControl("loginBtn")->SetEnabled(!busy);
    m_PaintManager.FindControl("accountEdit")->SetEnabled(!busy);
    m_PaintManager.FindControl("passwordEdit")->SetEnabled(!busy);
}

// The upgrade window is asked for in both modes; only a mandatory upgrade also writes the tip.
void CLoginWnd::ShowUpgrade(const stUpgradeInfo& record) {
    VT_LOG_INFO("newer client " << record.targetVersion << ", mode " << record.upgradeMode);
    if (record.IsMandatory())
        ShowTip(UpgradeRequiredText(record.targetVersion));
    if (ClientWindows* windows = m_opener.Windows())
        windows->ShowUpgrade(record, m_hWnd);
}

// Setting the same timer id again replaces the pending one, so at most one delayed request is
// waiting.
void CLoginWnd::ApplyServerAfter(int ms) { SetTimer(m_hWnd, kApplyServerTimer, static_cast<UINT>(ms)); }

bool CLoginWnd::OpenMainWindow() {
    // The main window is looked up only after this call, since opening it is what makes it known
    // to the notifier. On failure this window and its tray icon stay.
    if (!m_opener.OpenMainWindow())
        return false;
    // the presence chosen in the tray menu goes on with the main window
    if (m_signInStatus.NeedsTelling())
        if (auto notify = m_opening.notify)
            if (HWND main = notify->GetMainWnd())
                ::PostMessage(main, MSG_USER_STATUS_CHANGE, 0, m_signInStatus.Status());
    // The close is posted, not sent, so OnClose runs after the flow got the result and counts as
    // handed over; otherwise it would end the program.
    m_tray->Remove();
    ::PostMessage(m_hWnd, WM_CLOSE, 0, 0);
    return true;
}
