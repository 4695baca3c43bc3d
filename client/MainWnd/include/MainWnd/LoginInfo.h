// Who the signed-in user is, for the service's pages: the login script of the browser windows
// (WindowParts/LoginScript.h) carries the JID, the login name and a short-lived sign-in token
// (never the password).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "WindowParts/LoginScript.h"

class IAccountService;

// The program's source (SetLoginInfoSource): the signed-in account of the account service (null: none; it
// outlives the source) and the web service's token, which fetchToken asks for (null: none).
std::shared_ptr<ILoginInfoSource> MakeCoreLoginInfo(IAccountService* account,
                                                    std::function<std::string()> fetchToken);
