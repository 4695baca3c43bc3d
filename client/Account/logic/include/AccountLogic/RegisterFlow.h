// The registration window's decisions: the number (which must have no account yet), the code and
// the password twice, the field markers, the countdown, then code confirmation, the new account and
// the sign-in with it (login kind 0). UI thread only.
#pragma once

#include <string>

#include "AccountLogic/AccountTexts.h"

class IAccountService;

enum class RegisterField { Number, Code, Password, Repeat };

inline constexpr char kPasswordPlaceholder[] = "设置密码(6-18位字母或数字)";
inline constexpr char kRepeatPlaceholder[] = "确认密码(6-18位字母或数字)";
inline constexpr char kPrivacyPage[] = "servicePrivacyItem.jsp";
inline constexpr char kTermsPage[] = "serviceUseItem.jsp";
inline constexpr int kRegisterLoginKind = 0;

class IRegisterView {
public:
    virtual ~IRegisterView() = default;
    virtual std::string Text(RegisterField field) = 0;  // as shown
    virtual void ShowError(const std::string& text) = 0;
    virtual void SetMarker(RegisterField field, bool error) = 0;  // shown, selected when in error
    virtual void SetCodeButton(bool enabled, const std::string& text) = 0;
    virtual void SetCountdownTimer(bool on) = 0;  // ticks every kCountdownTickMs: OnCountdownTick
    virtual void ShowDialog(const std::string& text, const std::string& caption, int kind) = 0;
    virtual void OpenPage(const std::string& url) = 0;  // in the client's browser window
    virtual void Finish() = 0;                          // closes the window
};

class CRegisterFlow {
public:
    // site: the product web site of the privacy and terms pages, ending with "/".
    CRegisterFlow(IAccountService& account, IRegisterView& view, std::string site);
    ~CRegisterFlow();

    void OnGetCode();
    void OnSubmit();
    void OnCountdownTick();
    void OnPrivacy();
    void OnTerms();

    void OnNumberLookup(bool registered);  // MSG_USER_NAME_RESULT
    void OnCodeConfirmed(bool correct);    // MSG_PASSWORD_RESULT
    void OnAccountCreated(bool created);   // MSG_REGISTRATION_RESULT
    void OnServiceUnreachable();           // MSG_SERVICE_UNREACHABLE

private:
    std::string Field(RegisterField field);
    // The number when it passes its check; "" when not (shown).
    std::string CheckedNumber();
    void ShowFailure();

    IAccountService& m_account;
    IRegisterView& m_view;
    std::string m_site;
    CCodeCountdown m_countdown;
    // kept from the submit for the later steps; the code and password are secrets
    std::string m_number, m_code, m_password;
};

// The address of a page of the product web site.
std::string ProductPageUrl(const std::string& site, const std::string& page);
