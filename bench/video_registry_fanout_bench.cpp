// The video registry's frame fan-out: a frame notice of a 1920x1080 camera shown by four views
// (the engine's one copy of the frame, handed by reference to each view, which keeps it as the
// video window does). Against a reference in the same process: one memcpy of a frame that size.
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "MeetingBenchMain.h"

#include "confera_video_windows/KVideoUiControlImpl.h"
#include "plenova/Plenova.h"

namespace {

constexpr int kFanOutWidth = 1920;
constexpr int kFanOutHeight = 1080;

// A view that keeps the last frame it was handed, as the video window does.
class FanOutBenchView : public KVideoHelper {
public:
    const Plenova::UsrCamID& usrCamID() override { return m_cam; }
    int videoShowSize() override { return Plenova::SHOW_FULL; }
    void setVideoFrame(const Plenova::VideoImg& frame) override { m_frame = frame; }
    void clearVideoFrame() override { m_frame = Plenova::VideoImg(); }

    const Plenova::VideoImg& frame() const { return m_frame; }

private:
    Plenova::UsrCamID m_cam{5, 1};
    Plenova::VideoImg m_frame;
};

void BM_RegistryFanOutFullHdToFourViews(benchmark::State& state) {
    KVideoUiControlImpl registry({});
    std::vector<FanOutBenchView> views(4);
    for (FanOutBenchView& view : views)
        registry.addVideoWnd(&view);
    registry.ss_makeSubInfoAfterUIChange();
    quint64 stamp = 0;
    // The engine draws its eight pictures of a size once; draw them before the timing.
    while (stamp < 8)
        registry.ss_memberVideoData({5, 1}, ++stamp);
    for (auto _ : state) {
        registry.ss_memberVideoData({5, 1}, ++stamp);
        benchmark::DoNotOptimize(views[3].frame().data.constData());
    }
    if (views[0].frame().width != kFanOutWidth ||
        views[0].frame().data.size() != kFanOutWidth * kFanOutHeight * 4)
        state.SkipWithError("the views got no full-size frame");
    for (FanOutBenchView& view : views)
        registry.removeVideoWnd(&view);
    registry.ss_makeSubInfoAfterUIChange();
    state.SetBytesProcessed(state.iterations() * kFanOutWidth * kFanOutHeight * 4);
}

// The engine's part alone: one copy of the frame into a record.
void BM_EngineCopyFullHdFrame(benchmark::State& state) {
    const Plenova::UsrCamID cam{5, 1};
    getVideoMgrInstance()->batSubVideo({{cam, Plenova::SHOW_FULL}});
    Plenova::VideoImg frame;
    for (int i = 0; i < 8; ++i)
        getVideoMgrInstance()->getVideoImg(&cam, frame);
    for (auto _ : state) {
        getVideoMgrInstance()->getVideoImg(&cam, frame);
        benchmark::DoNotOptimize(frame.data.constData());
    }
    getVideoMgrInstance()->batSubVideo({});
    state.SetBytesProcessed(state.iterations() * kFanOutWidth * kFanOutHeight * 4);
}

void BM_ReferenceMemcpyFullHdFrame(benchmark::State& state) {
    const std::vector<char> source(size_t(kFanOutWidth) * kFanOutHeight * 4, '\x5a');
    std::vector<char> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(source.size()));
}

BENCHMARK(BM_RegistryFanOutFullHdToFourViews)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineCopyFullHdFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceMemcpyFullHdFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunMeetingBenchmarks(argc, argv); }
