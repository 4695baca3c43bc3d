// Windows for the service's own pages, one per address (kept by their opener), shaped by the options the page
// or the client gives (size, position, title bar, buttons). UI thread.
#pragma once

#include <map>
#include <string>

#include "WindowParts/LoginScript.h"
#include "WindowParts/VTGuiFrame.h"
#include "MainWndLogic/JsBridge.h"
#include "browser/JavascriptReturn.h"
#include "dui/KeptWindow.h"

class CCEFWebBrowserUI;
class ClientWindows;

class CWebWnd : public CVTGuiFrame, public IJavascriptReturn {
public:
    // windows: where the page's links open (none without it).
    CWebWnd(std::string url, ClientWindows* windows);
    ~CWebWnd() override;

    void SetTitle(const std::string& title);
    void SetTitleColor(DWORD color);
    void ApplyOptions(const std::string& caption, const stWebWndOptions& options);

    void OnExecuteJsCodeReturn(const std::string& code, const QVariant& result) override;
    void OnCallJSFunctionReturn(const std::string& function, const QVariant& result) override;
    void OpenUrl(const std::string& function, const std::vector<std::string>& arguments) override;

protected:
    void InitControls() override;
    void Notify(DuiLib::TNotifyUI& msg) override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    void OnFinalMessage(HWND hWnd) override;

private:
    std::string m_url;
    ClientWindows* m_windows;
    CPageLoginScript m_loginScript;
    DuiLib::CContainerUI* m_titleBar = nullptr;
    CCEFWebBrowserUI* m_web = nullptr;
};

// The web windows, one per address, kept by whoever opens them.
class CWebWndKeeper {
public:
    // Opens the web window of the address, or brings its open one forward. Returns its window.
    HWND Open(const std::string& url, const stWebWndOptions& options, ClientWindows* windows);

private:
    std::map<std::string, DuiLib::CKeptWindow<CWebWnd>> m_open;
};
