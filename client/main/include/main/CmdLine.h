// The client's command line: "-s", "-edu", "-p", "-ms", "--tray", "--setautorun",
// "--deleteautorun", "-upgrademutex", "-superpc" (compared without case). UI thread, at start-up.
#pragma once

#include <string>
#include <vector>

#include "main/StartupState.h"

// What parsing does to the rest of the system; the real host is CCmdLineHost.
class ICmdLineHost {
public:
    virtual ~ICmdLineHost() = default;
    virtual bool IsNetworkAvailable() = 0;
    virtual void SleepMs(int ms) = 0;
    // The autostart entry starting programPath with "--tray".
    virtual void SetAutoRun(const std::string& programPath) = 0;
    virtual void DeleteAutoRun() = 0;
    // Takes the upgrade mutex for the life of the process; false when it existed already.
    virtual bool TakeUpgradeMutex() = 0;
    virtual std::string ProgramPath() = 0;
};

// Reads args (args[0] is the program) into state. Returns 1 when the program must end at once
// ("--setautorun", "--deleteautorun", "-upgrademutex" while another process holds that mutex).
int ParseCmd(const std::vector<std::string>& args, stStartupState& state, ICmdLineHost& host);

// The network wait of "--tray": up to 10 failed tests, 3000 ms apart; returns the failures.
int WaitForNetwork(ICmdLineHost& host);

// The host of this process: XDG autostart entry "Veltis", a named mutex, the web host's port 80.
class CCmdLineHost : public ICmdLineHost {
public:
    explicit CCmdLineHost(std::string webHost);
    ~CCmdLineHost() override;
    bool IsNetworkAvailable() override;
    void SleepMs(int ms) override;
    void SetAutoRun(const std::string& programPath) override;
    void DeleteAutoRun() override;
    bool TakeUpgradeMutex() override;
    std::string ProgramPath() override;

private:
    std::string m_webHost;
    void* m_upgradeMutex = nullptr;
};

// The autostart entry's name and the mutex names of the client.
inline constexpr char kAutoRunName[] = "Veltis";
inline constexpr char kSingleInstanceMutex[] = "NimbrelProcess_{801C9FAA-436A-44F7-995D-E3B3213527A6}";
inline constexpr char kUpgradeMutex[] = "NimbrelUpgradeLaunchMutex_{EFFA3129-E5C0-4D64-9570-677670C5ACE5}";
