// PostMessage throughput from N threads to one receiver on the main thread, against a reference of
// the same hand-over through a plain mutex-guarded deque.
#include <atomic>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QObject>
#include <benchmark/benchmark.h>

#include "win/WinUser.h"

namespace {

constexpr int kPerThread = 20000;

void BM_PostMessage(benchmark::State& state) {
    const int threads = int(state.range(0));
    QObject context;
    std::atomic<int64_t> received{0};
    HWND h = RegisterWindowHandle(&context, [&](HWND, UINT, WPARAM, LPARAM) -> LRESULT {
        ++received;
        return 0;
    });
    for (auto _ : state) {
        received = 0;
        std::vector<std::thread> posters;
        for (int t = 0; t < threads; ++t)
            posters.emplace_back([h] {
                for (int i = 0; i < kPerThread; ++i)
                    PostMessage(h, WM_USER, WPARAM(i), 0);
            });
        const int64_t total = int64_t(threads) * kPerThread;
        while (received < total)
            QCoreApplication::processEvents();
        for (auto& p : posters)
            p.join();
    }
    state.SetItemsProcessed(state.iterations() * threads * kPerThread);
    DestroyWindowHandle(h);
}

void BM_ReferenceMutexDeque(benchmark::State& state) {
    const int threads = int(state.range(0));
    std::mutex m;
    std::deque<int> q;
    for (auto _ : state) {
        std::vector<std::thread> posters;
        for (int t = 0; t < threads; ++t)
            posters.emplace_back([&] {
                for (int i = 0; i < kPerThread; ++i) {
                    std::lock_guard lock(m);
                    q.push_back(i);
                }
            });
        int64_t got = 0;
        const int64_t total = int64_t(threads) * kPerThread;
        while (got < total) {
            std::lock_guard lock(m);
            got += int64_t(q.size());
            q.clear();
        }
        for (auto& p : posters)
            p.join();
    }
    state.SetItemsProcessed(state.iterations() * threads * kPerThread);
}

}  // namespace

BENCHMARK(BM_PostMessage)->Arg(1)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceMutexDeque)->Arg(1)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
