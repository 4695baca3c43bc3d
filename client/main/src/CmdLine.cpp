/*
 * Applies the command line to an stStartupState and hands actions on the system to an
 * ICmdLineHost, so parsing can run against a fake host. ParseCmd walks the arguments once from
 * left to right, so a later option overwrites what an earlier one set. A result of 1 makes
 * RunStartup end the program; 0 lets start-up go on. Option names match in either case, and an
 * unknown argument or a value option standing last is passed over.
 */
#include "main/CmdLine.h"

#include <chrono>
#include <thread>

#include "Common/AuthToken.h"
#include "LogFile/LogLine.h"
#include "win/Folders.h"
#include "win/Sync.h"

namespace {

// Walks b to its terminator. A shorter a fails inside the loop, a longer one at the final length
// check.
bool EqualsNoCase(const std::string& a, const char* b) {
    size_t n = 0;
    for (; b[n]; ++n) {
        if (n >= a.size() ||
            std::tolower(static_cast<unsigned char>(a[n])) != std::tolower(static_cast<unsigned char>(b[n])))
            return false;
    }
    return n == a.size();
}

// A text without leading digits gives 0, so "abc" is 0 and "80x" is 80.
int ToInt(const std::string& s) {
    // like _wtoi: leading blanks, a sign, digits; anything else ends the number
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        neg = s[i++] == '-';
    long long v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        v = v * 10 + (s[i] - '0');
        // Clamping after each digit keeps v small enough that the next multiplication by 10 cannot
        // overflow, however long the text is.
        if (v > 0x7FFFFFFF)
            v = 0x7FFFFFFF;
    }
    return static_cast<int>(neg ? -v : v);
}

// "address:search-port:transfer-port", both ports 1-65535; anything else leaves box unchanged.
void ParseBoxNet(const std::string& value, stBoxNet* box) {
    // Splitting from the right leaves colons inside the address alone: "::1:7525:5625" gives
    // address "::1" and ports 7525 and 5625.
    const size_t second = value.rfind(':');
    const size_t first =
        second == std::string::npos || second == 0 ? std::string::npos : value.rfind(':', second - 1);
    if (first == std::string::npos || first == 0)
        return;
    const std::string search = value.substr(first + 1, second - first - 1);
    const std::string transfer = value.substr(second + 1);
    const auto isPort = [](const std::string& s) {
        // Digits only and at most five of them, so std::stoi cannot throw; "65536" passes here and
        // fails the range check below.
        if (s.empty() || s.size() > 5 || s.find_first_not_of("0123456789") != std::string::npos)
            return false;
        const int v = std::stoi(s);
        return v >= 1 && v <= 65535;
    };
    if (!isPort(search) || !isPort(transfer))
        return;
    *box = {value.substr(0, first), std::stoi(search), std::stoi(transfer)};
}

}  // namespace

int WaitForNetwork(ICmdLineHost& host) {
    int failed = 0;
    // With no network at all this probes 11 times and sleeps 10 times, 30 seconds in total, then
    // returns 10.
    while (!host.IsNetworkAvailable() && failed < 10) {
        host.SleepMs(3000);
        VT_LOG_WARN("n = " << failed);
        ++failed;
    }
    return failed;
}

int ParseCmd(const std::vector<std::string>& args, stStartupState& state, ICmdLineHost& host) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool hasValue = i + 1 < args.size();
        if (EqualsNoCase(a, "-s")) {
            if (!hasValue)
                continue;
            std::string v = args[++i];
            int port = kLoadServerPort;
            std::string hostName = v;
            // The first colon ends the host name: "h:8080" gives port 8080, "h:x" gives port 0,
            // and "h" keeps kLoadServerPort.
            if (size_t colon = v.find(':'); colon != std::string::npos) {
                hostName = v.substr(0, colon);
                port = ToInt(v.substr(colon + 1));
            }
            if (!hostName.empty())
                state.loadServers = {{hostName, port}};
        } else if (EqualsNoCase(a, "-edu")) {
            if (hasValue)
                state.eduHome = args[++i];
        } else if (EqualsNoCase(a, "-p")) {
            if (hasValue)
                state.xmppPort = ToInt(args[++i]);
        } else if (EqualsNoCase(a, "-ms")) {
            if (hasValue)
                state.webBase = args[++i];
        } else if (EqualsNoCase(a, "--tray")) {
            // The count is dropped on purpose of the flow: start-up continues even when the
            // network never came up.
            WaitForNetwork(host);
        } else if (EqualsNoCase(a, "--setautorun")) {
            host.SetAutoRun(host.ProgramPath());
            return 1;
        } else if (EqualsNoCase(a, "--deleteautorun")) {
            host.DeleteAutoRun();
            return 1;
        } else if (EqualsNoCase(a, "-upgrademutex")) {
            // every supported system is newer than the one the original warned about
            if (!host.TakeUpgradeMutex())
                return 1;
        } else if (EqualsNoCase(a, "-place")) {
            if (hasValue)
                ParseWindowColumn(args[++i], &state.windowColumn);
        } else if (EqualsNoCase(a, "-box")) {
            if (hasValue)
                ParseBoxNet(args[++i], &state.boxNet);
        } else if (EqualsNoCase(a, "-superpc")) {
            state.superPc = true;
        }
    }
    return 0;
}
