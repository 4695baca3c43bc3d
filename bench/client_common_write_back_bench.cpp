// Write-back cache rows per second (adding, batching and the writer thread) against a plain
// vector append of the same rows under a mutex.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Common/DBWriteBackCache.h"
#include "LogFile/LogLevel.h"

namespace {

struct stBenchRow {
    std::string jid;
    int type = 0;
    int time = 0;
};

// A store that keeps the last row written, so the writer's work is not optimised away.
class BenchStore {
public:
    bool TransactionBegin() { return true; }
    bool TransactionCommit() { return true; }
    bool WriteRow(stBenchRow* row) {
        benchmark::DoNotOptimize(last = row->type);
        return true;
    }
    int last = 0;
};

void BM_WriteBackCache(benchmark::State& state) {
    vtlog::SetLogLevel(vtlog::LOG_LEVEL_NOLOG);
    const auto threshold = static_cast<unsigned>(state.range(0));
    BenchStore store;
    for (auto _ : state) {
        CDBWriteBackCache<stBenchRow, BenchStore> cache(threshold, &store, &BenchStore::WriteRow);
        for (int i = 0; i < 10000; ++i)
            cache.Add(std::make_shared<stBenchRow>(stBenchRow{"member@z/pc_win", i, i}));
    }  // the destructor writes what is left
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_WriteBackCache)->Arg(10)->Arg(30)->UseRealTime();

void BM_ReferenceAppend(benchmark::State& state) {
    std::mutex m;
    for (auto _ : state) {
        std::vector<std::shared_ptr<stBenchRow>> rows;
        for (int i = 0; i < 10000; ++i) {
            std::lock_guard lock(m);
            rows.push_back(std::make_shared<stBenchRow>(stBenchRow{"member@z/pc_win", i, i}));
        }
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ReferenceAppend)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
