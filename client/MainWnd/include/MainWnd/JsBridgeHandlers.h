// The JavaScript bridge of the browser windows: the router handler registered for every browser at
// start-up (answers the "veltis.*" queries of authorised pages) and the page functions of the
// "v8/veltis" extension. UI thread.
#pragma once

#include <memory>

#include "MainWnd/WebWnd.h"
#include "MainWndLogic/JsBridge.h"
#include "browser/ClientHandler.h"
#include "browser/V8BaseHandler.h"

class IAccountService;
class IOrgService;
class ClientWindows;

class CGlobalMessageHander : public CClientHandler::Handler {
public:
    explicit CGlobalMessageHander(IBridgeHost* host) : m_host(host) {}
    bool OnQuery(CCEFWebBrowserUI* browser, int64_t frameId, int64_t queryId, const std::string& request,
                 bool persistent, std::shared_ptr<CClientHandler::Callback> callback) override;
    void OnQueryCanceled(CCEFWebBrowserUI*, int64_t, int64_t) override {}

private:
    IBridgeHost* m_host;
};

class CV8ExtensionHandler : public CV8BaseHandler {
public:
    // Registers "v8/veltis" from "<program folder>/cef/extension/veltis.extension"; false (and
    // nothing registered) when the file is missing or empty.
    bool RegisterExtension() override;
    bool Execute(const std::string& name, const QVariantList& arguments, QVariant& retval,
                 std::string& exception) override;
    // The extension's source file (tests point it elsewhere).
    static std::string& ExtensionFile();
};

// The client's answers to the bridge: the core's login name, the cached members' mobile numbers,
// the account service's guest flag and the phone binding and the add window through the window
// factory.
class CClientBridgeHost : public IBridgeHost {
public:
    // The account service that names the signed-in login (null: none).
    void SetAccount(IAccountService* account) { m_account = account; }
    // The organisation service whose cache answers the members' mobile numbers (null: none).
    void SetOrg(IOrgService* org) { m_org = org; }
    // The window factory that opens the links of the web windows (null: none).
    void SetWindows(ClientWindows* windows) { m_windows = windows; }
    bool IsGuestAccount() override;
    // The phone-binding window, modal over the browser window; true after a binding.
    bool BindMobile(HWND over) override;
    void OpenWebWindow(const std::string& url, const stWebWndOptions& options) override;
    // The add window through the window factory, on the page the page asked for.
    void OpenAddWindow(HWND over, int selected, const std::string& url) override;
    std::string GetLoginUserName() override;
    bool FindMemberMobile(const std::string& userPart, std::string* mobile) override;

private:
    IAccountService* m_account = nullptr;
    IOrgService* m_org = nullptr;
    ClientWindows* m_windows = nullptr;
    CWebWndKeeper m_webWindows;
};
