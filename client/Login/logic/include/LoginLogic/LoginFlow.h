// The login window's decisions without a window: the upgrade gate, the sign-in, what each
// connection state and lookup result of the client core leads to, and the hand-over to the main
// window. UI thread only.
#pragma once

#include <optional>
#include <string>

class IConfigMgr;
struct stUpgradeInfo;

inline constexpr int kPasswordLogin = 1;  // login kind of a password sign-in
inline constexpr int kCodeLogin = 5;      // login kind of a login code handed over by the main window

struct stLoginRequest {
    std::string account;
    std::string password;  // or the login code (kind 5); a secret
    bool remember = false;
    bool autoLogin = false;
    int kind = kPasswordLogin;
};

// What the login window asks of the client core.
class ILoginCore {
public:
    virtual ~ILoginCore() = default;
    virtual void LoginWithAccount(const std::string& account, const std::string& password, int kind) = 0;
    virtual bool Login() = 0;
    virtual bool ApplyLoginServer() = 0;
    // True while a connection of the account is online (in any process, this one too).
    virtual bool IsAccountLoggedIn(const std::string& account) = 0;
    // Asks the upgrade service before the login; answered with 0x9015, or 0x9025 when not sent.
    virtual void CheckUpgrade() = 0;
};

// What the decisions do to the window.
class ILoginView {
public:
    virtual ~ILoginView() = default;
    virtual void ShowTip(const std::string& text) = 0;  // "" hides the tip
    virtual void SetBusy(bool busy) = 0;                // a login is under way
    virtual void ShowUpgrade(const stUpgradeInfo& record) = 0;
    virtual void ApplyServerAfter(int ms) = 0;  // then OnApplyServerTimer
    virtual bool OpenMainWindow() = 0;          // false when it cannot be opened
};

class CLoginFlow {
public:
    // A login that ends with these errors is tried again, at most this many times.
    static constexpr int kMaxRetries = 3;
    static constexpr int kApplyServerDelayMs = 2000;

    CLoginFlow(ILoginCore& core, ILoginView& view, IConfigMgr* config);

    // The window is open: asks the upgrade service; no login goes on before it answers.
    void Start();
    // The user (or auto-login, or the main window's hand-over) signs in.
    void Submit(const stLoginRequest& request);

    void OnUpgradeResult(const stUpgradeInfo* record);  // 0x9015
    void OnUpgradeNotSent();                            // 0x9025
    void OnServiceUnreachable();                        // 0x9012
    void OnConnectState(int network, int error);        // 0x9001
    void OnLoginCompleted();                            // 0x901D
    void OnServerLookupDone(bool found);                // 0xA131
    void OnApplyServerTimer();

    bool LoggingIn() const { return m_loggingIn || m_waiting.has_value(); }
    bool HandedOver() const { return m_handedOver; }

private:
    enum class Gate { Unasked, Asked, Open, Closed };

    void StartLogin(const stLoginRequest& request);
    void Fail(const std::string& text);
    void HandOver();

    ILoginCore& m_core;
    ILoginView& m_view;
    IConfigMgr* m_config;
    Gate m_gate = Gate::Unasked;
    std::string m_offeredVersion;
    std::optional<stLoginRequest> m_waiting;  // submitted before the gate opened
    stLoginRequest m_current;
    bool m_loggingIn = false;
    int m_retries = 0;
    bool m_handedOver = false;
};
