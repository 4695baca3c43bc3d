// The proxy setting of the meeting plug-ins, kept as CFG/cfgProxy in the settings file.
#pragma once

#include <QString>

#include "qtutil/Namespace.h"

namespace QTUTIL_HIDDEN qtutil {

struct ProxyCfg {
    int kind = 0;  // 0 none, 1 the system proxy, 2 (or more) the HTTP proxy given here
    QString host;
    QString port;
    QString user;      // plain in memory only; never logged
    QString password;  // plain in memory only; never logged
};
using ProxyConfig = ProxyCfg;

// Stored as "<kind>;" for kinds 0 and 1, else "kind;host;port;Base64(user);Base64(password);".
void saveProxyConfig(const ProxyCfg& cfg);
// 0 when cfg is usable; -2 when the system proxy was asked for and could not be read.
int loadProxyConfig(ProxyCfg& cfg);
inline int loadProxyConfig(ProxyCfg* cfg) { return cfg ? loadProxyConfig(*cfg) : -2; }
void writeCfgProxy(const QString& text);
void readCfgProxy(QString& text);

// The system proxy: http_proxy, else HTTP_PROXY. Unset or empty: no proxy (true, useProxy false).
// Otherwise true with host and port, false when the value names no host and port.
bool getSystemProxy(bool& useProxy, QString& host, QString& port);
// The host and port of a proxy value such as "http://user:pw@h:3128/" or "h:3128".
bool parseProxyAddress(const QString& value, QString& host, QString& port);

}  // namespace qtutil
