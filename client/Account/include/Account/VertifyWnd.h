// The password-reset window before the sign-in: number and SMS code, then the new password twice;
// its requests go through the account service and come back as broadcasts. UI thread only.
#pragma once

#include "AccountLogic/ResetPasswordFlow.h"
#include "Services/ClientServices.h"
#include "Account/AccountFormWnd.h"

inline constexpr char kVertifyWndClass[] = "VeltisVERTIFYWND";
inline constexpr char kVertifyCaption[] = "账户验证";

class CVertifyWnd : public CAccountFormWnd, private IResetPasswordView {
public:
    explicit CVertifyWnd(const ClientServices& services);

    // Made over parent, centred; deletes itself when its window ends. Null when it cannot be made.
    static CVertifyWnd* Create(HWND parent, const ClientServices& services);
    static void ShowModalOver(HWND parent, const ClientServices& services);

    void InitWindow() override;
    void Notify(DuiLib::TNotifyUI& msg) override;
    void OnClick(DuiLib::TNotifyUI& msg) override;

    static constexpr UINT_PTR kCountdownTimer = 0x2015;
    static constexpr UINT_PTR kCloseTimer = 0x2040;

protected:
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

private:
    std::string Text(ResetField field) override;
    void ShowError(const std::string& text) override;
    void Focus(ResetField field) override;
    void ClearNumber() override;
    void SetCodeButton(const stCodeButton& button) override;
    void SetCountdownTimer(bool on) override;
    void ShowPage(int page, const std::string& title) override;
    void CloseAfterSuccess() override;
    void ShowDialog(const std::string& text, const std::string& caption, int kind) override;
    DuiLib::CControlUI* Edit(ResetField field);

    CResetPasswordFlow m_flow;
};
