#include "moderon_logic/ClientSettings.h"

#include "qtutil/NBIniDatFile.h"
#include "qtutil/ProxyConfig.h"

namespace moderon {

ClientSettings& clientSettings() {
    static ClientSettings record;
    return record;
}

bool netSettingsChanged(const ClientSettings& before, const ClientSettings& after) {
    return before.proxyType != after.proxyType || before.proxyHost != after.proxyHost ||
           before.proxyPort != after.proxyPort || before.proxyUser != after.proxyUser ||
           before.proxyPassword != after.proxyPassword || before.useCfgMeetSvr != after.useCfgMeetSvr ||
           before.cfgMeetSvr != after.cfgMeetSvr;
}

ServerChoice serverChoice(const QString& comboText, const QString& defaultEntryText) {
    if (comboText == defaultEntryText)
        return {false, QString()};
    return {true, comboText};
}

void loadClientSettings(ClientSettings& settings) {
    qtutil::ProxyCfg proxy;
    qtutil::loadProxyConfig(proxy);
    settings.proxyType = proxy.kind;
    settings.proxyHost = proxy.host;
    settings.proxyPort = proxy.port;
    settings.proxyUser = proxy.user;
    settings.proxyPassword = proxy.password;
    auto& ini = qtutil::NBIniDatFile::instance();
    const QString section = QStringLiteral("CFG");
    settings.useCfgMeetSvr = ini.readInt(QStringLiteral("useCfgMeetSvr"), 0, section) != 0;
    settings.cfgMeetSvr = ini.readString(QStringLiteral("cfgMeetSvr"), section);
    settings.netProtocol = ini.readInt(QStringLiteral("netProtocol"), 0, section);
}

void saveClientNetSettings(const ClientSettings& settings) {
    qtutil::ProxyCfg proxy;
    proxy.kind = settings.proxyType;
    proxy.host = settings.proxyHost;
    proxy.port = settings.proxyPort;
    proxy.user = settings.proxyUser;
    proxy.password = settings.proxyPassword;
    qtutil::saveProxyConfig(proxy);
    qtutil::NBIniDatFile::instance().writeInt(QStringLiteral("netProtocol"), settings.netProtocol,
                                              QStringLiteral("CFG"));
}

}  // namespace moderon
