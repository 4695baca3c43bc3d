#include "tracemere/Tracemere.h"

#include <mutex>

namespace {

class Report final : public TracemereReport {
public:
    void init(NBlogger* logger, LogReader* reader, NBCfgger* cfg, const QString& name, const QString& version,
              const QString& pcId) override {
        std::lock_guard<std::mutex> lock(mutex);
        state.initialised = true;
        state.logger = logger;
        state.reader = reader;
        state.cfg = cfg;
        state.name = name;
        state.version = version;
        state.pcId = pcId;
    }
    void setServers(const char* servers) override {
        std::lock_guard<std::mutex> lock(mutex);
        state.servers = servers ? QByteArray(servers) : QByteArray();
    }
    void setIP(const QString& ip) override {
        std::lock_guard<std::mutex> lock(mutex);
        state.ip = ip;
    }
    void setMeetID(int meetId) override {
        std::lock_guard<std::mutex> lock(mutex);
        state.meetId = meetId;
    }
    void setUser(const QString& user) override {
        std::lock_guard<std::mutex> lock(mutex);
        state.user = user;
    }
    void setLogPath(const QString& path) override {
        std::lock_guard<std::mutex> lock(mutex);
        state.logPath = path;
    }
    void setExtraInfo(const QString& key, const QString& value) override {
        std::lock_guard<std::mutex> lock(mutex);
        state.extra.insert(key, value);
    }
    void attachFile(const QString& path) override {
        std::lock_guard<std::mutex> lock(mutex);
        state.files.append(path);
    }
    void upload() override {
        std::lock_guard<std::mutex> lock(mutex);
        ++state.uploads;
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
    r.state = TracemereSnapshot{};
}
