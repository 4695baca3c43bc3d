// A command-line host that records what parsing asked of it.
#pragma once

#include <string>
#include <vector>

#include "main/CmdLine.h"

class FakeCmdLineHost : public ICmdLineHost {
public:
    std::vector<std::string> calls;
    int networkFailures = 0;  // tests that fail before the network answers; -1: never answers
    bool upgradeMutexFree = true;

    bool IsNetworkAvailable() override {
        calls.push_back("network");
        if (networkFailures < 0)
            return false;
        return networkFailures-- <= 0;
    }
    void SleepMs(int ms) override { calls.push_back("sleep " + std::to_string(ms)); }
    void SetAutoRun(const std::string& path) override { calls.push_back("setautorun " + path); }
    void DeleteAutoRun() override { calls.push_back("deleteautorun"); }
    bool TakeUpgradeMutex() override {
        calls.push_back("upgrademutex");
        return upgradeMutexFree;
    }
    std::string ProgramPath() override { return "/opt/A/B"; }
};
