/*
 * Holds the one report object of the process and records what callers tell it. Each operation
 * locks the mutex, updates the shared state and then writes a line to an optional journal, still
 * under the lock. tracemereSnapshot() and tracemereReset() take the same lock to copy or clear
 * that state.
 */
#include "tracemere/Tracemere.h"

#include <cstdlib>
#include <mutex>

#include <QFile>

namespace {

// One line per call, appended to the file TRACEMERE_JOURNAL names, so that tests of
// whole processes see what the report was told.
void tracemereJournal(const QString& line) {
    // The variable is read on each call, so the journal can be switched on and off while the
    // process runs. An unset variable gives an empty path and no line.
    const QString path = QString::fromLocal8Bit(std::getenv("TRACEMERE_JOURNAL"));
    if (path.isEmpty())
        return;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write((line + QLatin1Char('\n')).toUtf8());
}

// Addresses can differ between runs, so the journal gets a word that can be compared.
QString tracemereSet(const void* pointer) { return pointer ? QStringLiteral("set") : QStringLiteral("null"); }

class Report final : public TracemereReport {
public:
    void init(NBlogger* logger, LogReader* reader, NBCfgger* cfg, const QString& name, const QString& version,
              const QString& pcId) override {
        // Holding the lock through the journal write keeps the lines in the order of the state
        // changes, even between threads. The mutex is not recursive, so an operation must not call
        // another one.
        std::lock_guard<std::mutex> lock(mutex);
        state.initialised = true;
        state.logger = logger;
        state.reader = reader;
        state.cfg = cfg;
        state.name = name;
        state.version = version;
        state.pcId = pcId;
        tracemereJournal(
            QStringLiteral("init logger=%1 reader=%2 cfg=%3 name=%4 version=%5 pcId=%6")
                .arg(tracemereSet(logger), tracemereSet(reader), tracemereSet(cfg), name, version, pcId));
    }
    void setServers(const char* servers) override {
        std::lock_guard<std::mutex> lock(mutex);
        // The bytes are copied, so the caller's buffer may go after the call; null becomes an
        // empty list.
        state.servers = servers ? QByteArray(servers) : QByteArray();
        tracemereJournal(QStringLiteral("setServers ") + QString::fromLocal8Bit(state.servers));
    }
    void setIP(const QString& ip) override {
        std::lock_guard<std::mutex> lock(mutex);
        state.ip = ip;
        tracemereJournal(QStringLiteral("setIP ") + ip);
    }
    void setMeetID(int meetId) override {
        std::lock_guard<std::mutex> lock(mutex);
        state.meetId = meetId;
        tracemereJournal(QStringLiteral("setMeetID %1").arg(meetId));
    }
    void setUser(const QString& user) override {
        std::lock_guard<std::mutex> lock(mutex);
        state.user = user;
        tracemereJournal(QStringLiteral("setUser ") + user);
    }
    void setLogPath(const QString& path) override {
        std::lock_guard<std::mutex> lock(mutex);
        state.logPath = path;
        tracemereJournal(QStringLiteral("setLogPath ") + path);
    }
    void setExtraInfo(const QString& key, const QString& value) override {
        std::lock_guard<std::mutex> lock(mutex);
        // A repeated key replaces its earlier value, while attachFile() keeps repeated paths.
        state.extra.insert(key, value);
        tracemereJournal(QStringLiteral("setExtraInfo %1=%2").arg(key, value));
    }
    void attachFile(const QString& path) override {
        std::lock_guard<std::mutex> lock(mutex);
        state.files.append(path);
        tracemereJournal(QStringLiteral("attachFile ") + path);
    }
    void upload() override {
        std::lock_guard<std::mutex> lock(mutex);
        ++state.uploads;
        tracemereJournal(QStringLiteral("upload"));
    }

    std::mutex mutex;
    TracemereSnapshot state;
};

Report& TheReport() {
    static Report* report = new Report;  // outlives every caller's static objects
    return *report;
}

}  // namespace

TracemereReport* getTracemere() { return &TheReport(); }

TracemereSnapshot tracemereSnapshot() {
    Report& r = TheReport();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.state;
}

void tracemereReset() {
    Report& r = TheReport();
    std::lock_guard<std::mutex> lock(r.mutex);
    // The object and its mutex stay in place, so pointers from getTracemere() remain valid after a
    // reset.
    r.state = TracemereSnapshot{};
}
