// The services a window is handed when it is made. The program fills the bundle once the client
// core exists; the services outlive every window. A service a window does not use may be null.
#pragma once

class IAccountService;
class IOrgService;
class IPresenceService;

struct ClientServices {
    IAccountService* account = nullptr;
    IOrgService* org = nullptr;
    IPresenceService* presence = nullptr;
};
