// A wrapper call from a foreign thread (one queued event and one wait on the SDK thread), alone and
// from several threads at once, against the same engine call made directly on the calling thread.
#include <chrono>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "BridgeonBenchMain.h"

#include "bridgeon/Bridgeon.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"

namespace {

constexpr int kPerThread = 2000;

// Direct calls per second on this thread, measured once: the reference of every ratio below.
double DirectCallsPerSecond() {
    static const double rate = [] {
        CLoginMgr* mgr = getLoginMgrInstance();
        constexpr int n = 200000;
        const auto start = std::chrono::steady_clock::now();
        int sum = 0;
        for (int i = 0; i < n; ++i)
            sum += mgr->getState();
        benchmark::DoNotOptimize(sum);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        return n / took.count();
    }();
    return rate;
}

void BM_DirectEngineCall(benchmark::State& state) {
    CLoginMgr* mgr = getLoginMgrInstance();
    for (auto _ : state)
        benchmark::DoNotOptimize(mgr->getState());
    state.SetItemsProcessed(state.iterations());
}

void BM_CrossThreadRoundTrip(benchmark::State& state) {
    ILogin& login = getLoginInterface();
    for (auto _ : state)
        benchmark::DoNotOptimize(login.getState());
    state.SetItemsProcessed(state.iterations());
    // Time per call divided by the time of a direct call.
    state.counters["x_direct_time"] =
        benchmark::Counter(double(state.iterations()) / DirectCallsPerSecond(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_CrossThreadThroughput(benchmark::State& state) {
    const int threads = int(state.range(0));
    ILogin& login = getLoginInterface();
    for (auto _ : state) {
        std::vector<std::thread> callers;
        for (int t = 0; t < threads; ++t)
            callers.emplace_back([&login] {
                for (int i = 0; i < kPerThread; ++i)
                    benchmark::DoNotOptimize(login.getState());
            });
        for (auto& c : callers)
            c.join();
    }
    const double calls = double(state.iterations()) * threads * kPerThread;
    state.SetItemsProcessed(int64_t(calls));
    // Calls per second divided by direct calls per second.
    state.counters["ratio_to_direct"] =
        benchmark::Counter(calls / DirectCallsPerSecond(), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_DirectEngineCall);
BENCHMARK(BM_CrossThreadRoundTrip)->UseRealTime();
BENCHMARK(BM_CrossThreadThroughput)->Arg(1)->Arg(4)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunWrapperBenchmarks(argc, argv); }
