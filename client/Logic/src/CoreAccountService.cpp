#include "Logic/CoreServices.h"

#include "Logic/AccountMgr.h"
#include "Logic/GroupMgr.h"
#include "Logic/LoginMutex.h"
#include "Logic/NimbrelPCClient.h"
#include "Logic/SysConfigMgr.h"
#include "Logic/Upgrade.h"
#include "Logic/xmpp/GxClient.h"
#include "Records/UserStatus.h"

void CCoreAccountService::LoginWithAccount(const std::string& account, const std::string& password,
                                           int kind) {
    m_core.LoginWithAccount(account, password, kind);
}

bool CCoreAccountService::Login() { return m_core.Login(); }

bool CCoreAccountService::ApplyLoginServer() { return m_core.ApplyLoginServer(); }

bool CCoreAccountService::IsAccountLoggedIn(const std::string& account) {
    return CLoginMutex::IsHeld(account);
}

std::string CCoreAccountService::OwnJid() { return m_core.GetClientJid(); }

std::string CCoreAccountService::LoginUserName() { return m_core.GetLoginUserName(); }

void CCoreAccountService::SetLoginUser(const std::string& userName) { m_core.SetLoginUser(userName); }

void CCoreAccountService::Logout() {
    m_core.Logout();
    if (m_onLogout)
        m_onLogout();
}

void CCoreAccountService::UnregisterHandlers() { m_core.UnregisterHandlers(); }

bool CCoreAccountService::IsOnline() { return m_core.IsOnline(); }

void CCoreAccountService::PingServer() { m_core.PingServer(); }

void CCoreAccountService::SetOwnPresence(int status) {
    if (!m_core.IsOnline())
        return;
    if (CGxClient* client = m_core.GetJabberClient()) {
        const gloox::Presence::PresenceType type = status == UserStatus::Busy   ? gloox::Presence::DND
                                                   : status == UserStatus::Away ? gloox::Presence::Away
                                                                                : gloox::Presence::Available;
        client->setPresence(type, 0);
    }
}

// mode 2: asked by the user, on the signed-in connection
void CCoreAccountService::CheckForUpgrade() { CUpgrade::CheckUpgrade(m_core, 2); }

void CCoreAccountService::QueryServerTime(HWND requester) {
    if (std::shared_ptr<CSysConfigMgr> config = m_core.Managers().GetSysConfigMgr())
        config->QuerySystemConfig(requester);
}

void CCoreAccountService::LoginMeetingCore(const std::string& name) {
    if (m_meetings)
        m_meetings->Login(name);
}

bool CCoreAccountService::IsGuest() { return m_core.AccountValues().OwnMemberTypeFour(); }

void CCoreAccountService::LookUpNumber(const std::string& mobile, const std::string& purpose) {
    if (std::shared_ptr<CGroupMgr> group = m_core.Managers().GetGroupMgr())
        group->GetUserNameAsync(mobile.c_str(), purpose.c_str());
}

// Before the sign-in each request opens a connection of its own.
void CCoreAccountService::SendVerifyCode(const std::string& mobile) {
    if (std::shared_ptr<CAccountMgr> account = m_core.Managers().GetAccountMgr())
        account->GetVerifyCode(mobile, false);
}

void CCoreAccountService::ConfirmVerifyCode(const std::string& mobile, const std::string& code) {
    if (std::shared_ptr<CAccountMgr> account = m_core.Managers().GetAccountMgr())
        account->ConfirmVerifyCode(mobile, code, false);
}

void CCoreAccountService::CreateAccount(const std::string& mobile, const std::string& code,
                                        const std::string& password) {
    if (std::shared_ptr<CAccountMgr> account = m_core.Managers().GetAccountMgr())
        account->AddProfile(mobile, code, password);
}

void CCoreAccountService::ResetPassword(const std::string& userName, const std::string& password) {
    if (std::shared_ptr<CAccountMgr> account = m_core.Managers().GetAccountMgr())
        account->ModifyPassword(userName, password);
}
