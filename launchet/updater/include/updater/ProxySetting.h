// The user's proxy setting for the downloader ("cfgProxy" of UserCfg.ini) and the one-off data
// migrations that run after an update.
#pragma once

#include <string>

namespace launchet {

struct ProxySetting {
    int kind = 0;  // 0 none, 1 the system's (http_proxy), 2 or more explicit
    std::string host, port, user, password;
};

// 0, or -1 no field, -2 no usable system proxy, -3 to -6 a missing host, port, user or password.
int GetProxyCfg(ProxySetting& proxy);
// "host:port" of http_proxy / HTTP_PROXY; false without one.
bool GetSystemProxy(std::string& host, std::string& port);
// Migrations between two versions; always 0.
int UpdateDB(const std::string& oldVersion, const std::string& newVersion);

}  // namespace launchet
