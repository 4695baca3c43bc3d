// The call page's first paint with 1,000 entries: the account module's call records arriving as 50
// pages of 20 (one number each), every entry built from its item skin, then the window painted
// (a grab), against painting a plain list of as many one-label rows (counter "vs_plain_list").
#include <chrono>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "Calls/CallUI.h"
#include "QtBenchMain.h"
#include "WindowParts/PageHost.h"
#include "dui/TestDriver.h"
#include "dui/UIlib.h"
#include "testing/FakeServices.h"

using namespace DuiLib;
using Clock = std::chrono::steady_clock;

namespace {

// Pages() relies on this being a multiple of kPageSize: 1000 / 20 gives 50 pages and the last
// index, 999 / 20, is 49. With 1010 entries the division would still give 50 pages, and entry 1000
// would index past them.
constexpr int kEntries = 1000;
constexpr int kPageSize = 20;

// Opens up the window's paint manager, which the benchmarks need to find controls by name and to
// build the page host.
class BenchWnd : public WindowImplBase {
public:
    explicit BenchWnd(std::string skin) : WindowImplBase("CallPageBench", std::move(skin), false) {}
    CPaintManagerUI& Manager() { return m_PaintManager; }
};

std::vector<VoiceRecordList> Pages() {
    std::vector<VoiceRecordList> pages(kEntries / kPageSize);
    for (int i = 0; i < kEntries; ++i) {
        auto r = std::make_shared<stVoiceRecord>();
        // Every third entry (0, 3, 6 and so on) has no name, and every fourth a zero duration, so
        // the rows differ in content.
        r->name = i % 3 ? "同事" + std::to_string(i) : "";
        r->phone = "139" + std::to_string(10000000 + i);
        r->time = "20261201" + std::to_string(100000 + i % 1000);
        r->duration = i % 4 ? 60 : 0;
        r->state = i % 2 == 0;
        r->sex = std::to_string(i % 2);
        r->tag = "T" + std::to_string(i);
        pages[i / kPageSize].push_back(r);
    }
    return pages;
}

// Returns null when the window cannot be created; otherwise the window is already shown, so
// opening it stays outside the callers' own timing.
std::unique_ptr<BenchWnd> Open(const std::string& skin) {
    auto wnd = std::make_unique<BenchWnd>(skin);
    if (!wnd->Create(nullptr, "call page", UI_WNDSTYLE_FRAME, 0))
        return nullptr;
    wnd->ShowWindow(true);
    return wnd;
}

double PlainListPaint() {
    auto wnd = Open(
        "<Window size=\"320,620\"><List name=\"plain\" vscrollbar=\"true\" header=\"hidden\"/></Window>");
    auto* list = static_cast<CListUI*>(wnd->Manager().FindControl("plain"));
    // The clock starts with the window open and the list empty, so it covers building the rows and
    // the grab, the same span as for the call page.
    const auto start = Clock::now();
    for (int i = 0; i < kEntries; ++i) {
        auto* row = new CListContainerElementUI;
        row->SetFixedHeight(56);
        auto* label = new CLabelUI;
        label->SetText("139" + std::to_string(10000000 + i));
        row->Add(label);
        list->Add(row);
    }
    benchmark::DoNotOptimize(CTestDriver(wnd->GetHWND()).Grab());
    const double spent = std::chrono::duration<double>(Clock::now() - start).count();
    ::DestroyWindow(wnd->GetHWND());
    CTestDriver::Pump(std::chrono::milliseconds(0));
    return spent;
}

void BM_FirstPaintOfACallPageOf1000Entries(benchmark::State& state) {
    CPaintManagerUI::SetResourcePath(std::string(VT_CLIENT_SOURCE_DIR) + "skin/");
    FakeServices fakes;
    ClientServices services = fakes.Bundle();
    services.calls = &fakes.calls;
    const auto pages = Pages();
    double spent = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto wnd = Open("<Window size=\"320,620\"><VerticalLayout name=\"callPage\"/></Window>");
        if (!wnd) {
            state.SkipWithError("no window");
            break;
        }
        // The page is declared after the host it refers to, so it is destroyed first.
        CPageHost host(wnd->GetHWND(), &wnd->Manager(), [](const std::string&) {});
        CCallUI page(host, services);
        page.InitPage();
        page.QueryVoiceRecords();
        CTestDriver driver(wnd->GetHWND());
        state.ResumeTiming();
        const auto start = Clock::now();
        for (const auto& p : pages)
            page.AddPage(p);
        benchmark::DoNotOptimize(driver.Grab());
        spent += std::chrono::duration<double>(Clock::now() - start).count();
        state.PauseTiming();
        // The skin above has only the callPage layout, so this list exists only once the page has
        // built it.
        auto* list = static_cast<CListUI*>(wnd->Manager().FindControl("list_calllog"));
        if (!list || list->GetCount() != kEntries)
            state.SkipWithError("the log does not hold every number");
        ::DestroyWindow(wnd->GetHWND());
        CTestDriver::Pump(std::chrono::milliseconds(0));
        // The locals are destroyed after this, so the library's own time includes their teardown,
        // while spent, which feeds both counters, does not.
        state.ResumeTiming();
    }
    state.counters["page_ms"] = spent / double(state.iterations()) * 1e3;
    // The plain list is painted once, after the loop; 0.5 s spent over 5 iterations against 0.05 s
    // for the list gives 2.
    state.counters["vs_plain_list"] = spent / double(state.iterations()) / PlainListPaint();
}
BENCHMARK(BM_FirstPaintOfACallPageOf1000Entries)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
