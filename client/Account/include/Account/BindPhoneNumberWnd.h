// The phone-binding window: number, SMS code and submit over the binding service; a binding shows
// "绑定成功" a moment, then closes it with kBindDone and has the main window sign the user in again.
// UI thread only.
#pragma once

#include "AccountLogic/BindPhoneFlow.h"
#include "Services/ClientServices.h"
#include "WindowParts/VTGuiFrame.h"

inline constexpr char kBindPhoneCaption[] = "绑定手机号";

class CBindPhoneNumberWnd : public CVTGuiFrame, private IBindPhoneView {
public:
    // services: account, org and phoneBinding are used; they outlive the window.
    explicit CBindPhoneNumberWnd(const ClientServices& services);

    // Makes the window over parent, centred; the object deletes itself when the window ends. Null
    // when it cannot be made.
    static CBindPhoneNumberWnd* Create(HWND parent, const ClientServices& services);
    // Made and run modally: kBindDone after a binding, kBindCancelled when closed by the user.
    static UINT ShowModalOver(HWND parent, const ClientServices& services);

    void OnClick(DuiLib::TNotifyUI& msg) override;

protected:
    void InitControls() override;
    void OnNotifyTimer(DuiLib::TNotifyUI& msg) override;
    void OnNotifySetFocus(DuiLib::TNotifyUI& msg) override;
    void OnNotifyKillFocus(DuiLib::TNotifyUI& msg) override;
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    void OnFinalMessage(HWND hWnd) override;

private:
    HWND Handle() override { return GetHWND(); }
    std::string Number() override;
    std::string Code() override;
    void ShowTip(const std::string& text) override;
    void FocusNumber() override;
    void FocusCode() override;
    void ClearNumber() override;
    void SetCodeButton(bool enabled, const std::string& text) override;
    void SetCountdownTimer(bool on) override;
    void ShowExplain(const std::string& text) override;
    void SetButtonsEnabled(bool enabled) override;
    void SetBoundTimer(bool on) override;
    void Finish(int result) override;
    void SignInAgain(const std::string& account, const std::string& loginCode) override;

    ClientServices m_services;
    CBindPhoneFlow m_flow;
    DuiLib::CControlUI* m_number = nullptr;
    DuiLib::CControlUI* m_code = nullptr;
    DuiLib::CControlUI* m_getCode = nullptr;
    DuiLib::CControlUI* m_tip = nullptr;
};
