// The add window ("添加"): a user found by mobile number (the card opens by mobile), and the
// live-class search page of the web service (a page's own address only for an authorised host),
// which gets the login script and whose "OpenUrl" opens web addresses in the browser window. At
// most one. UI thread only.
#pragma once

#include <memory>
#include <string>

#include "ContactsLogic/AddContact.h"
#include "Services/ClientServices.h"
#include "WindowParts/LoginScript.h"
#include "WindowParts/VTGuiFrame.h"
#include "browser/JavascriptReturn.h"
#include "dui/KeptWindow.h"

class CCEFWebBrowserUI;

inline constexpr char kAddWndCaption[] = "添加";

class CAddWnd : public CVTGuiFrame, public IJavascriptReturn {
public:
    // url: the page's own address ("" the default); webBase: the web service's base address;
    // loginInfo: who is signed in, for the page (null: nothing is run).
    CAddWnd(const ClientServices& services, std::string url, std::string webBase,
            std::shared_ptr<ILoginInfoSource> loginInfo);
    ~CAddWnd() override;

    // The kept add window only comes forward; otherwise one is made on page (0 or 1), centred,
    // shown and kept. The window (null when none was made).
    static HWND Show(DuiLib::CKeptWindow<CAddWnd>& kept, const ClientServices& services,
                     const std::string& url, int page, const std::string& webBase,
                     std::shared_ptr<ILoginInfoSource> loginInfo);

    void ShowPage(int page);
    // The address page 1 loads.
    const std::string& SearchPage() const { return m_url; }
    CCEFWebBrowserUI* Browser() const { return m_web; }

    void OnExecuteJsCodeReturn(const std::string& code, const QVariant& result) override;
    void OnCallJSFunctionReturn(const std::string& function, const QVariant& result) override;
    void OpenUrl(const std::string& function, const std::vector<std::string>& arguments) override;

protected:
    void InitControls() override;
    void Notify(DuiLib::TNotifyUI& msg) override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    void OnNotifySetFocus(DuiLib::TNotifyUI& msg) override;
    void OnNotifyKillFocus(DuiLib::TNotifyUI& msg) override;
    void OnNotifyTextChanged(DuiLib::TNotifyUI& msg) override;
    void OnNotifyReturn(DuiLib::TNotifyUI& msg) override;
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    void OnFinalMessage(HWND hWnd) override;

private:
    void Search(bool submit);

    ClientServices m_services;
    std::string m_url;
    std::shared_ptr<ILoginInfoSource> m_loginInfo;
    std::unique_ptr<CAddContactModel> m_model;
    CPageLoginScript m_loginScript;
    DuiLib::CControlUI* m_edit = nullptr;
    DuiLib::CControlUI* m_tip = nullptr;
    CCEFWebBrowserUI* m_web = nullptr;
};
