// veltis-demo-update: the demo's update server (DemoUpdate.h) on 127.0.0.1, for the launcher's
// updater (scripts/run.sh update).
//   veltis-demo-update [--ports-file PATH] [--version V] [--start COMMAND] [--pace MS]
// Offers version V (default 1.0.1.0), whose start command is COMMAND (default: the launcher of the
// installation, waited for until the management client shows its window). Prints (and writes to
// PATH when given) "update 127.0.0.1:PORT", the address the updater's -WEBSVR names, then serves
// until SIGINT or SIGTERM. Each answer waits MS milliseconds (default 700).
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>

#include "DemoUpdate.h"

int main(int argc, char** argv) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);  // before the server's thread starts

    std::string portsFile;
    std::string version = "1.0.1.0";
    std::string start = "\"%APPDIR%launchet\" /WAIT_NBMAINIDEL";
    int pace = 700;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--ports-file" && i + 1 < argc) {
            portsFile = argv[++i];
        } else if (arg == "--version" && i + 1 < argc) {
            version = argv[++i];
        } else if (arg == "--start" && i + 1 < argc) {
            start = argv[++i];
        } else if (arg == "--pace" && i + 1 < argc) {
            pace = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr,
                         "usage: veltis-demo-update [--ports-file PATH] [--version V] [--start COMMAND] "
                         "[--pace MS]\n");
            return 2;
        }
    }
    try {
        demo::DemoUpdateServer server(demo::DemoRelease(version, start), std::chrono::milliseconds(pace));
        server.Start();
        const std::string line = "update " + server.hostPort() + "\n";
        std::fputs(line.c_str(), stdout);
        std::fflush(stdout);
        if (!portsFile.empty()) {
            const std::string part = portsFile + ".part";
            std::ofstream(part) << line;
            std::rename(part.c_str(), portsFile.c_str());
        }
        int sig = 0;
        sigset_t stop;
        sigemptyset(&stop);
        sigaddset(&stop, SIGINT);
        sigaddset(&stop, SIGTERM);
        sigwait(&stop, &sig);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "veltis-demo-update: %s\n", e.what());
        return 1;
    }
    return 0;
}
