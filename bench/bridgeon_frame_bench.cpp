// Fetching 1920x1080 32-bit camera pictures through the wrapper from a foreign thread, against one
// plain copy of such a picture measured in the same process: the fetch shares the engine's pixel
// buffer, so it should cost well under one copy. Allocations are counted through operator new (the
// pixel buffers themselves are made once by the engine).
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "BridgeonBenchMain.h"

#include "bridgeon/Bridgeon.h"
#include "plenova/PlenovaControl.h"

namespace {

std::atomic<long long> g_news{0};

constexpr int kBytes = 1920 * 1080 * 4;

// Copies per second of one picture's bytes: the reference of the ratio below.
double CopiesPerSecond() {
    static const double rate = [] {
        std::vector<char> from(kBytes, 1), to(kBytes);
        constexpr int n = 50;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < n; ++i) {
            from[0] = char(i);
            std::memcpy(to.data(), from.data(), kBytes);
            benchmark::DoNotOptimize(to.data());
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        return n / took.count();
    }();
    return rate;
}

void BM_CopyOneFrame(benchmark::State& state) {
    std::vector<char> from(kBytes, 1), to(kBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kBytes);
        benchmark::DoNotOptimize(to.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kBytes);
}

void BM_FetchFullHdFrame(benchmark::State& state) {
    IVideo& video = getVideoInterface();
    IVideo::SubscribeMap map;
    map.insert({5, 1}, 3);  // full size
    video.resetSubscribeVideo(map);
    Bridgeon::RawFrame frame;
    if (!video.GetVideoImg({5, 1}, frame) || frame.size != kBytes) {
        state.SkipWithError("no full-size frame");
        return;
    }
    const long long before = g_news.load();
    for (auto _ : state) {
        video.GetVideoImg({5, 1}, frame);
        benchmark::DoNotOptimize(frame.data);
    }
    const double news = double(g_news.load() - before);
    state.SetItemsProcessed(state.iterations());
    state.counters["news_per_frame"] = news / double(state.iterations());
    // Time per fetch divided by the time of one copy of the picture.
    state.counters["x_copy_time"] =
        benchmark::Counter(double(state.iterations()) / CopiesPerSecond(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

void* operator new(std::size_t size) {
    g_news.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

BENCHMARK(BM_CopyOneFrame)->UseRealTime();
BENCHMARK(BM_FetchFullHdFrame)->UseRealTime();

int main(int argc, char** argv) { return RunWrapperBenchmarks(argc, argv); }
