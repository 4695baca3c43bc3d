// The general browser window (one at most, kept by the window factory) for links the user opens,
// with its share popup. It tells authorised pages who the user is (the login script with a sign-in token) and
// answers the pages' request for a contact selection. It is handed the services when it is made:
// the contact selector and the moments window come from their window factory (without one a
// selection counts as cancelled), the page sent to a contact goes through the chat service. UI
// thread.
#pragma once

#include <memory>
#include <string>

#include "MainWndLogic/BrowserRecords.h"
#include "Services/ClientServices.h"
#include "browser/ClientHandler.h"
#include "browser/JavascriptReturn.h"
#include "WindowParts/LoginScript.h"
#include "dui/KeptWindow.h"
#include "dui/UIlib.h"

class CCEFWebBrowserUI;

class CBrowserWnd : public DuiLib::WindowImplBase, public IJavascriptReturn {
public:
    CBrowserWnd(std::string url, const ClientServices& services);
    ~CBrowserWnd() override;

    void InitWindow() override;
    void Notify(DuiLib::TNotifyUI& msg) override;
    void OnClick(DuiLib::TNotifyUI& msg) override;

    void OnExecuteJsCodeReturn(const std::string& code, const QVariant& result) override;
    void OpenUrl(const std::string& function, const std::vector<std::string>& arguments) override;

    const std::string& CurrentUrl() const { return m_url; }
    CCEFWebBrowserUI* Browser() const { return m_web; }
    // Loads the address and brings the window forward.
    void ShowPage(const std::string& url);

protected:
    void OnFinalMessage(HWND hWnd) override;
    LRESULT OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

private:
    class MessageHandler;
    void ShowCopyTip();
    void EnableHistoryButtons();

    ClientServices m_services;
    std::string m_url;
    CPageLoginScript m_loginScript;
    bool m_shareToMoments = false;
    std::shared_ptr<stSelection> m_selection;
    DuiLib::CProgressUI* m_progress = nullptr;
    CCEFWebBrowserUI* m_web = nullptr;
    std::unique_ptr<MessageHandler> m_handler;
};

// The share popup: the page's QR code and "share to moments" (posts MSG_SHARE_TO_MOMENTS).
class CBrowserShareWnd : public DuiLib::WindowImplBase {
public:
    CBrowserShareWnd(HWND owner, std::string url);
    void InitWindow() override;
    void OnClick(DuiLib::TNotifyUI& msg) override;

protected:
    void OnFinalMessage(HWND hWnd) override;
    LRESULT OnKillFocus(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

private:
    HWND m_owner;
    std::string m_url;
};

// The browser window, one at most, kept by whoever opens it.
class CBrowserWndKeeper {
public:
    // Opens the address in the browser window (made on first use with the services), or loads it in
    // the open one and brings that forward.
    void Open(const std::string& url, const ClientServices& services);
    // The open browser window, or null.
    CBrowserWnd* Window() const { return m_wnd.Get(); }

private:
    DuiLib::CKeptWindow<CBrowserWnd> m_wnd;
};
