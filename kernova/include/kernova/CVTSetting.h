// The start-up setting the host hands to IUniversalPlatform::initialize.
#pragma once

#include <string>

struct CVTSetting {
    std::string userDataDir;  // empty: the folder of the host program
    int terminalType = 1;     // 1 pc, 2 and 3 phone, 4 pad
    std::string dataDir;      // Kernova.ini and the per-user folders
    std::string cacheDir;     // empty: <temp>/Veltis/cache
    std::string language = "zh_CN";
    std::string webHost;       // "host:port" of the web API; empty keeps the built-in one
    std::string sdkWebHost;    // "host:port" of the meeting SDK's web server (access tokens); empty: built-in
    int perProcessSdkDir = 0;  // non-zero: the SDK keeps its data in <temp>/<pid>/
};

using InitialError = int;  // 0 started, 2 the setting was rejected, 35 the meeting SDK did not start
