#include "AccountLogic/RegisterFlow.h"

#include <algorithm>
#include <regex>

#include "Common/AccountPatterns.h"
#include "Services/AccountService.h"

std::string ProductPageUrl(const std::string& site, const std::string& page) { return site + page; }

CRegisterFlow::CRegisterFlow(IAccountService& account, IRegisterView& view, std::string site)
    : m_account(account), m_view(view), m_site(std::move(site)) {}

CRegisterFlow::~CRegisterFlow() {
    WipeSecret(m_code);
    WipeSecret(m_password);
}

std::string CRegisterFlow::Field(RegisterField field) {
    const char* placeholder = kNumberPlaceholder;
    switch (field) {
    case RegisterField::Number: break;
    case RegisterField::Code: placeholder = kCodePlaceholder; break;
    case RegisterField::Password: placeholder = kPasswordPlaceholder; break;
    case RegisterField::Repeat: placeholder = kRepeatPlaceholder; break;
    }
    return FieldText(m_view.Text(field), placeholder);
}

std::string CRegisterFlow::CheckedNumber() {
    std::string number = Field(RegisterField::Number);
    if (std::regex_match(number, MobilePattern()))
        return number;
    m_view.ShowError("您输入的手机号有误，请重新输入");
    m_view.SetMarker(RegisterField::Number, true);
    return std::string();
}

void CRegisterFlow::OnGetCode() {
    const std::string number = CheckedNumber();
    if (number.empty())
        return;
    m_view.ShowError(std::string());
    m_view.SetMarker(RegisterField::Number, false);
    m_account.LookUpNumber(number, "regist");
}

void CRegisterFlow::OnNumberLookup(bool registered) {
    if (registered) {
        m_view.ShowError("此手机号码已经注册，请直接登录");
        return;
    }
    m_countdown.Start();
    m_view.SetCodeButton(false, CountdownText(m_countdown.Left()));
    m_view.SetCountdownTimer(true);
    m_account.SendVerifyCode(Field(RegisterField::Number));
}

void CRegisterFlow::OnCountdownTick() {
    if (const int left = m_countdown.Tick(); left > 0) {
        m_view.SetCodeButton(false, CountdownText(left));
        return;
    }
    m_view.SetCountdownTimer(false);
    m_view.SetCodeButton(true, kGetCodeText);
}

void CRegisterFlow::OnSubmit() {
    const std::string number = CheckedNumber();
    if (number.empty())
        return;
    std::string code = Field(RegisterField::Code);
    if (!std::regex_match(code, VerifyCodePattern())) {
        m_view.ShowError("验证码非法");
        return;
    }
    std::string password = Field(RegisterField::Password);
    std::string repeat = Field(RegisterField::Repeat);
    const bool same = password == repeat;
    const bool valid = same && std::regex_match(password, PasswordPattern());
    WipeSecret(repeat);
    if (!valid) {
        WipeSecret(password);
        m_view.ShowError(same ? "输入密码有误，请重新输入" : "两次输入的密码不一致");
        m_view.SetMarker(RegisterField::Password, true);
        m_view.SetMarker(RegisterField::Repeat, true);
        return;
    }
    m_view.SetMarker(RegisterField::Password, false);
    m_view.SetMarker(RegisterField::Repeat, false);
    WipeSecret(m_code);
    WipeSecret(m_password);
    m_number = number;
    m_code = std::move(code);
    m_password = std::move(password);
    m_account.ConfirmVerifyCode(m_number, m_code);
}

void CRegisterFlow::OnCodeConfirmed(bool correct) {
    if (!correct) {
        m_view.ShowError("验证码验证失败");
        return;
    }
    m_account.CreateAccount(m_number, m_code, m_password);
}

void CRegisterFlow::OnAccountCreated(bool created) {
    if (!created) {
        ShowFailure();
        return;
    }
    m_account.LoginWithAccount(m_number, m_password, kRegisterLoginKind);
    WipeSecret(m_password);
    m_view.Finish();
}

void CRegisterFlow::OnServiceUnreachable() { ShowFailure(); }

void CRegisterFlow::ShowFailure() { m_view.ShowDialog("注册失败，请检查你的网络设置。", "注册失败", 0); }

void CRegisterFlow::OnPrivacy() { m_view.OpenPage(ProductPageUrl(m_site, kPrivacyPage)); }

void CRegisterFlow::OnTerms() { m_view.OpenPage(ProductPageUrl(m_site, kTermsPage)); }
