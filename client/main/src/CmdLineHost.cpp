/*
 * Carries out for real what ParseCmd asks of its host: network probes of the web host on port 80,
 * sleeps, autostart entries and the upgrade mutex.
 */
#include "main/CmdLine.h"

#include <chrono>
#include <thread>

#include "Common/AuthToken.h"
#include "win/Folders.h"
#include "win/Sync.h"

CCmdLineHost::CCmdLineHost(std::string webHost) : m_webHost(std::move(webHost)) {}

CCmdLineHost::~CCmdLineHost() {
    if (m_upgradeMutex)
        CloseHandle(m_upgradeMutex);
}

bool CCmdLineHost::IsNetworkAvailable() { return ::IsNetworkAvailable(m_webHost, 80); }

void CCmdLineHost::SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void CCmdLineHost::SetAutoRun(const std::string& programPath) {
    // The entry starts the program with --tray, which makes ParseCmd wait for the network.
    SetAutoStart(kAutoRunName, {programPath, "--tray"});
}

void CCmdLineHost::DeleteAutoRun() { RemoveAutoStart(kAutoRunName); }

bool CCmdLineHost::TakeUpgradeMutex() {
    HANDLE h = CreateMutex(nullptr, FALSE, kUpgradeMutex);
    // Read straight after CreateMutex, before another call can replace the last error.
    bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
    // The first handle is kept until the destructor; a handle from a repeated call is closed at
    // once.
    if (h && !m_upgradeMutex)
        m_upgradeMutex = h;  // kept for the life of the process
    else if (h)
        CloseHandle(h);
    return !existed;
}

std::string CCmdLineHost::ProgramPath() { return GetProgramPath(); }
