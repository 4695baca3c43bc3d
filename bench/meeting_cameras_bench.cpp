// The meeting window's UI thread with 16 member cameras sending 25 frames a second while the strip
// shows 4 of them and the main video one: the video-data events come from a core thread as the
// video listener posts them (MSG_MEETING_VIDEO_EVENT), the window copies the shown cameras'
// pictures (320 x 180) into their controls and one render of the paint managers' hook scales them.
// Per round of 16 events: the UI thread's CPU time, against the same window told of only the 5
// shown cameras; then a paced run of 4 seconds: the UI thread's share of one core and the latency
// of a round. The tests' doubles stand for the meeting core (client/Meeting/tests/MeetingWndDoubles.h).

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <QCoreApplication>
#include <QEventLoop>
#include <benchmark/benchmark.h>

#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "MeetingWndDoubles.h"
#include "PacedRounds.h"
#include "QtBenchMain.h"
#include "Records/MeetingEvents.h"
#include "dui/TestDriver.h"

namespace {

using namespace meetingwndtest;

constexpr int kCameras = 16;

using benchhelpers::ThreadCpuSeconds;

std::string MemberOf(int i) { return std::to_string(2000 + i) + "@z/pc_win"; }

struct Meeting : MeetingWndWorld {
    const CVT::UserCameraID main{"1001@z/pc_win", 1};
    bool ready = false;

    Meeting() : MeetingWndWorld(VT_CLIENT_SOURCE_DIR, "1001@z/pc_win") {
        core.withVideo = true;
        core.video.mainCamera = main;
        core.video.status[main.memberId] = 3;
        core.members.members.push_back(Member("1001@z", 0, 1));
        for (int i = 0; i < kCameras; ++i) {
            core.video.opened.push_back({MemberOf(i), 1});
            core.video.status[MemberOf(i)] = 3;
            core.members.members.push_back(Member(std::to_string(2000 + i) + "@z", 0));
        }
        core.video.frameWidth = 320;
        core.video.frameHeight = 180;
        core.video.frame.assign(size_t(320) * 180 * 4, 90);
        if (!windows.Enter("m1", 0))
            return;
        IMeetingManager::OnEnterMeetingResult* result = core.meetings.enters.back();
        core.meetings.answered.insert(result);
        result->onSuccess("m1");
        DuiLib::CTestDriver::Pump(std::chrono::milliseconds(50));
        ready = windows.kept.Get() != nullptr;
    }
    // One round: the cameras' events (all 16 and the main one, or only the shown ones) posted on a
    // core thread, handled here, then one render.
    void Round(bool onlyShown) {
        bool done = false;
        HWND hwnd = windows.kept.Handle();
        std::thread thread([&] {
            auto post = [&](const CVT::UserCameraID& camera) {
                auto event = std::make_unique<stVideoEvent>();
                event->camera = camera;
                notify->PostToMeetingWnd<MSG_MEETING_VIDEO_EVENT>(std::move(event),
                                                                  LPARAM(VideoEventKind::VideoData));
            };
            post(main);
            for (int i = 0; i < (onlyShown ? 4 : kCameras); ++i)
                post({MemberOf(i), 1});
            notify->PostTask([&done] { done = true; }, hwnd);
        });
        thread.join();
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        DuiLib::CPaintManagerUI::RunExtRenderEngines();
    }
};

void CameraRounds(benchmark::State& state, bool onlyShown) {
    Meeting meeting;
    if (!meeting.ready) {
        state.SkipWithError("no meeting window");
        return;
    }
    double cpu = 0;
    for (auto _ : state) {
        const double before = ThreadCpuSeconds();
        meeting.Round(onlyShown);
        cpu += ThreadCpuSeconds() - before;
    }
    state.counters["ui_cpu_us_round"] = cpu / double(state.iterations()) * 1e6;
}

void BM_SixteenCamerasFourShown(benchmark::State& state) { CameraRounds(state, false); }
// The reference: the window told only of the cameras it shows.
void BM_ReferenceOnlyTheShownCameras(benchmark::State& state) { CameraRounds(state, true); }

// 16 cameras at 25 frames per second for the given seconds.
void BM_PacedSixteenCamerasAt25Fps(benchmark::State& state) {
    Meeting meeting;
    if (!meeting.ready) {
        state.SkipWithError("no meeting window");
        return;
    }
    for (auto _ : state)
        benchhelpers::PacedRounds(state, int(state.range(0)) * 25, 25, [&] { meeting.Round(false); });
}

}  // namespace

BENCHMARK(BM_SixteenCamerasFourShown)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceOnlyTheShownCameras)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PacedSixteenCamerasAt25Fps)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
