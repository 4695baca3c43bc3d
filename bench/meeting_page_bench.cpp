// The meeting window's first paint of its meeting page with 32 members: from the core's answer to
// an enter (on the UI thread) to the window painted with the member panel filled (its lists and
// counts), against the paint of the same window on its start page. The tests' doubles stand for the
// meeting core (client/Meeting/tests/MeetingWndDoubles.h).
#include <chrono>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "Common/NotifyUI.h"
#include "Meeting/MeetingMemberHandler.h"
#include "MeetingWndDoubles.h"
#include "QtBenchMain.h"
#include "dui/TestDriver.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace meetingwndtest;

struct Meeting : MeetingWndWorld {
    Meeting() : MeetingWndWorld(VT_CLIENT_SOURCE_DIR, "1001@z/pc_win") {
        core.members.members.push_back(Member("1001@z", 0, 1));
        for (int i = 2; i <= 32; ++i) {
            auto m = std::make_shared<stMemberSummary>();
            m->profileid = 1000 + i;
            m->name = "Member " + std::to_string(i);
            org.AddMember(m);
            core.members.members.push_back(Member(std::to_string(1000 + i) + "@z", i % 4 == 0 ? 1 : 0));
        }
    }
};

// One window a round: entered, painted on its start page (not timed), then the answer and the
// first paint of the meeting page.
void BM_FirstPaintOfTheMeetingPageWith32Members(benchmark::State& state) {
    Meeting m;
    double start = 0, page = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!m.windows.Enter("m1", 0)) {
            state.SkipWithError("no window");
            break;
        }
        DuiLib::CTestDriver d(m.windows.kept.Handle());
        auto began = Clock::now();
        benchmark::DoNotOptimize(d.Grab());
        start += std::chrono::duration<double>(Clock::now() - began).count();
        state.ResumeTiming();
        began = Clock::now();
        IMeetingManager::OnEnterMeetingResult* result = m.core.meetings.enters.back();
        m.core.meetings.answered.insert(result);
        result->onSuccess("m1");
        benchmark::DoNotOptimize(d.Grab());
        page += std::chrono::duration<double>(Clock::now() - began).count();
        state.PauseTiming();
        if (m.windows.kept.Get()->MemberPanel()->Lists().Joined().size() +
                m.windows.kept.Get()->MemberPanel()->Lists().NotJoined().size() !=
            32)
            state.SkipWithError("the panel was not filled");
        ::DestroyWindow(m.windows.kept.Handle());
        DuiLib::CTestDriver::Pump(std::chrono::milliseconds(0));
        state.ResumeTiming();
    }
    state.counters["page_ms"] = page / double(state.iterations()) * 1e3;
    state.counters["vs_start_page"] = start > 0 ? page / start : 0;
}
BENCHMARK(BM_FirstPaintOfTheMeetingPageWith32Members)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
