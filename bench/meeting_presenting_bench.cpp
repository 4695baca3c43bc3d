// A demonstrated document of 200 pages through the document panel's page fetcher: a core that
// answers each page picture (a 960 x 540 PNG) at once from its own thread; the time to the first
// picture on the UI thread and to all 200, with the UI thread's CPU time per page (the posted
// answers it runs), against decoding the same 200 pictures in one loop. Then another member's
// shared screen: 1920 x 1080 frames handed to the display's video control at 15 a second.
#include <time.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <benchmark/benchmark.h>

#include "Common/NotifyUI.h"
#include "Meeting/DocPageFetcher.h"
#include "Meeting/VideoUI.h"
#include "PacedRounds.h"
#include "QtBenchMain.h"
#include "kernova/IDocDemoHandler.h"
#include "win/WinUser.h"

namespace {

constexpr int kPages = 200;
using Clock = std::chrono::steady_clock;

using benchhelpers::ThreadCpuSeconds;

std::string PagePng() {
    QImage image(960, 540, QImage::Format_ARGB32);
    image.fill(QColor(240, 240, 235));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// Answers every picture at once on a thread of its own, as the core's task thread does.
class InstantDemo : public IDocDemoHandler {
public:
    explicit InstantDemo(std::string png) : m_png(std::move(png)) {}
    void getPageImage(int, OnGetPageImageResult* result) override {
        std::thread([this, result] {
            ZImage image;
            image.setData(m_png.data(), static_cast<int>(m_png.size()));
            result->onSuccess(image);
        }).detach();
    }
    void setListener(IDocDemoListener*) override {}
    DocDemoID getDocDemoID() override { return {}; }
    DocDemoInfo getDocDemoInfo() override { return {}; }
    void getCurrentPageImage(OnGetPageImageResult*) override {}
    void close() override {}
    void setHotspot(int, int, int) override {}
    void scrollPage(int, int) override {}
    M::ElementID addElement(int, const M::LineElement&) override { return {}; }
    void deleteElement(int, const M::ElementID&) override {}
    void clearPage(int) override {}
    void gotoPage(int) override {}
    int getCurrentPage() override { return 0; }
    void nextPage() override {}
    void prevPage() override {}
    void showThumbnail(bool) override {}
    void changeScale(M::ScaleType) override {}
    void changeRotate(M::RotationType) override {}
    void changeName(const std::string&) override {}
    std::shared_ptr<const M::Page> getPage(int) override { return {}; }
    std::shared_ptr<const M::LineElement> getElement(int, const M::ElementID&) override { return {}; }

private:
    std::string m_png;
};

// The meeting window's side: the posted pictures land here.
class Landing : public IWindowProc {
public:
    Landing() { hwnd = RegisterWindowHandle(&context, this); }
    ~Landing() override { DestroyWindowHandle(hwnd); }
    LRESULT WindowProc(HWND, UINT msg, WPARAM wParam, LPARAM) override {
        if (msg == MSG_TASK) {
            const double start = ThreadCpuSeconds();
            CNotifyUI::RunTaskMessage(wParam);
            uiSeconds += ThreadCpuSeconds() - start;
        }
        return 0;
    }
    QObject context;
    HWND hwnd = nullptr;
    double uiSeconds = 0;
};

void BM_DocumentOf200Pages(benchmark::State& state) {
    const std::string png = PagePng();
    CNotifyUI notify;
    for (auto _ : state) {
        Landing landing;
        auto demo = std::make_shared<InstantDemo>(png);
        CGetDocPageHandler fetcher(&notify);
        int pictures = 0;
        Clock::time_point first;
        const Clock::time_point start = Clock::now();
        fetcher.Start(landing.hwnd, demo,
                      {[&](int, QImage, uint64_t) {
                           if (pictures++ == 0)
                               first = Clock::now();
                       },
                       {}});
        fetcher.Request(0, true);
        for (int page = 1; page < kPages; ++page)
            fetcher.Request(page, false);
        while (pictures < kPages)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        const Clock::time_point all = Clock::now();
        fetcher.Stop();
        state.counters["first_page_ms"] = std::chrono::duration<double, std::milli>(first - start).count();
        state.counters["all_pages_ms"] = std::chrono::duration<double, std::milli>(all - start).count();
        state.counters["ui_us_per_page"] = landing.uiSeconds * 1e6 / kPages;
    }
}
BENCHMARK(BM_DocumentOf200Pages)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_ReferenceDecode200Pages(benchmark::State& state) {
    const std::string png = PagePng();
    for (auto _ : state)
        for (int page = 0; page < kPages; ++page)
            benchmark::DoNotOptimize(CGetDocPageHandler::Decode(png.data(), static_cast<int>(png.size())));
}
BENCHMARK(BM_ReferenceDecode200Pages)->Unit(benchmark::kMillisecond)->Iterations(3);

// Shared-screen frames into the display's control, paced at 15 a second; the UI thread's CPU time
// per frame.
void BM_ShareFrames1080pAt15(benchmark::State& state) {
    std::vector<uint8_t> frame(size_t(1920) * 1080 * 4, 0x55);
    DuiLib::CVideoUI display;
    display.SetFixedWidth(1280);
    display.SetFixedHeight(720);
    for (auto _ : state) {
        const double cpu = ThreadCpuSeconds();
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < 15; ++i) {
            frame[0] = static_cast<uint8_t>(i);
            display.SetVideoFrame(frame.data(), static_cast<int>(frame.size()), 1920, 1080);
            std::this_thread::sleep_until(start + std::chrono::milliseconds(1000 * (i + 1) / 15));
        }
        state.counters["ui_us_per_frame"] = (ThreadCpuSeconds() - cpu) * 1e6 / 15;
    }
}
BENCHMARK(BM_ShareFrames1080pAt15)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
