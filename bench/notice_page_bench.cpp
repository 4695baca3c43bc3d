// The notice page over 10,000 stored notices of each kind: the lists' page shown (both lists
// filled from the loads) and the notice centre opened (a bubble and its time line for each of the
// received run), then the page and the window parts torn down (counter "teardown_ms"), against
// filling plain lists of as many rows in the same process (counter "vs_plain_list").
#include <chrono>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "Notices/ReliableNoticeUI.h"
#include "QtBenchMain.h"
#include "WindowParts/PageHost.h"
#include "dui/UIlib.h"
#include "testing/FakeServices.h"

using namespace DuiLib;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kNotices = 10000;

// The main window's containers the page fills and switches.
CContainerUI* MainWindowParts() {
    auto* body = new CHorizontalLayoutUI;
    auto add = [](CContainerUI* parent, CContainerUI* c, const char* name) {
        c->SetName(name);
        parent->Add(c);
        return c;
    };
    auto* left = add(body, new CTabLayoutUI, "switch");
    for (int i = 0; i < 6; ++i)
        add(left, new CVerticalLayoutUI, i == 2 ? "noticesPage" : i == 5 ? "noticeSearchPage" : "");
    add(body, new CTabLayoutUI, "tabHeadMiddle");
    auto* right = add(body, new CTabLayoutUI, "right");
    auto* chat = add(right, new CTabLayoutUI, "tabChatLayout");
    auto* conversation = add(chat, new CVerticalLayoutUI, "conversationPage");
    add(conversation, new CTabLayoutUI, "personChat");
    add(chat, new CVerticalLayoutUI, "noticeDetailPage");
    return body;
}

ReliableNoticeList Notices(const char* prefix, int state) {
    ReliableNoticeList list;
    for (int i = kNotices; i >= 1; --i) {
        auto n = std::make_shared<stReliableNotice>();
        n->id = prefix + std::to_string(i);
        n->sequence = i;
        n->from = "6001";
        n->subject = "通知 " + std::to_string(i);
        n->details = "第 " + std::to_string(i) + " 条通知的内容";
        n->datetime = 1700000000 + i * 60;
        n->state = state;
        list.push_back(n);
    }
    return list;
}

double PlainListsOfAsManyRows(int rows) {
    const auto start = Clock::now();
    CPaintManagerUI pm;
    pm.SetClientSize(900, 620);
    auto* list = new CListUI;
    pm.AttachDialog(list);
    for (int i = 0; i < rows; ++i) {
        auto* row = new CListContainerElementUI;
        row->SetFixedHeight(62);
        list->Add(row);
    }
    pm.UpdateLayout();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

template <class Open>
void Measure(benchmark::State& state, int rows, Open open) {
    CPaintManagerUI::SetResourcePath(std::string(VT_CLIENT_SOURCE_DIR) + "skin/");  // the page's skins
    FakeServices fakes;
    fakes.notices.received = Notices("R", stReliableNotice::kRead);
    fakes.notices.sent = Notices("S", stReliableNotice::kSent);
    const ClientServices services = fakes.Bundle();
    double spent = 0;
    double teardown = 0;
    for (auto _ : state) {
        auto pm = std::make_unique<CPaintManagerUI>();
        pm->SetClientSize(900, 620);
        pm->AttachDialog(MainWindowParts());
        CPageHost host(nullptr, pm.get(), [](const std::string&) {});
        auto page = std::make_unique<CReliableNoticeUI>(host, services);
        page->InitPage();
        const auto start = Clock::now();
        if (!open(*page)) {
            state.SkipWithError("the page was not filled");
            break;
        }
        pm->UpdateLayout();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        spent += seconds;
        const auto down = Clock::now();
        page.reset();
        pm.reset();
        teardown += std::chrono::duration<double>(Clock::now() - down).count();
    }
    state.counters["teardown_ms"] = teardown * 1000 / double(state.iterations());
    state.counters["vs_plain_list"] = spent / double(state.iterations()) / PlainListsOfAsManyRows(rows);
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_TheListsPageOver10000NoticesOfEachKind(benchmark::State& state) {
    Measure(state, 2 * kNotices, [](CReliableNoticeUI& page) {
        page.ShowNoticePage();
        return page.ReceivedList()->GetCount() == kNotices && page.SentList()->GetCount() == kNotices;
    });
}
// The time is the opening alone; the page and its window parts going away is "teardown_ms".
BENCHMARK(BM_TheListsPageOver10000NoticesOfEachKind)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_TheNoticeCentreOver10000Notices(benchmark::State& state) {
    Measure(state, 2 * kNotices, [](CReliableNoticeUI& page) {
        page.OpenNoticeSession("relnotice.z", "通知中心");
        return page.NoticeCentreList() && page.NoticeCentreList()->GetCount() == 2 * kNotices;
    });
}
BENCHMARK(BM_TheNoticeCentreOver10000Notices)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
