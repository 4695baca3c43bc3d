// The meeting records page taking 500 pages of 20 records (10,000 records, 500 series of 20
// meetings, the series' meetings spread over the pages) into its sorted list, each page sorted as it
// arrives, against appending as many plain rows and sorting once (counter "vs_plain_list").
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Meeting/MeetingRecordUI.h"
#include "QtBenchMain.h"
#include "WindowParts/PageHost.h"
#include "dui/UIlib.h"
#include "testing/FakeServices.h"

using namespace DuiLib;
using Clock = std::chrono::steady_clock;

namespace {

// Also the number of series: Pages() uses i % kPages as the series and the benchmark expects
// kPages rows at the end, so a change here moves all three together.
constexpr int kPages = 500;
constexpr int kPageSize = 20;

// The benchmark finds the record list again by the name given here.
CContainerUI* MainWindowParts() {
    auto* body = new CVerticalLayoutUI;
    auto add = [body](CControlUI* c, const char* name) {
        c->SetName(name);
        body->Add(c);
    };
    add(new CListUI, "listsessions");
    add(new CListUI, "listMeetingRecord");
    add(new CTabLayoutUI, "meetingDetails");
    return body;
}

// Meeting i goes to page i / 20 and series i % 500, so the meetings of one series lie 25 pages
// apart: i = 3, 503 and 1003 land on pages 0, 25 and 50. The first 25 pages bring in all 500
// series; the later ones carry only older meetings of those.
std::vector<std::vector<CVT::MeetingRecord>> Pages() {
    std::vector<std::vector<CVT::MeetingRecord>> pages(kPages);
    for (int i = 0; i < kPages * kPageSize; ++i) {
        CVT::MeetingRecord r;
        r.idMeeting = "m" + std::to_string(i);
        r.tag = "series" + std::to_string(i % kPages);
        r.subject = "周会 " + std::to_string(i % kPages);
        r.creator = "u1002@z";
        // Ten minutes earlier for each i, so the newest meetings arrive first.
        r.startTime = 1700000000 - i * 600;
        r.endTime = r.startTime + 1800;
        r.status = 0;
        r.memberCount = 5;
        pages[i / kPageSize].push_back(r);
    }
    return pages;
}

double PlainListOfAsManyRows(int rows) {
    const auto start = Clock::now();
    CPaintManagerUI pm;
    auto* list = new CListUI;
    pm.AttachDialog(list);
    for (int i = 0; i < rows; ++i) {
        auto* row = new CListContainerElementUI;
        // Tags fall from rows to 1 and the comparator puts the larger tag first, so the rows are
        // appended in the order the sort has to produce.
        row->SetTag(static_cast<UINT_PTR>(rows - i));
        list->Add(row);
    }
    list->SortItems(
        [](UINT_PTR a, UINT_PTR b, UINT_PTR) -> int {
            const auto x = reinterpret_cast<CControlUI*>(a)->GetTag(),
                       y = reinterpret_cast<CControlUI*>(b)->GetTag();
            return x > y ? -1 : x < y ? 1 : 0;
        },
        0);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_FiveHundredPagesIntoTheSortedRecordList(benchmark::State& state) {
    CPaintManagerUI::SetResourcePath(std::string(VT_CLIENT_SOURCE_DIR) + "skin/");
    FakeServices fakes;
    const ClientServices services = fakes.Bundle();
    const auto pages = Pages();
    double spent = 0;
    for (auto _ : state) {
        CPaintManagerUI pm;
        pm.AttachDialog(MainWindowParts());
        CPageHost host(nullptr, &pm, [](const std::string&) {});
        CMeetingRecordUI page(host, services);
        page.InitPage();
        // Only the arrival of the pages is summed for the counter; building the controls and
        // InitPage stay out of it.
        const auto start = Clock::now();
        for (const auto& p : pages)
            page.OnMeetingRecords(p);
        spent += std::chrono::duration<double>(Clock::now() - start).count();
        auto* list = static_cast<CListUI*>(pm.FindControl("listMeetingRecord"));
        // The 10,000 records must end as one row for each series.
        if (!list || list->GetCount() != kPages) {
            state.SkipWithError("the list does not hold every series");
            break;
        }
    }
    // Mean seconds of one iteration divided by the seconds of a single plain run.
    state.counters["vs_plain_list"] =
        spent / double(state.iterations()) / PlainListOfAsManyRows(kPages * kPageSize);
    state.SetItemsProcessed(state.iterations() * kPages * kPageSize);
}
BENCHMARK(BM_FiveHundredPagesIntoTheSortedRecordList)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
