// scripted-service: runs the scripted service for manual runs and prints its ports.
//   scripted-service [--balancers N] [--account login:password[:node]]...
// Serves until SIGINT or SIGTERM.
#include <signal.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "service/ScriptedService.h"

// Reads the options, starts the service, prints the addresses it listens on and sleeps until a
// signal arrives. It returns 2 for wrong arguments, 1 when the start fails and 0 after a stop,
// even if violations were printed.
int main(int argc, char** argv) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);  // before the service thread starts

    vt::svc::ScriptedService::Options options;
    std::vector<vt::svc::Account> accounts;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--balancers" && i + 1 < argc) {
            options.balancers = std::atoi(argv[++i]);
        } else if (arg == "--account" && i + 1 < argc) {
            std::string v = argv[++i];
            size_t c1 = v.find(':');
            if (c1 == std::string::npos) {
                std::fprintf(stderr, "--account wants login:password[:node]\n");
                return 2;
            }
            // The second colon ends the password: "bob:pw:n1" has colons at 3 and 6, giving "pw"
            // and node "n1". Without it, the rest is the password.
            size_t c2 = v.find(':', c1 + 1);
            vt::svc::Account a;
            a.login = v.substr(0, c1);
            a.password = v.substr(c1 + 1, c2 == std::string::npos ? std::string::npos : c2 - c1 - 1);
            if (c2 != std::string::npos)
                a.node = v.substr(c2 + 1);
            accounts.push_back(a);
        } else {
            std::fprintf(stderr, "usage: %s [--balancers N] [--account login:password[:node]]...\n", argv[0]);
            return 2;
        }
    }
    vt::svc::ScriptedService service(options);
    for (auto& a : accounts)
        service.AddAccount(a);
    std::string error;
    if (!service.Start(&error)) {
        std::fprintf(stderr, "cannot start: %s\n", error.c_str());
        return 1;
    }
    std::printf("xmpp 127.0.0.1:%d\n", service.xmppPort());
    for (int i = 0; i < options.balancers; ++i)
        std::printf("lookup 127.0.0.1:%d\n", service.lookupPort(i));
    // Into a pipe the output is buffered, and a reader would otherwise not see the ports before
    // the exit.
    std::fflush(stdout);
    int sig = 0;
    // SIGPIPE stays blocked in the threads; it only leaves the set waited for, so a broken
    // connection does not stop the service.
    sigdelset(&set, SIGPIPE);
    sigwait(&set, &sig);
    service.Stop();
    for (const std::string& v : service.Violations())
        std::printf("violation: %s\n", v.c_str());
    return 0;
}
