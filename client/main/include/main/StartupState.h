// The process-wide start-up values that the command line sets and the client core reads.
#pragma once

#include <string>
#include <vector>

#include "Common/WindowColumn.h"

struct stLoadServer {
    std::string host;
    int port = 50000;
};

// "-box address:search-port:transfer-port": where the projection's box search goes (a box emulator
// on this machine in the demo); empty: the box protocol's own broadcast and ports.
struct stBoxNet {
    std::string address;
    int searchPort = 0;
    int transferPort = 0;
};

struct stStartupState {
    std::vector<stLoadServer> loadServers;  // the two built-in servers unless "-s" names one
    int xmppPort = 50000;
    std::string webBase;          // web-service base address, ends with "/"
    std::string eduHome;          // live-class home page
    bool superPc = false;         // any number of instances, a meeting-core folder per process
    stWindowColumn windowColumn;  // "-place i/n": the column of the screen for this instance's windows
    stBoxNet boxNet;
};

// The deployment values: built-in load servers (port 50000), web base and live-class home page.
stStartupState DefaultStartupState();
// The load-server port every built-in server uses.
inline constexpr int kLoadServerPort = 50000;
