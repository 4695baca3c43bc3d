// Camera frames of a meeting through the client: 16 cameras' video-data events raised on a core
// thread go through the video listener as MSG_MEETING_VIDEO_EVENT to a meeting window on the UI
// thread, which hands each camera's latest frame (320 x 180) to its 261 x 147 tile; one render of
// the paint managers' hook scales them. Per round of 16 events: the UI thread's CPU time, the
// allocations a frame and the latency from the first event to the last tile handed its frame,
// against the reference of copying the same 16 frames with memcpy in the same process. Then a
// paced run at 25 frames per second, and a 1920 x 1080 frame into a 640 x 360 control against a
// memcpy of the frame.

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QEventLoop>
#include <benchmark/benchmark.h>

#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "Logic/MeetingListeners.h"
#include "Meeting/VideoUI.h"
#include "MeetingListenerDoubles.h"
#include "PacedRounds.h"
#include "QtBenchMain.h"
#include "Records/MeetingEvents.h"
#include "win/MessagePayload.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

void* operator new(size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

constexpr int kCameras = 16;
constexpr int kFrameWidth = 320;
constexpr int kFrameHeight = 180;

using benchhelpers::ThreadCpuSeconds;

std::string MemberOf(int camera) { return "m" + std::to_string(camera) + "@z/pc_win"; }

// The meeting window's camera panel: on each video-data event the camera's latest frame goes to
// its tile, as the panel copies the core's picture.
class TilesWnd : public IWindowProc {
public:
    TilesWnd() {
        hwnd = RegisterWindowHandle(&context, this);
        manager.SetClientSize(4 * 261, 4 * 147);
        root = new DuiLib::CTileLayoutUI;
        root->SetColumns(4);
        manager.AttachDialog(root);
        for (int i = 0; i < kCameras; ++i) {
            auto* tile = new DuiLib::CVideoUI;
            tile->SetFixedWidth(261);
            tile->SetFixedHeight(147);
            root->Add(tile);
            tiles[MemberOf(i)] = tile;
            frames[MemberOf(i)].assign(size_t(kFrameWidth) * kFrameHeight * 4, uint8_t(i * 13));
        }
        manager.UpdateLayout();
    }
    ~TilesWnd() override { DestroyWindowHandle(hwnd); }
    LRESULT WindowProc(HWND, UINT msg, WPARAM w, LPARAM l) override {
        if (msg != MSG_MEETING_VIDEO_EVENT || l != LPARAM(VideoEventKind::VideoData))
            return 0;
        if (auto event = TakeMessagePayload<MSG_MEETING_VIDEO_EVENT>(w)) {
            auto tile = tiles.find(event->camera.memberId);
            if (tile != tiles.end()) {
                const std::vector<uint8_t>& frame = frames[event->camera.memberId];
                tile->second->SetVideoFrame(frame.data(), int(frame.size()), kFrameWidth, kFrameHeight);
                ++handled;
            }
        }
        return 0;
    }
    QObject context;
    HWND hwnd = nullptr;
    DuiLib::CPaintManagerUI manager;
    DuiLib::CTileLayoutUI* root = nullptr;
    std::map<std::string, DuiLib::CVideoUI*> tiles;
    std::map<std::string, std::vector<uint8_t>> frames;
    long handled = 0;
};

struct Meeting {
    meetingtest::RecordingManagers managers;
    std::shared_ptr<CNotifyUI> notify = std::make_shared<CNotifyUI>();
    TilesWnd wnd;
    std::unique_ptr<CMeetingListeners> listeners;
    Meeting() {
        notify->SetMeetingWnd(wnd.hwnd);
        stMeetingListenersContext context;
        context.managers = &managers;
        context.notify = [this] { return notify; };
        listeners = std::make_unique<CMeetingListeners>(context);
    }
    // One round: 16 events on a core thread, handled on this (UI) thread, then one render.
    void Round() {
        const long target = wnd.handled + kCameras;
        std::thread core([this] {
            for (int i = 0; i < kCameras; ++i)
                listeners->GetVideoManager()->onMemberVideoData(CVT::UserCameraID{MemberOf(i), 0});
        });
        core.join();
        while (wnd.handled < target)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        DuiLib::CPaintManagerUI::RunExtRenderEngines();
    }
};

void BM_CameraRound(benchmark::State& state) {
    Meeting meeting;
    double cpu = 0;
    long allocations = 0;
    for (auto _ : state) {
        const long allocatedBefore = g_allocations.load();
        const double cpuBefore = ThreadCpuSeconds();
        meeting.Round();
        cpu += ThreadCpuSeconds() - cpuBefore;
        allocations += g_allocations.load() - allocatedBefore;
    }
    const double rounds = double(state.iterations());
    state.counters["ui_cpu_us_round"] = cpu / rounds * 1e6;
    state.counters["allocations_frame"] = double(allocations) / (rounds * kCameras);
    state.SetItemsProcessed(state.iterations() * kCameras);
}

// The same 16 frames copied, no thread, no message, no scaling.
void BM_ReferenceCopyRound(benchmark::State& state) {
    std::vector<uint8_t> source(size_t(kFrameWidth) * kFrameHeight * 4, 7);
    std::vector<std::vector<uint8_t>> targets(kCameras, std::vector<uint8_t>(source.size()));
    for (auto _ : state) {
        for (auto& target : targets)
            std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(targets.data());
    }
    state.SetItemsProcessed(state.iterations() * kCameras);
}

// 16 cameras at 25 frames per second for the given seconds: the latency of each round (first event
// to the render) and the UI thread's share of one core.
void BM_PacedCameras(benchmark::State& state) {
    Meeting meeting;
    for (auto _ : state)
        benchhelpers::PacedRounds(state, int(state.range(0)) * 25, 25, [&] { meeting.Round(); });
}

void BM_FullHdIntoSmallControl(benchmark::State& state) {
    DuiLib::CPaintManagerUI manager;
    manager.SetClientSize(640, 360);
    auto* video = new DuiLib::CVideoUI;
    manager.AttachDialog(video);
    manager.UpdateLayout();
    std::vector<uint8_t> frame(size_t(1920) * 1080 * 4, 90);
    for (auto _ : state) {
        video->SetVideoFrame(frame.data(), int(frame.size()), 1920, 1080);
        video->Render();
    }
    state.counters["renders"] = double(video->GetRenderCount());
    state.SetItemsProcessed(state.iterations());
}

void BM_ReferenceCopyFullHd(benchmark::State& state) {
    std::vector<uint8_t> frame(size_t(1920) * 1080 * 4, 90);
    std::vector<uint8_t> copy(frame.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), frame.data(), frame.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_CameraRound)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceCopyRound)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PacedCameras)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullHdIntoSmallControl)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceCopyFullHd)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
