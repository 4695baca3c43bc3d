// The registration window before the sign-in: number, SMS code and password twice; a new account
// signs in at once. Its requests go through the account service and come back as broadcasts; the
// privacy and terms pages open in the browser window. UI thread only.
#pragma once

#include "AccountLogic/RegisterFlow.h"
#include "Services/ClientServices.h"
#include "Account/AccountFormWnd.h"

inline constexpr char kRegisterWndClass[] = "VeltisREGISTERWND";
inline constexpr char kRegisterCaption[] = "注册";
// The product web site of the privacy and terms pages unless config.ini names one ([Web] ProductSite).
inline constexpr char kDefaultProductSite[] = "https://www.veltis.cn/";

class CRegisterWnd : public CAccountFormWnd, private IRegisterView {
public:
    explicit CRegisterWnd(const ClientServices& services);

    static CRegisterWnd* Create(HWND parent, const ClientServices& services);
    static void ShowModalOver(HWND parent, const ClientServices& services);

    void InitWindow() override;
    void Notify(DuiLib::TNotifyUI& msg) override;
    void OnClick(DuiLib::TNotifyUI& msg) override;

    static constexpr UINT_PTR kCountdownTimer = 0x2015;

protected:
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

private:
    std::string Text(RegisterField field) override;
    void ShowError(const std::string& text) override;
    void SetMarker(RegisterField field, bool error) override;
    void SetCodeButton(bool enabled, const std::string& text) override;
    void SetCountdownTimer(bool on) override;
    void ShowDialog(const std::string& text, const std::string& caption, int kind) override;
    void OpenPage(const std::string& url) override;
    void Finish() override;

    ClientServices m_services;
    CRegisterFlow m_flow;
};

// The product web site the settings name, ending with "/".
std::string ProductSiteSetting();
