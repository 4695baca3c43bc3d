// What every part of the updater role reads: the parameter set of the update command, product
// values, the result codes (updater_services/), and the guard that lets one updater run per product.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "core/CmdParamDeal.h"
#include "updater_services/UpdaterService.h"

namespace launchet {

const char* ResultCodeName(int code);  // "NewPID" above 14
bool IsUpdateFailure(int code);        // below 15, except 0 and 13

struct UpdaterContext {
    // Filled before any updater thread starts; the engine's thread alone reads and extends it.
    CCmdLineAnalyse params;
    std::string updateParam;    // the encoded command as given
    std::string programPath;    // the running program
    std::string oemName;        // string 1003
    std::string productName;    // "@" text of string 1000
    std::string dialogColours;  // string 1015
    // The default "host:port" of the error report. The product has no log service of its own:
    // without "-LOGCFG" a failed run reports nowhere instead of waiting on a host that never answers.
    std::string logServer;
};
UpdaterContext& Context();
std::string GetMeetingNoun();

// The start of the updater role on the main thread: guard, parameters, language, crash file and
// network library. False (after a log line, and an error box where one is due) when it cannot run.
bool InitUpdaterInstance(void* module, const std::string& param);
// Clears this process's id from the single-updater block at the end of the role.
void ExitUpdaterInstance();
// RGB of a key in a "key=r,g,b;" list of dialog colours; black when missing.
unsigned DialogColour(const std::string& colours, const std::string& key);

// One updater per product: a 128-byte shared block "NBFD_<product>" holding the running
// updater's pid, guarded by the mutex "<block>Mut".
class CSingleUpdaterBlock {
public:
    ~CSingleUpdaterBlock();
    // Ends a running updater (only one that runs this program as this user) and takes the block.
    bool StopPreviousUpdater(const std::string& productName, const std::string& programPath);
    // Clears this process's id from the block.
    void ExitInstance();

private:
    bool Open();
    std::string name_;
    void* mutex_ = nullptr;
    void* mapping_ = nullptr;
    volatile uint32_t* block_ = nullptr;
};

}  // namespace launchet
