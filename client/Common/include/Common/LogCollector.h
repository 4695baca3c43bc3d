// Gathers the run logs and crash files asked for by the service's log command.
#pragma once

#include <cstdint>
#include <map>
#include <string>

struct stLogCollectRequest {
    std::string kind;   // "run-log", "crash-log" or "all"
    int64_t start = 0;  // seconds since 1970; both bounds excluded
    int64_t end = 0;
};

// Maps local file paths to their upload names. Run logs are copied first ("copy_" + name, beside
// them) because the current one is still being written; earlier copies are never collected.
// logDir "" means the client's log folder, crashDir "" the private temporary folder.
bool CollectLogFiles(const stLogCollectRequest& request, std::map<std::string, std::string>& out,
                     const std::string& logDir = std::string(), const std::string& crashDir = std::string());
