// veltis-demo-service: the scripted service with the demo accounts, on 127.0.0.1.
//   veltis-demo-service [--ports-file PATH]
// Prints (and writes to PATH when given) "lookup PORT", "xmpp PORT" and "files PORT", then serves
// until SIGINT or SIGTERM.
#include <signal.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "DemoData.h"
#include "DemoFiles.h"

int main(int argc, char** argv) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);  // before the service thread starts

    std::string portsFile;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--ports-file" && i + 1 < argc) {
            portsFile = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--ports-file PATH]\n", argv[0]);
            return 2;
        }
    }

    vt::svc::ScriptedService service;
    demo::Fill(service);
    demo::DemoFiles files;
    try {
        files.Start();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot start the file server: %s\n", e.what());
        return 1;
    }
    service.SetFileServer(vt::svc::ServerAddr{"127.0.0.1", files.port()});
    std::string error;
    if (!service.Start(&error)) {
        std::fprintf(stderr, "cannot start: %s\n", error.c_str());
        return 1;
    }
    const std::string ports = "lookup " + std::to_string(service.lookupPort()) + "\nxmpp " +
                              std::to_string(service.xmppPort()) + "\nfiles " + std::to_string(files.port()) +
                              "\n";
    if (!portsFile.empty()) {
        // written whole under another name first, so a reader never sees half of it
        const std::string temp = portsFile + ".part";
        std::ofstream(temp) << ports;
        std::rename(temp.c_str(), portsFile.c_str());
    }
    std::printf("%s", ports.c_str());
    for (const demo::DemoUser& u : demo::Users())
        std::printf("account %s password %s (%s)\n", u.account.login.c_str(), u.account.password.c_str(),
                    u.name.c_str());
    std::fflush(stdout);

    int sig = 0;
    sigdelset(&set, SIGPIPE);
    sigwait(&set, &sig);
    service.Stop();
    return 0;
}
