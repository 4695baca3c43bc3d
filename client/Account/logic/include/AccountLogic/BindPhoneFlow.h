// The phone-binding window's decisions: checking the number and code, the get-code countdown, the
// three web requests and what each outcome shows; a binding signs the user in again with the bound
// number and the service's login code. UI thread only.
#pragma once

#include <string>

#include "AccountLogic/AccountTexts.h"
#include "Services/PhoneBindingService.h"
#include "win/WinDef.h"

class IAccountService;

inline constexpr int kBindDone = 1;       // the window's result after a binding
inline constexpr int kBindCancelled = 2;  // closed by the user
// How long "绑定成功" shows before the window closes and the user signs in again.
inline constexpr int kBindShownMs = 1500;

class IBindPhoneView {
public:
    virtual ~IBindPhoneView() = default;
    virtual HWND Handle() = 0;
    // The edits' texts as shown (a placeholder counts as empty).
    virtual std::string Number() = 0;
    virtual std::string Code() = 0;
    virtual void ShowTip(const std::string& text) = 0;
    virtual void FocusNumber() = 0;
    virtual void FocusCode() = 0;
    virtual void ClearNumber() = 0;
    virtual void SetCodeButton(bool enabled, const std::string& text) = 0;
    virtual void SetCountdownTimer(bool on) = 0;  // ticks every kCountdownTickMs: OnCountdownTick
    virtual void ShowExplain(const std::string& text) = 0;
    // Submit and get-code take clicks (not while a binding is shown done).
    virtual void SetButtonsEnabled(bool enabled) = 0;
    // Ticks once after kBindShownMs: OnBoundShown.
    virtual void SetBoundTimer(bool on) = 0;
    virtual void Finish(int result) = 0;  // closes the window with the result
    // The main window signs the user out and in again with the number and the login code.
    virtual void SignInAgain(const std::string& account, const std::string& loginCode) = 0;
};

class CBindPhoneFlow {
public:
    CBindPhoneFlow(IPhoneBindingService& binding, IAccountService& account, IBindPhoneView& view);

    void OnGetCode();
    void OnSubmitCode();
    void OnCountdownTick();
    // "绑定成功" was shown long enough: the window closes and the user signs in again.
    void OnBoundShown();
    // The user closes the window: a binding done goes on as OnBoundShown, else it ends with
    // kBindCancelled.
    void OnClose();
    // A member's record arrived: explains the binding when it is the user's own.
    void OnMember(const std::string& jid, const std::string& name);
    // The user part of the signed-in account's JID (the profile id).
    std::string OwnUserId();

private:
    void OnCodeReply(const stPhoneBindReply& reply);
    void OnConfirmReply(const stPhoneBindReply& reply);
    void OnBindReply(const stPhoneBindReply& reply);
    // false: a failure or error, shown.
    bool ShowUnlessSuccess(const stPhoneBindReply& reply);
    void SetGetCodeEnabled(bool enabled);

    IPhoneBindingService& m_binding;
    IAccountService& m_account;
    IBindPhoneView& m_view;
    CCodeCountdown m_countdown;
    std::string m_requestedNumber;  // the number the last code went to
    // the binding done, kept while "绑定成功" shows: the number and the login code (a secret)
    std::string m_boundAccount, m_loginCode;
};
