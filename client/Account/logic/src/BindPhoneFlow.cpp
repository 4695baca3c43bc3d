#include "AccountLogic/BindPhoneFlow.h"

#include <regex>

#include "LogFile/LogLine.h"
#include "Services/AccountService.h"

namespace {

std::string UserPart(const std::string& jid) { return jid.substr(0, jid.find('@')); }

std::string BareJid(const std::string& jid) { return jid.substr(0, jid.find('/')); }

}  // namespace

CBindPhoneFlow::CBindPhoneFlow(IPhoneBindingService& binding, IAccountService& account, IBindPhoneView& view)
    : m_binding(binding), m_account(account), m_view(view) {}

std::string CBindPhoneFlow::OwnUserId() { return UserPart(m_account.OwnJid()); }

void CBindPhoneFlow::OnGetCode() {
    const std::string number = FieldText(m_view.Number(), kNumberPlaceholder);
    if (number.empty()) {
        m_view.ShowTip("请先输入手机号码");
        m_view.FocusNumber();
        return;
    }
    if (!std::regex_match(number, ElevenDigitNumberPattern())) {
        m_view.ShowTip("手机号码非法，请重新输入");
        m_view.ClearNumber();
        return;
    }
    m_view.ShowTip(std::string());
    SetGetCodeEnabled(false);
    // a refused start reports nothing: the countdown ends by itself
    m_binding.GetCode(m_view.Handle(), number, [this](const stPhoneBindReply& reply) { OnCodeReply(reply); });
}

void CBindPhoneFlow::OnSubmitCode() {
    const std::string number = FieldText(m_view.Number(), kNumberPlaceholder);
    if (number.empty()) {
        m_view.ShowTip("请先输入手机号码");
        m_view.FocusNumber();
        return;
    }
    const std::string code = FieldText(m_view.Code(), kCodePlaceholder);
    if (code.empty()) {
        m_view.ShowTip("请输入验证码");
        m_view.FocusCode();
        return;
    }
    m_binding.ConfirmCode(m_view.Handle(), number, code,
                          [this](const stPhoneBindReply& reply) { OnConfirmReply(reply); });
}

void CBindPhoneFlow::OnCountdownTick() {
    if (const int left = m_countdown.Tick(); left > 0)
        m_view.SetCodeButton(false, CountdownText(left));
    else
        SetGetCodeEnabled(true);
}

void CBindPhoneFlow::OnMember(const std::string& jid, const std::string& name) {
    if (jid.empty() || jid != BareJid(m_account.OwnJid()))
        return;
    m_view.ShowExplain("亲爱的" + name + "，为了能够全面体验产品服务以及平台实行实名制，需要您绑定手机号。");
}

bool CBindPhoneFlow::ShowUnlessSuccess(const stPhoneBindReply& reply) {
    switch (reply.outcome) {
    case PhoneBindOutcome::Success: return true;
    case PhoneBindOutcome::Failed:
        VT_LOG_ERROR("strText = " << reply.info);
        m_view.ShowTip("操作失败，请尝试重新绑定！");
        break;
    case PhoneBindOutcome::NetworkError: m_view.ShowTip("操作失败，请检查网络设置！"); break;
    }
    SetGetCodeEnabled(true);
    return false;
}

void CBindPhoneFlow::OnCodeReply(const stPhoneBindReply& reply) {
    if (ShowUnlessSuccess(reply))
        m_requestedNumber = reply.mobile;  // the countdown goes on
}

void CBindPhoneFlow::OnConfirmReply(const stPhoneBindReply& reply) {
    if (!ShowUnlessSuccess(reply))
        return;
    if (!reply.codeCorrect) {
        m_view.ShowTip("验证码不正确，请重新输入！");
        SetGetCodeEnabled(true);
        return;
    }
    m_binding.Bind(m_view.Handle(), OwnUserId(), m_requestedNumber,
                   [this](const stPhoneBindReply& bound) { OnBindReply(bound); });
}

void CBindPhoneFlow::OnBindReply(const stPhoneBindReply& reply) {
    if (!ShowUnlessSuccess(reply))
        return;
    // the user reads it before the window closes and the main window signs in again
    m_view.ShowTip("绑定成功");
    m_countdown.Stop();
    m_view.SetCountdownTimer(false);
    m_view.SetButtonsEnabled(false);
    m_boundAccount = reply.mobile.empty() ? m_requestedNumber : reply.mobile;
    WipeSecret(m_loginCode);
    m_loginCode = reply.loginCode;
    m_view.SetBoundTimer(true);
}

void CBindPhoneFlow::OnClose() {
    if (!m_boundAccount.empty())
        OnBoundShown();
    else
        m_view.Finish(kBindCancelled);
}

void CBindPhoneFlow::OnBoundShown() {
    m_view.SetBoundTimer(false);
    if (m_boundAccount.empty())
        return;
    // the window closes after this: everything needed is copied first
    const std::string account = std::move(m_boundAccount);
    std::string code = std::move(m_loginCode);
    m_boundAccount.clear();
    m_loginCode.clear();
    IBindPhoneView& view = m_view;
    view.SignInAgain(account, code);
    WipeSecret(code);
    view.Finish(kBindDone);
}

void CBindPhoneFlow::SetGetCodeEnabled(bool enabled) {
    if (enabled) {
        m_countdown.Stop();
        m_view.SetCountdownTimer(false);
        m_view.SetCodeButton(true, kGetCodeText);
        return;
    }
    m_countdown.Start();
    m_view.SetCountdownTimer(true);
    m_view.SetCodeButton(false, CountdownText(m_countdown.Left()));
}
