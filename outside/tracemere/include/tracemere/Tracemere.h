// Tracemere, the log report: one report object per process, from getTracemere(). The report keeps
// what the application tells it and sends the log to the report servers on upload().
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include "tracemere_export.h"

class NBlogger;
class LogReader;
class NBCfgger;

// Operations in the order of the object's table. The object belongs to the library; callers
// never delete it. Every operation may be called from any thread.
class TracemereReport {
public:
    virtual void init(NBlogger* logger, LogReader* reader, NBCfgger* cfg, const QString& name,
                      const QString& version, const QString& pcId) = 0;
    // Host and port pairs, "host:port;host:port", 8-bit text.
    virtual void setServers(const char* servers) = 0;
    virtual void setIP(const QString& ip) = 0;
    virtual void setMeetID(int meetId) = 0;
    virtual void setUser(const QString& user) = 0;
    virtual void setLogPath(const QString& path) = 0;
    virtual void setExtraInfo(const QString& key, const QString& value) = 0;
    virtual void attachFile(const QString& path) = 0;
    virtual void upload() = 0;

protected:
    ~TracemereReport() = default;
};

extern "C" TRACEMERE_API TracemereReport* getTracemere();

// What the report holds, for tests of its callers.
struct TracemereSnapshot {
    bool initialised = false;
    const NBlogger* logger = nullptr;
    const LogReader* reader = nullptr;
    const NBCfgger* cfg = nullptr;
    QString name, version, pcId;
    QByteArray servers;
    QString ip;
    int meetId = 0;
    QString user, logPath;
    QMap<QString, QString> extra;
    QStringList files;
    int uploads = 0;
};
TRACEMERE_API TracemereSnapshot tracemereSnapshot();
// Forgets everything (tests).
TRACEMERE_API void tracemereReset();
