#include "LoginLogic/LoginFlow.h"

#include <algorithm>

#include "LogFile/LogLine.h"
#include "LoginLogic/LoginSettings.h"
#include "LoginLogic/LoginTexts.h"
#include "Records/ConnectionLoss.h"
#include "Records/UpgradeInfo.h"

namespace {

constexpr int kRetriedError = 20;

std::string Trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

CLoginFlow::CLoginFlow(ILoginCore& core, ILoginView& view, IConfigMgr* config)
    : m_core(core), m_view(view), m_config(config) {}

void CLoginFlow::Start() {
    m_gate = Gate::Asked;
    m_core.CheckUpgrade();
}

void CLoginFlow::Submit(const stLoginRequest& input) {
    if (m_handedOver || LoggingIn())
        return;
    stLoginRequest request = input;
    request.account = Trimmed(request.account);
    if (request.account.empty()) {
        m_view.ShowTip(kTextNoAccount);
        return;
    }
    if (request.password.empty()) {
        m_view.ShowTip(kTextNoPassword);
        return;
    }
    if (m_core.IsAccountLoggedIn(request.account)) {
        m_view.ShowTip(kTextAlreadyLoggedIn);
        return;
    }
    switch (m_gate) {
    case Gate::Closed: m_view.ShowTip(UpgradeRequiredText(m_offeredVersion)); return;
    case Gate::Unasked:
        m_gate = Gate::Asked;
        m_core.CheckUpgrade();
        [[fallthrough]];
    case Gate::Asked:
        // the login goes on when the upgrade service has answered
        m_waiting = request;
        m_view.ShowTip(std::string());
        m_view.SetBusy(true);
        return;
    case Gate::Open: StartLogin(request); return;
    }
}

void CLoginFlow::StartLogin(const stLoginRequest& request) {
    m_current = request;
    m_loggingIn = true;
    m_retries = 0;
    m_view.ShowTip(std::string());
    m_view.SetBusy(true);
    m_core.LoginWithAccount(request.account, request.password, request.kind);
}

void CLoginFlow::Fail(const std::string& text) {
    m_loggingIn = false;
    m_waiting.reset();
    m_view.SetBusy(false);
    m_view.ShowTip(text);
}

void CLoginFlow::OnUpgradeResult(const stUpgradeInfo* record) {
    if (record) {
        m_view.ShowUpgrade(*record);
        if (record->IsMandatory()) {
            m_gate = Gate::Closed;
            m_offeredVersion = record->targetVersion;
            VT_LOG_INFO("upgrade required, version " << record->targetVersion);
            if (m_waiting)
                Fail(UpgradeRequiredText(m_offeredVersion));
            return;
        }
    }
    m_gate = Gate::Open;
    if (std::optional<stLoginRequest> waiting = std::move(m_waiting)) {
        m_waiting.reset();
        StartLogin(*waiting);
    }
}

void CLoginFlow::OnUpgradeNotSent() {
    m_gate = Gate::Unasked;  // asked again at the next sign-in
    Fail(kTextConnectFailed);
}

void CLoginFlow::OnServiceUnreachable() { Fail(kTextConnectFailed); }

void CLoginFlow::OnConnectState(int network, int error) {
    if (m_handedOver)
        return;
    if (error == 0) {
        // a login another window started (the registration's new account) is followed too; only
        // this window's own sign-in is remembered
        const bool own = m_loggingIn;
        m_loggingIn = false;
        m_waiting.reset();
        if (own && m_config) {
            if (m_current.kind == kPasswordLogin)
                SaveSignIn(*m_config, m_current.account, m_current.password, m_current.remember,
                           m_current.autoLogin);
            else
                SaveSignIn(*m_config, m_current.account, std::string(), true, m_current.autoLogin);
        }
        HandOver();
        return;
    }
    VT_LOG_INFO("connection error " << error << ", network " << network);
    if (m_loggingIn && (error == kConnConnectionRefused || error == kRetriedError) &&
        m_retries < kMaxRetries) {
        ++m_retries;
        m_core.Login();
        return;
    }
    Fail(LoginReasonText(error));
}

void CLoginFlow::OnLoginCompleted() {
    if (!m_handedOver)
        HandOver();
}

void CLoginFlow::HandOver() {
    m_view.SetBusy(false);
    if (m_view.OpenMainWindow()) {
        m_handedOver = true;
        return;
    }
    VT_LOG_ERROR("the main window cannot be opened");
    m_view.ShowTip(kTextMainWindowFailed);
}

void CLoginFlow::OnServerLookupDone(bool found) {
    if (!found) {
        if (m_loggingIn)
            Fail(kTextConnectFailed);
        m_view.ApplyServerAfter(kApplyServerDelayMs);
        return;
    }
    if (m_loggingIn)
        m_core.Login();
    else
        m_core.ApplyLoginServer();
}

void CLoginFlow::OnApplyServerTimer() { m_core.ApplyLoginServer(); }
