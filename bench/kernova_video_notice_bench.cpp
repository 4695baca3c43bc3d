// Picture notices of 16 subscribed cameras going from the SDK's thread through the video converter
// (hop to the platform thread, member id lookup, subscription check) to the listener: the time for
// one round of 16 notices against the bare hop of 16 empty functions to the platform thread (the
// reference, measured in the same process), and a paced run of 16 cameras at 25 frames per second
// with the latency of each round and the process's CPU share.
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include "BenchHelpers.h"
#include "Plenova/ConvertVideoCallback.h"
#include "Plenova/IMeetingSide.h"
#include "QuietVideoListener.h"
#include "UniversalPlatform.h"
#include "VideoManager.h"

namespace {

constexpr int kCameras = 16;
constexpr int kFps = 25;
using Clock = std::chrono::steady_clock;

// Terminal t is member "m<t>@z".
class BenchSide : public IMeetingSide {
public:
    short terminalOf(const std::string& id) override { return short(std::stoi(id.substr(1))); }
    std::string memberOf(short t) override { return "m" + std::to_string(t) + "@z"; }
    bool isHost() override { return false; }
    bool isAtMeeting() override { return false; }
    bool isAccepted(short) override { return true; }
    void setDemonstrating(bool) override {}
    std::string meetingId() override { return "M1"; }
    bool memberRecord(short, CVT::MeetingMember&) override { return false; }
};

class CountingListener : public kernova_test::QuietVideoListener {
public:
    void onMemberVideoData(const CVT::UserCameraID& camera) override {
        if (!camera.memberId.empty())
            m_count.fetch_add(1, std::memory_order_release);
    }

    std::atomic<long> m_count{0};
};

BenchSide g_side;
CountingListener g_listener;

void setUp() {
    static const bool ready = [] {
        kernova::media::setMeetingSide(&g_side);
        UniversalPlatform::instance().start();
        for (int t = 1; t <= kCameras; ++t)
            VideoManager::instance().subscribeVideo({"m" + std::to_string(t) + "@z", 1}, 0, false);
        VideoManager::instance().setVideoListener(&g_listener);
        UniversalPlatform::instance().executeTask([] {});
        return true;
    }();
    benchmark::DoNotOptimize(ready);
}

void waitFor(const std::atomic<long>& count, long target) {
    while (count.load(std::memory_order_acquire) < target)
        std::this_thread::yield();
}

// One round: every camera's notice, then wait until the listener has all of them.
void sendRound() {
    const long target = g_listener.m_count.load() + kCameras;
    for (short t = 1; t <= kCameras; ++t)
        ConvertVideoCallback::instance().memberVideoData({t, 1}, 0);
    waitFor(g_listener.m_count, target);
}

double bareHopRate() {
    static const double rate = [] {
        std::atomic<long> done{0};
        long sent = 0;
        const auto start = Clock::now();
        while (Clock::now() - start < std::chrono::milliseconds(500)) {
            for (int i = 0; i < kCameras; ++i)
                UniversalPlatform::instance().postTask(
                    [&done] { done.fetch_add(1, std::memory_order_release); });
            sent += kCameras;
            waitFor(done, sent);
        }
        return sent / std::chrono::duration<double>(Clock::now() - start).count();
    }();
    return rate;
}

void BM_BareHopRound(benchmark::State& state) {
    setUp();
    std::atomic<long> done{0};
    long sent = 0;
    for (auto _ : state) {
        for (int i = 0; i < kCameras; ++i)
            UniversalPlatform::instance().postTask([&done] { done.fetch_add(1, std::memory_order_release); });
        sent += kCameras;
        waitFor(done, sent);
    }
    state.SetItemsProcessed(state.iterations() * kCameras);
}
BENCHMARK(BM_BareHopRound)->UseRealTime();

void BM_ConverterRound(benchmark::State& state) {
    setUp();
    for (auto _ : state)
        sendRound();
    const double notices = double(state.iterations()) * kCameras;
    state.SetItemsProcessed(static_cast<int64_t>(notices));
    state.counters["ratio_to_bare_hop"] =
        benchmark::Counter(notices / bareHopRate(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ConverterRound)->UseRealTime();

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// 16 cameras at 25 frames per second for two seconds: latency of each round to the listener and
// the CPU the process spent meanwhile (waiting between rounds is pacing, not work).
void BM_Paced16CamerasAt25Fps(benchmark::State& state) {
    setUp();
    for (auto _ : state) {
        const double cpu0 = cpuSeconds();
        const auto start = Clock::now();
        double total = 0, worst = 0;
        int rounds = 0;
        for (auto next = start; next < start + std::chrono::seconds(2);
             next += std::chrono::milliseconds(1000 / kFps)) {
            std::this_thread::sleep_until(next);
            const auto t0 = Clock::now();
            sendRound();
            const double latency = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
            total += latency;
            worst = std::max(worst, latency);
            ++rounds;
        }
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        state.counters["round_latency_us"] = total / rounds;
        state.counters["worst_round_latency_us"] = worst;
        state.counters["cpu_percent"] = 100.0 * (cpuSeconds() - cpu0) / wall;
        state.counters["notices_per_s"] = rounds * kCameras / wall;
    }
}
BENCHMARK(BM_Paced16CamerasAt25Fps)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    const int result = benchhelpers::RunInCoreApplication(argc, argv);
    UniversalPlatform::instance().quit();
    UniversalPlatform::instance().wait();
    return result;
}
