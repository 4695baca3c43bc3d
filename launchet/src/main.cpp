#include <csignal>
#include <string>
#include <vector>

#include "base/ExitCode.h"
#include "core/AgentMain.h"
#include "RunUpdater.h"
#include "win/CommandLine.h"

int main(int argc, char** argv) {
    signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    int result = launchet::AgentMain(JoinCommandLine(args), launchet::RunUpdater);
    return launchet::ExitStatusFor(result);
}
