// The management client's network settings and main-dialog place: one process-wide record, read
// at start-up and replaced by the settings dialog. GUI thread only.
#pragma once

#include <QPoint>
#include <QString>

namespace moderon {

struct ClientSettings {
    int proxyType = 0;  // 0 none, 1 the system's proxy, 2 the http proxy given here
    QString proxyHost;
    QString proxyPort;
    QString proxyUser;
    QString proxyPassword;  // kept in memory and in the settings file (Base64) only; never logged
    bool useCfgMeetSvr = false;
    QString cfgMeetSvr;
    int netProtocol = 0;  // 0 auto, 1 UDP, 2 TCP
    QPoint mgrDlgPos;     // null until the main dialog saved its place
};

// The process-wide record.
ClientSettings& clientSettings();

// True when the proxy (any of its five fields), the server switch or the server text differs; the
// protocol alone does not count, and neither does the dialog place.
bool netSettingsChanged(const ClientSettings& before, const ClientSettings& after);

// The server combo's text: the default entry switches the user's server off.
struct ServerChoice {
    bool useCfgMeetSvr = false;
    QString cfgMeetSvr;
};
ServerChoice serverChoice(const QString& comboText, const QString& defaultEntryText);

// Reads the proxy (CFG/cfgProxy), the server switch and text and the protocol from the settings
// file into settings; the place is left alone.
void loadClientSettings(ClientSettings& settings);
// Writes the proxy and the protocol (the server is stored by the product texts' setMeetSvr).
void saveClientNetSettings(const ClientSettings& settings);

}  // namespace moderon
