// Meeting stanzas handed to the meeting core's XMPP engine, parsed, given their extensions by the
// action word and dispatched to a handler on the platform thread, against parsing the same text
// alone with gloox's parser (the reference rate, measured once in this process).
#include <atomic>
#include <chrono>

#include <benchmark/benchmark.h>

#include <gloox/iqhandler.h>

#include "BenchHelpers.h"
#include "Packets/Namespaces.h"
#include "Packets/StanzaMeeting.h"
#include "UniversalPlatform.h"
#include "XmppEngine.h"

namespace {

const std::string kPush =
    "<iq type='set' id='0F1E2D3C4B5A69788796A5B4C3D2E1F0' from='meeting.z' to='u1@z/pc'>"
    "<meeting xmlns='meeting.solvar' action='transparent'><operator>u2@z/pc</operator>"
    "<params code='201'><meeting_id>100200</meeting_id><meeting_subject>weekly</meeting_subject>"
    "<member-list><jid>u1@z</jid><jid>u3@z</jid><phone>13800000003</phone></member-list></params>"
    "</meeting></iq>";
// Stanzas handed over per task, so the cost of one hop to the platform thread is spread over 100
// of them.
constexpr int kBatch = 100;

// Counts an IQ only if its meeting extension is found, so one that arrives without it does not
// pass as dispatched. The count is atomic because it is raised on the platform thread and read by
// the benchmark.
struct Counter : gloox::IqHandler {
    bool handleIq(const gloox::IQ& iq) override {
        handled += iq.findExtension(kExtMeeting) ? 1 : 0;
        return true;
    }
    void handleIqID(const gloox::IQ&, int) override {}
    std::atomic<long> handled{0};
};

// Parses for at least half a second on the first call; later calls return the stored rate.
double parseRate() {
    static const double rate = [] {
        const auto start = std::chrono::steady_clock::now();
        long n = 0;
        while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(500))
            n += benchhelpers::ParseCount(kPush);
        return n / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }();
    return rate;
}

void BM_ParseOnly(benchmark::State& state) { benchhelpers::ParseOnly(state, kPush); }
BENCHMARK(BM_ParseOnly);

void BM_EngineParseAndDispatch(benchmark::State& state) {
    UniversalPlatform& platform = UniversalPlatform::instance();
    XmppEngine& engine = XmppEngine::instance();
    static Counter counter;
    // The library may call this function several times while it settles on an iteration count, so
    // registration and start must happen only once. The extension and handler are in place before
    // the platform starts.
    static bool registered = [&] {
        engine.registerStanzaExtension(new StanzaMeeting());
        engine.registerIqHandler(&counter, kExtMeeting);
        platform.start();
        return true;
    }();
    benchmark::DoNotOptimize(registered);
    for (auto _ : state)
        platform.executeTask([&] {
            for (int i = 0; i < kBatch; ++i)
                engine.handleXml(kPush);
        });
    const double stanzas = double(state.iterations()) * kBatch;
    state.SetItemsProcessed(static_cast<int64_t>(stanzas));
    // kIsRate divides by the elapsed time, which turns the value into dispatch rate over parse
    // rate: 50,000 stanzas in one second against 100,000 parsed per second gives 0.5.
    state.counters["ratio_to_parse"] = benchmark::Counter(stanzas / parseRate(), benchmark::Counter::kIsRate);
    if (counter.handled.load() < static_cast<long>(stanzas))
        state.SkipWithError("a stanza was not dispatched");
}
BENCHMARK(BM_EngineParseAndDispatch)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    const int result = benchhelpers::RunInCoreApplication(argc, argv);
    // The thread is told to quit before it is waited for, once all benchmarks have finished.
    UniversalPlatform::instance().quit();
    UniversalPlatform::instance().wait();
    return result;
}
