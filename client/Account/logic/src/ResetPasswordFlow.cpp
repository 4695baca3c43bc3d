#include "AccountLogic/ResetPasswordFlow.h"

#include <algorithm>
#include <regex>

#include "Common/RememberedPassword.h"
#include "Services/AccountService.h"

namespace {

const std::regex& NewPasswordPattern() {
    static const std::regex pattern("[0-9A-Za-z]{6,12}");
    return pattern;
}

constexpr long kStanzaErrorForbidden = 3;

}  // namespace

CResetPasswordFlow::CResetPasswordFlow(IAccountService& account, IResetPasswordView& view, IConfigMgr* config)
    : m_account(account), m_view(view), m_config(config) {}

std::string CResetPasswordFlow::Field(ResetField field) {
    const char* placeholder = kNumberPlaceholder;
    switch (field) {
    case ResetField::Number: break;
    case ResetField::Code: placeholder = kCodePlaceholder; break;
    case ResetField::NewPassword: placeholder = kNewPasswordPlaceholder; break;
    case ResetField::Repeat: placeholder = kRepeatPasswordPlaceholder; break;
    }
    return FieldText(m_view.Text(field), placeholder);
}

void CResetPasswordFlow::Start() { m_view.ShowPage(0, std::string()); }

std::string CResetPasswordFlow::NumberOrShow() {
    std::string number = Field(ResetField::Number);
    if (number.empty()) {
        m_view.ShowError("请先输入手机号码");
        m_view.Focus(ResetField::Number);
    }
    return number;
}

void CResetPasswordFlow::OnGetCode() {
    const std::string number = NumberOrShow();
    if (number.empty())
        return;
    if (!std::regex_match(number, ElevenDigitNumberPattern())) {
        m_view.ShowError("手机号码非法，请重新输入");
        m_view.ClearNumber();
        return;
    }
    m_view.ShowError(std::string());
    m_account.LookUpNumber(number, "regist");
}

void CResetPasswordFlow::OnNumberLookup(bool registered) {
    if (!registered) {
        m_view.ShowError("该手机号未注册");
        return;
    }
    m_countdown.Start();
    m_view.SetCodeButton({false, CountdownText(m_countdown.Left()), true, 5});
    m_view.SetCountdownTimer(true);
    m_account.SendVerifyCode(Field(ResetField::Number));
}

void CResetPasswordFlow::OnCountdownTick() {
    if (const int left = m_countdown.Tick(); left > 0)
        m_view.SetCodeButton({false, CountdownText(left), true, 5});
    else
        GiveCodeButtonBack(kGetCodeText, 5);
}

void CResetPasswordFlow::GiveCodeButtonBack(const std::string& text, int paddingTop) {
    m_countdown.Stop();
    m_view.SetCountdownTimer(false);
    m_view.SetCodeButton({true, text, false, paddingTop});
}

void CResetPasswordFlow::OnCodeSent(bool sent, long stanzaError) {
    if (sent)
        return;  // the countdown goes on
    m_view.ShowError(stanzaError == kStanzaErrorForbidden ? "手机号未注册" : "获取验证码失败");
    GiveCodeButtonBack("获取", 10);
}

void CResetPasswordFlow::OnSubmitCode() {
    const std::string number = NumberOrShow();
    if (number.empty())
        return;
    std::string code = Field(ResetField::Code);
    if (code.empty()) {
        m_view.ShowError("请输入验证码");
        m_view.Focus(ResetField::Code);
        return;
    }
    m_account.ConfirmVerifyCode(number, code);
    WipeSecret(code);
}

void CResetPasswordFlow::OnCodeConfirmed(bool correct) {
    if (!correct) {
        m_view.ShowError("提交的验证码不对！");
        return;
    }
    m_countdown.Stop();
    m_view.SetCountdownTimer(false);
    m_view.ShowError(std::string());
    m_view.ShowPage(1, "设置密码");
}

void CResetPasswordFlow::OnSubmitPassword() {
    std::string password = Field(ResetField::NewPassword);
    std::string repeat = Field(ResetField::Repeat);
    const char* error = nullptr;
    ResetField focus = ResetField::Repeat;
    if (password.empty()) {
        error = "请输入新密码";
        focus = ResetField::NewPassword;
    } else if (repeat.empty()) {
        error = "请确认新密码";
    } else if (!std::regex_match(password, NewPasswordPattern()) ||
               !std::regex_match(repeat, NewPasswordPattern())) {
        error = "密码非法，请输入6-12位数字或英文组合";
    } else if (password != repeat) {
        error = "输入两次密码不一致";
    }
    WipeSecret(password);
    WipeSecret(repeat);
    if (error) {
        m_view.ShowError(error);
        m_view.Focus(focus);
        return;
    }
    m_account.LookUpNumber(Field(ResetField::Number), "reset-Password");
}

void CResetPasswordFlow::OnAccountName(const std::string& userName) {
    std::string password = Field(ResetField::Repeat);
    m_account.ResetPassword(userName, password);
    WipeSecret(password);
}

void CResetPasswordFlow::OnPasswordChanged(bool changed) {
    if (!changed) {
        m_view.ShowPage(3, "修改失败");
        return;
    }
    if (m_config) {
        std::string password = m_view.Text(ResetField::Repeat);
        ReplaceRememberedPassword(*m_config, m_view.Text(ResetField::Number), password);
        WipeSecret(password);
    }
    m_view.ShowPage(2, "修改成功");
    m_view.CloseAfterSuccess();
}

void CResetPasswordFlow::OnServiceUnreachable(int which) {
    if (which == 0)
        m_view.ShowDialog("密码修改失败，请检查您的网络设置。", "修改失败", 2);
    else
        m_view.ShowPage(3, "修改失败");
}
