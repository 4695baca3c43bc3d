#include "qtutil/ProxyConfig.h"

#include <cstdlib>

#include <QStringList>
#include <QUrl>

#include "qtutil/Base64.h"
#include "qtutil/NBIniDatFile.h"

namespace QTUTIL_HIDDEN qtutil {

void writeCfgProxy(const QString& text) {
    if (NBIniDatFile* settings = NBIniDatFile::current())
        settings->writeString("cfgProxy", text, "CFG");
}

void readCfgProxy(QString& text) {
    NBIniDatFile* settings = NBIniDatFile::current();
    text = settings ? settings->readString("cfgProxy", "CFG") : QString();
}

void saveProxyConfig(const ProxyCfg& cfg) {
    QString text = QString::number(cfg.kind) + ';';
    if (cfg.kind > 1) {
        QString user, password;
        encodeBase64Text(cfg.user, user);
        encodeBase64Text(cfg.password, password);
        text += cfg.host + ';' + cfg.port + ';' + user + ';' + password + ';';
    }
    writeCfgProxy(text);
}

int loadProxyConfig(ProxyCfg& cfg) {
    QString text;
    readCfgProxy(text);
    if (text.isEmpty()) {
        cfg.kind = 0;
        return 0;
    }
    const QStringList pieces = text.split(';', Qt::KeepEmptyParts);
    bool ok = false;
    cfg.kind = pieces.at(0).toInt(&ok, 10);
    if (!ok)
        cfg.kind = 0;
    if (cfg.kind == 0)
        return 0;
    if (pieces.size() > 1)
        cfg.host = pieces.at(1);
    if (pieces.size() > 2)
        cfg.port = pieces.at(2);
    if (pieces.size() > 3)
        decodeBase64Text(pieces.at(3), cfg.user);
    if (pieces.size() > 4)
        decodeBase64Text(pieces.at(4), cfg.password);
    if (cfg.kind == 1) {
        bool useProxy = false;
        if (!getSystemProxy(useProxy, cfg.host, cfg.port))
            return -2;
        cfg.user.clear();
        cfg.password.clear();
    }
    return 0;
}

bool parseProxyAddress(const QString& value, QString& host, QString& port) {
    QString v = value.trimmed();
    QUrl url(v.contains("://") ? v : "http://" + v, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || url.port() < 0)
        return false;
    host = url.host();
    port = QString::number(url.port());
    return true;
}

bool getSystemProxy(bool& useProxy, QString& host, QString& port) {
    QString value = QString::fromUtf8(qgetenv("http_proxy"));
    if (value.isEmpty())
        value = QString::fromUtf8(qgetenv("HTTP_PROXY"));
    if (value.trimmed().isEmpty()) {
        useProxy = false;
        host.clear();
        port.clear();
        return true;
    }
    useProxy = true;
    return parseProxyAddress(value, host, port);
}

}  // namespace qtutil
