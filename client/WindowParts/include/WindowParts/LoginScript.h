// The sign-in script of the service's pages in the browser windows: who is signed in, with a
// short-lived sign-in token (never the password), for pages of authorised hosts only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "win/WinDef.h"

class CCEFWebBrowserUI;

class ILoginInfoSource {
public:
    virtual ~ILoginInfoSource() = default;
    // Called on the UI thread.
    virtual std::string Jid() = 0;
    virtual std::string UserName() = 0;
    // A fresh sign-in token ("" when none can be had). Called on a worker thread.
    virtual std::string FetchToken() = 0;
};

// The source of this process's browser windows (null: none); the program sets it once the core
// exists and clears it at the end.
void SetLoginInfoSource(std::shared_ptr<ILoginInfoSource> source);
std::shared_ptr<ILoginInfoSource> GetLoginInfoSource();

// "veltis.initLoginInfo(<jid>,<token>,<user>);" with each value a JSON string. The page gets a
// short-lived sign-in token, never the password.
std::string BuildLoginScript(const std::string& jid, const std::string& token, const std::string& userName);
// The script that runs call once the page's own scripts have run (at once when they have).
std::string DeferUntilLoaded(const std::string& call);

// Builds the login script of source (null: nothing happens) with a token fetched on a worker
// thread, and hands it to run on the window's thread as a posted task (MSG_TASK): run never sees a
// window that has gone.
void RunLoginScriptWhenReady(HWND window, std::shared_ptr<ILoginInfoSource> source,
                             std::function<void(const std::string& script)> run);

// A browser window's share: each load's start of a page of an authorised host gets the script,
// which runs in that page only (a later load has its own). UI thread.
class CPageLoginScript {
public:
    // window and web: the browser window and its browser control, which lives as long as it.
    void OnLoadStart(HWND window, CCEFWebBrowserUI* web, const std::string& url,
                     std::shared_ptr<ILoginInfoSource> source);

private:
    std::string m_loadUrl;
};
