// The meeting core's tests: a host IClient that routes every stanza of the core to the scripted
// meeting service and hands the service's answers to handleXml, records the log, and a fixture that
// initialises the core and logs in. Each test case runs in its own process, so the core's
// process-wide objects start fresh.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tasks/ZTimerManager.h"
#include "kernova/Kernova.h"
#include "testing/ScriptedMeetingService.h"
#include "testing/TempEnv.h"
#include "testing/Wait.h"

namespace kernova_test {

class FakeHost : public IClient {
public:
    explicit FakeHost(vt::test::ScriptedMeetingService& service) : m_service(service) {}

    int sendXml(const std::string& xml) override {
        if (m_refuse)
            return 5;
        m_sent++;
        m_service.Receive(xml);
        return 0;
    }
    void log(int level, const std::string& text) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_log.push_back(std::to_string(level) + " " + text);
    }
    void netState(int state) override { m_netState = state; }
    void systemDropped() override { m_dropped++; }
    std::string getMobileByJid(const std::string&) override { return std::string(); }

    std::vector<std::string> logLines() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_log;
    }
    // Lines holding text (at that level, when level >= 0).
    int count(const std::string& text, int level = -1) const {
        int n = 0;
        for (const std::string& line : logLines())
            if (line.find(text) != std::string::npos && (level < 0 || line[0] == '0' + level))
                ++n;
        return n;
    }
    bool waitLog(const std::string& text) const {
        return vt::test::WaitUntil([&] { return count(text) > 0; });
    }
    void refuse(bool on) { m_refuse = on; }
    int netStateSeen() const { return m_netState; }
    int droppedSeen() const { return m_dropped; }
    int sent() const { return m_sent; }

private:
    vt::test::ScriptedMeetingService& m_service;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_log;
    std::atomic<bool> m_refuse{false};
    std::atomic<int> m_sent{0};
    std::atomic<int> m_netState{-1};
    std::atomic<int> m_dropped{0};
};

// What a result object heard: its code and text, and how often it was called.
struct ReportLog {
    void report(int c, const std::string& t) {
        std::lock_guard<std::mutex> lock(mutex);
        code = c;
        text = t;
        reports++;
    }
    bool waitReport() const {
        return vt::test::WaitUntil([&] { return reports.load() > 0; });
    }
    std::mutex mutex;
    int code = -1;
    std::string text;
    std::atomic<int> reports{0};
};

// A result object that records its one report.
struct RecordingResult : CVT::OnResult, ReportLog {
    void onSuccess() override { report(0, "success"); }
    void onFailure(int code, const std::string& text) override { report(code, text); }
};

constexpr char kAccount[] = "u1@z/pc";

// Initialises the core with folders in a temporary environment and, unless told not to, logs in.
class KernovaTest : public ::testing::Test {
protected:
    void SetUp() override {
        service.SetDelivery([](const std::string& xml) { getUniversalPlatform().handleXml(xml); });
        setting.userDataDir = env.path("app").string();
        setting.dataDir = env.path("data").string();
        setting.cacheDir = env.path("cache").string();
    }
    void TearDown() override { getUniversalPlatform().uninitialize(); }

    void start(bool login = true) {
        ASSERT_EQ(getUniversalPlatform().initialize(&host, setting), 0);
        if (login)
            getUniversalPlatform().login(kAccount, "User One", "secret-token-77");
    }
    // Timers run this many times faster.
    void speedUp(int divisor) { ZTimerManager::instance().setTimeScale(divisor); }
    std::string dbPath() const { return (env.path("data") / "u1" / "Kernova.db").string(); }

    vt::test::TempEnv env;
    vt::test::ScriptedMeetingService service;
    FakeHost host{service};
    CVTSetting setting;
};

}  // namespace kernova_test
