// veltis-soak: real client cores against the demo service under a seeded plan of faults (see
// README.md). "veltis-soak core ..." is one client core, started by the run.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "SoakCore.h"
#include "SoakRun.h"

namespace {

// Gives 2, the code RunSoak also returns when a run cannot be set up, so a caller can tell both
// from 1, a run that ended with findings.
int Usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s [--seed S] [--messages N] [--minutes M] [--cores N] [--restarts N] [--kills N]\n"
                 "          [--cuts N] [--slow N] [--store-failures N] [--work DIR]\n",
                 program);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "core") {
        soak::CoreOptions core;
        // Options are read as pairs of name and value; a name left without a value at the end, or
        // one not known here, is passed over without a message.
        for (int i = 2; i + 1 < argc; i += 2) {
            const std::string arg = argv[i];
            if (arg == "--login")
                core.login = argv[i + 1];
            else if (arg == "--password")
                core.password = argv[i + 1];
            else if (arg == "--lookup")
                core.lookupPort = std::atoi(argv[i + 1]);
        }
        return soak::RunCore(core);
    }
    soak::RunOptions run;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Each option takes a value, so a name standing last, such as a lone --help, ends in the
        // usage text before anything is started.
        if (i + 1 >= argc)
            return Usage(argv[0]);
        const char* value = argv[++i];
        // Worked out before the name is looked at: a value that does not start with a number gives
        // 0, which --work does not use.
        const auto count = static_cast<size_t>(std::strtoull(value, nullptr, 10));
        if (arg == "--seed")
            run.seed = std::strtoull(value, nullptr, 10);
        else if (arg == "--messages")
            run.messages = count;
        else if (arg == "--minutes")
            run.minutes = std::atof(value);
        else if (arg == "--cores")
            run.cores = count;
        else if (arg == "--restarts")
            run.restarts = count;
        else if (arg == "--kills")
            run.kills = count;
        else if (arg == "--cuts")
            run.cuts = count;
        else if (arg == "--slow")
            run.slow = count;
        else if (arg == "--store-failures")
            run.storeFailures = count;
        else if (arg == "--work")
            run.work = value;
        else
            return Usage(argv[0]);
    }
    // Resolves the link to the running program, because the cores are started from this path and
    // the service from the same folder, whatever the current directory is.
    run.self = std::filesystem::canonical("/proc/self/exe").string();
    run.bin = std::filesystem::path(run.self).parent_path().string();
    return soak::RunSoak(run);
}
