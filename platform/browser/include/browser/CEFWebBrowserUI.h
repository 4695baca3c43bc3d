// A toolkit control that shows a web page (skin tag "CEFWebBrowser", attribute "url" for the first
// address). Needs a CCefAutoInit made before the application object.
//
// Notifications to the window, sent at once, each with a UTF-8 text that the receiver reads with
// CCEFWebBrowserUI::NotifyText(msg) during the call (never from wParam by hand):
//   "UrlLoadStart"      the page starts loading an address (text: that address)
//   "AddressChange"     the address shown changed (text: the new address)
//   "UrlLoadEnd"        the page finished loading (text: its address; lParam: 1 when it
//                       loaded, 0 when it failed)
//   "MenuCopySelection" the user chose Copy in the page's menu (text: the selected text)
//   "MSG_OPENURL"       the page asked for a new window (text: its address); no window opens
// UI thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dui/WidgetHostUI.h"
#include "vtbrowser_export.h"

class CClientHandler;
class IJavascriptReturn;

// The message a page function sends to the client to call a function of the window; its
// arguments are the function name and then the function's arguments.
inline constexpr const char* kJsCallCppMessage = "__JsCallCpp_{4CF70DE0-936D-41FC-ADD2-04DEEF089C6F}_";

class VTBROWSER_API CCEFWebBrowserUI : public DuiLib::CWidgetHostUI {
public:
    CCEFWebBrowserUI();
    ~CCEFWebBrowserUI() override;

    const char* GetClass() const override;
    void* GetInterface(const std::string& name) override;
    void SetAttribute(const std::string& name, const std::string& value) override;

    // False when the engine was not set up (see CCefAutoInit).
    bool IsValid() const;

    void LoadUrl(const std::string& url);
    void GoBack();
    void GoForward();
    void Reload();
    void ReloadIgnoreCache();
    bool CanGoBack() const;
    bool CanGoForward() const;
    bool IsLoading() const;
    std::string GetUrl() const;

    // Runs a script in the page without waiting for it. While a new page is on its way, the script
    // waits for that page instead of running in the one that is leaving.
    void ExecuteJsCode(const std::string& code);
    // The same, and the result goes to IJavascriptReturn::OnExecuteJsCodeReturn.
    void ExecuteJsCodeAsync(const std::string& code);

    // Downloads go into this folder only (made when missing); without one they are refused.
    void SetDownloadPath(const std::string& path);
    std::string GetDownloadPath() const;

    void SetJavascriptReturn(IJavascriptReturn* receiver);
    IJavascriptReturn* GetJavascriptReturn() const;

    CClientHandler* GetClientHandler() const;

    // The text of msg when it is a notification of a browser control now being delivered, copied;
    // "" for any other notification.
    static std::string NotifyText(const DuiLib::TNotifyUI& msg);

    // A message from a page function to this control; delivered later on the UI thread. The
    // kJsCallCppMessage message becomes IJavascriptReturn::OpenUrl.
    void SendProcessMessage(const std::string& name, const std::vector<std::string>& arguments);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
