// The password-reset window's decisions: number and code (the number must have an account), the new
// password twice, the account's name looked up by the number, and the pages 0 (number and code),
// 1 (new password), 2 (done) and 3 (failed). The requests and their answers go through the
// account service before the sign-in. UI thread only.
#pragma once

#include <string>

#include "AccountLogic/AccountTexts.h"

class IAccountService;
class IConfigMgr;

enum class ResetField { Number, Code, NewPassword, Repeat };

// The get-code button: its text, whether it is centred and its text's top padding.
struct stCodeButton {
    bool enabled = true;
    std::string text;
    bool centred = false;
    int paddingTop = 5;
    bool operator==(const stCodeButton& o) const {
        return enabled == o.enabled && text == o.text && centred == o.centred && paddingTop == o.paddingTop;
    }
};

class IResetPasswordView {
public:
    virtual ~IResetPasswordView() = default;
    virtual std::string Text(ResetField field) = 0;  // as shown
    virtual void ShowError(const std::string& text) = 0;
    virtual void Focus(ResetField field) = 0;
    virtual void ClearNumber() = 0;
    virtual void SetCodeButton(const stCodeButton& button) = 0;
    virtual void SetCountdownTimer(bool on) = 0;  // ticks every kCountdownTickMs: OnCountdownTick
    virtual void ShowPage(int page, const std::string& title) = 0;  // "": the title stays
    virtual void CloseAfterSuccess() = 0;                           // in kResetCloseDelayMs
    virtual void ShowDialog(const std::string& text, const std::string& caption, int kind) = 0;
};

inline constexpr int kResetCloseDelayMs = 3000;
inline constexpr char kNewPasswordPlaceholder[] = "输入新密码";
inline constexpr char kRepeatPasswordPlaceholder[] = "重复新密码";

class CResetPasswordFlow {
public:
    // config: where a remembered password of the number is replaced (null: nowhere).
    CResetPasswordFlow(IAccountService& account, IResetPasswordView& view, IConfigMgr* config);

    void Start();
    void OnGetCode();
    void OnSubmitCode();
    void OnSubmitPassword();
    void OnCountdownTick();

    void OnNumberLookup(bool registered);             // MSG_USER_NAME_RESULT
    void OnCodeSent(bool sent, long stanzaError);     // MSG_REGISTER_RESULT
    void OnCodeConfirmed(bool correct);               // MSG_PASSWORD_RESULT
    void OnAccountName(const std::string& userName);  // MSG_VERIFY_USER_NAME
    void OnPasswordChanged(bool changed);             // MSG_MOBILE_BIND_RESULT
    void OnServiceUnreachable(int which);             // MSG_SERVICE_UNREACHABLE

private:
    std::string Field(ResetField field);
    // The number's checks of the two number steps; "" when it is missing (shown).
    std::string NumberOrShow();
    void GiveCodeButtonBack(const std::string& text, int paddingTop);

    IAccountService& m_account;
    IResetPasswordView& m_view;
    IConfigMgr* m_config;
    CCodeCountdown m_countdown;
};
