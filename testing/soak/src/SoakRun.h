// A soak run: the demo service on a state folder, client cores against it through the relay, a
// planned load and a seeded fault plan, then the end check. Prints the plan, the table and every
// finding; returns 0 when there is none.
#pragma once

#include <cstdint>
#include <string>

namespace soak {

struct RunOptions {
    uint64_t seed = 1;
    size_t messages = 2000;
    double minutes = 0;  // > 0: the load is spread over this time (and ends with it)
    size_t cores = 2;
    size_t restarts = 3;  // kill -9 of the service, restart on its state and ports
    size_t kills = 2;     // kill -9 of a client core during its writes, restart on its store
    size_t cuts = 4;      // drops and resets of a client's connection, at a random byte
    size_t slow = 2;      // periods of the slow link
    size_t storeFailures = 2;
    std::string
        work;  // the run's folder; empty: a new one in /dev/shm (else TMPDIR), removed after a clean run
    std::string bin;   // where veltis-demo-service is
    std::string self;  // this program, for the cores
};

int RunSoak(const RunOptions& options);

}  // namespace soak
