// PostMessage throughput from N threads to one receiver on the main thread, against a reference of
// the same hand-over through a plain mutex-guarded deque: the same messages (handle, number and
// parameters), each passed to a receiver function of the same kind on the main thread.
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
    std::deque<MSG> q;
    std::atomic<int64_t> received{0};
    const WindowProcFn receiver = [&](HWND, UINT, WPARAM, LPARAM) -> LRESULT {
        ++received;
        return 0;
    };
    const HWND h = reinterpret_cast<HWND>(uintptr_t(0x10000));
    for (auto _ : state) {
        received = 0;
        std::vector<std::thread> posters;
        for (int t = 0; t < threads; ++t)
            posters.emplace_back([&] {
                for (int i = 0; i < kPerThread; ++i) {
                    MSG msg;
                    msg.hwnd = h;
                    msg.message = WM_USER;
                    msg.wParam = WPARAM(i);
                    std::lock_guard lock(m);
                    q.push_back(msg);
                }
            });
        const int64_t total = int64_t(threads) * kPerThread;
        std::deque<MSG> batch;
        while (received < total) {
            {
                std::lock_guard lock(m);
                batch.swap(q);
            }
            for (const MSG& msg : batch)
                receiver(msg.hwnd, msg.message, msg.wParam, msg.lParam);
            batch.clear();
        }
        for (auto& p : posters)
            p.join();
    }
    state.SetItemsProcessed(state.iterations() * threads * kPerThread);
}

}  // namespace

// Each count of posters runs the box and the reference in turn: on one core, a case run after
// many others ran noticeably faster, whichever hand-over it timed.
BENCHMARK(BM_PostMessage)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceMutexDeque)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostMessage)->Arg(4)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceMutexDeque)->Arg(4)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostMessage)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceMutexDeque)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
