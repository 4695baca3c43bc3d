// Who the signed-in user is, for the service's pages: the login script of the browser windows
// carries the JID, the login name and a short-lived sign-in token (never the password).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "win/WinDef.h"

class IAccountService;

class ILoginInfoSource {
public:
    virtual ~ILoginInfoSource() = default;
    // Called on the UI thread.
    virtual std::string Jid() = 0;
    virtual std::string UserName() = 0;
    // A fresh sign-in token ("" when none can be had). Called on a worker thread.
    virtual std::string FetchToken() = 0;
};

// The source of this process: the signed-in account of the account service (null: none; it outlives
// the source) and the web service's token, which fetchToken asks for (null: none).
std::shared_ptr<ILoginInfoSource> MakeCoreLoginInfo(IAccountService* account,
                                                    std::function<std::string()> fetchToken);
void SetLoginInfoSource(std::shared_ptr<ILoginInfoSource> source);
std::shared_ptr<ILoginInfoSource> GetLoginInfoSource();

// Builds the login script with a token fetched on a worker thread, and hands it to run on the
// window's thread as a posted task (MSG_TASK): run never sees a window that has gone.
void RunLoginScriptWhenReady(HWND window, std::function<void(const std::string& script)> run);
