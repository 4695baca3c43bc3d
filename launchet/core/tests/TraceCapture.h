// Runs the process's trace log into a test folder for the life of the object.
#pragma once

#include <filesystem>
#include <string>

#include "base/TraceManager.h"
#include "core/AgentMain.h"
#include "testing/TempEnv.h"

namespace launchet::test {

class TraceCapture {
public:
    explicit TraceCapture(const std::filesystem::path& folder, const std::string& name = "capture")
        : config_(AgentLogConfig(folder.string() + "/", name)) {
        std::filesystem::create_directories(folder / "log");
        started_ = CTraceManager::Instance().Start(config_);
    }
    ~TraceCapture() { CTraceManager::Instance().Stop(); }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    bool started() const { return started_; }
    const TraceConfig& config() const { return config_; }
    // Stops the log and returns the log file.
    std::string StopAndRead() {
        CTraceManager::Instance().Stop();
        return vt::test::ReadFile(config_.logPath);
    }

private:
    TraceConfig config_;
    bool started_ = false;
};

}  // namespace launchet::test
