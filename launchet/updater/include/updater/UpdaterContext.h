// What every part of the updater role reads: the parameter set of the update command, product
// values, the result codes, and the guard that lets one updater run per product.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "core/CmdParamDeal.h"

namespace launchet {

enum UpdateResultCode {
    URC_NO_ERR = 0,
    URC_UNKNOW_ERR = 1,
    URC_PARAM_ERR = 2,
    URC_NEED_RESETUP = 3,
    URC_MEETINFO_ERR = 4,
    URC_USR_CANCEL = 5,
    URC_DOWNLOAD_ERR = 6,
    URC_SVR_ERR = 7,
    URC_LOCAL_STATE_ERR = 8,
    URC_START_NEWUPDATE_ERR = 9,
    URC_LOCAL_UPDATE_ERR = 10,
    URC_START_MEET_ERR = 11,
    URC_LOCAL_FILE_COPY_ERR = 12,
    URC_SVR_MEET_STOPPED = 13,
    BUTT = 14,
};

const char* ResultCodeName(int code);  // "NewPID" above 14
bool IsUpdateFailure(int code);        // below 15, except 0 and 13

struct UpdaterContext {
    // Filled before any updater thread starts; the engine's thread alone reads and extends it.
    CCmdLineAnalyse params;
    std::string updateParam;                            // the encoded command as given
    std::string programPath;                            // the running program
    std::string oemName;                                // string 1003
    std::string productName;                            // "@" text of string 1000
    std::string dialogColours;                          // string 1015
    std::string logServer = "log.tavlo.example:12005";  // default "host:port" of the error report
};
UpdaterContext& Context();
std::string GetMeetingNoun();

// The start of the updater role on the main thread: guard, parameters, language, crash file and
// network library. False (after a log line, and an error box where one is due) when it cannot run.
bool InitUpdaterInstance(void* module, const std::string& param);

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
