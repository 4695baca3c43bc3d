// Paced runs of the meeting benchmarks: rounds at a fixed rate, each round's latency and the
// calling thread's share of one core (waiting between rounds is pacing, not work).
#pragma once

#include <time.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <benchmark/benchmark.h>

namespace benchhelpers {

inline double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// `rounds` calls of `round` at `fps`; sets latency_ms_mean, latency_ms_worst and ui_cpu_share.
template <typename Round>
void PacedRounds(benchmark::State& state, int rounds, int fps, Round&& round) {
    using Clock = std::chrono::steady_clock;
    double worstMs = 0, totalMs = 0;
    const double cpuBefore = ThreadCpuSeconds();
    const auto start = Clock::now();
    for (int r = 0; r < rounds; ++r) {
        std::this_thread::sleep_until(start + std::chrono::milliseconds(1000 * r / fps));
        const auto began = Clock::now();
        round();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
        worstMs = std::max(worstMs, ms);
        totalMs += ms;
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["latency_ms_mean"] = totalMs / rounds;
    state.counters["latency_ms_worst"] = worstMs;
    state.counters["ui_cpu_share"] = (ThreadCpuSeconds() - cpuBefore) / wall;
}

}  // namespace benchhelpers
