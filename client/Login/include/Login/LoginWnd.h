// The login window: account and password, the remembered password and auto-login, the upgrade
// gate, the core's connection states and the hand-over to the main window. UI thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "LoginLogic/LoginFlow.h"
#include "LoginLogic/LoginTray.h"
#include "dui/UIlib.h"

class CNotifyUI;
class IAccountService;
class ClientWindows;
class CTrayIcon;

// How the login window opens the main window after a login; the program fills it.
class IMainWindowOpener {
public:
    virtual ~IMainWindowOpener() = default;
    virtual bool OpenMainWindow() = 0;
    // The window factory that opens the tray menu of the login window's tray icon and the upgrade
    // window for an offer over the login window; null: neither opens (the login window then only
    // tells of a mandatory upgrade).
    virtual ClientWindows* Windows() { return nullptr; }
};

// The account service as the login window uses it.
class CClientLoginCore : public ILoginCore {
public:
    // checkUpgrade asks the upgrade service; its answer reaches the window as 0x9015 (or 0x9025).
    CClientLoginCore(IAccountService& account, std::function<void()> checkUpgrade);
    void LoginWithAccount(const std::string& account, const std::string& password, int kind) override;
    bool Login() override;
    bool ApplyLoginServer() override;
    bool IsAccountLoggedIn(const std::string& account) override;
    void CheckUpgrade() override;

private:
    IAccountService& m_account;
    std::function<void()> m_checkUpgrade;
};

// How the window opens: at start-up a remembered account with auto-login signs in by itself; after
// a sign-out the window waits for the user, unless the main window handed over an account and
// login code, which sign in at once.
struct stLoginOpening {
    bool startUp = true;
    std::optional<stLoginRequest> handover;
    CNotifyUI* notify = nullptr;  // the notifier the window registers with and posts through; null: none
};

inline constexpr char kLoginWndClass[] = "VeltisLOGINWND";
inline constexpr char kLoginWndCaption[] = "登录Veltis";

class CLoginWnd : public DuiLib::WindowImplBase, private ILoginView {
public:
    // core and opener outlive the window.
    CLoginWnd(ILoginCore& core, IMainWindowOpener& opener, stLoginOpening opening = {});
    ~CLoginWnd() override;

    // Creates the window with no parent, the dialog style and a task-bar entry, centres and shows
    // it; null when it cannot. The object deletes itself when its window ends.
    static CLoginWnd* Open(ILoginCore& core, IMainWindowOpener& opener, stLoginOpening opening = {});

    void InitWindow() override;
    void Notify(DuiLib::TNotifyUI& msg) override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    void OnFinalMessage(HWND hWnd) override;

    // The tray icon (its clicks and menu) and the presence chosen there for the sign-in.
    CTrayIcon* GetTrayIcon() { return m_tray.get(); }
    int SignInStatus() const { return m_signInStatus.Status(); }

    static constexpr UINT_PTR kApplyServerTimer = 0x2001;
    static constexpr UINT kTrayId = 2;
    // WM_CLOSE wParam of the upgrade window's close of the window that asked.
    static constexpr WPARAM kCloseForUpgrade = 256;

protected:
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    LRESULT OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

private:
    void ShowTip(const std::string& text) override;
    void SetBusy(bool busy) override;
    void ShowUpgrade(const stUpgradeInfo& record) override;
    void ApplyServerAfter(int ms) override;
    bool OpenMainWindow() override;

    void FillForm();
    // Fills the form with what is remembered of the account; true when it signs in by itself.
    bool ShowAccount(const std::string& account);
    void SubmitForm();
    void ShowAvatarOf(const std::string& account);
    void RunTrayCommand(LoginTrayCommand command, LPARAM lParam);
    void ShowInFront();

    IMainWindowOpener& m_opener;
    CLoginFlow m_flow;
    stLoginOpening m_opening;
    bool m_autoLogin = false;  // the remembered account signs in once the window shows
    std::unique_ptr<CTrayIcon> m_tray;
    CSignInStatus m_signInStatus;
};
