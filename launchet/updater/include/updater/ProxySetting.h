// The user's proxy setting for the downloader ("cfgProxy" of UserCfg.ini).
#pragma once

#include <string>

namespace launchet {

struct ProxySetting {
    int kind = 0;  // 0 none, 1 the system's (http_proxy), 2 or more explicit
    std::string host, port, user, password;
};

// 0, or -1 no field, -2 no usable system proxy, -3 to -6 a missing host, port, user or password.
int GetProxyCfg(ProxySetting& proxy);
// The system's proxy, "host:port" of http_proxy (else HTTP_PROXY). Without one: isProxy false,
// host and port empty, true. False when the variable names no port.
bool GetSystemProxy(bool& isProxy, std::string& host, std::string& port);

}  // namespace launchet
