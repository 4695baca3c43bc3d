// A list of 10,000 text rows in two columns: building it, laying it out, scrolling to the end and
// sorting it with a comparator, against reference runs in the same process: heap rows in a plain
// vector, and std::sort of the same rows with the same comparator.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <benchmark/benchmark.h>

#include "QtBenchMain.h"

#include "dui/UIlib.h"

using namespace DuiLib;

namespace {

constexpr int kRows = 10000;
constexpr int kWidth = 400;
constexpr int kHeight = 600;

// A spread of tags, so the sort has work to do.
int TagOf(int i) { return int((unsigned(i) * 2654435761u) % 100000u); }

// Three-way comparison on the tags alone: negative puts a first, 0 is a tie. Rows 0 and 1 carry
// tags 0 and 35761, so the result is -1 ascending and 1 with descending set; a tie stays 0 either
// way.
int ByTag(UINT_PTR a, UINT_PTR b, UINT_PTR descending) {
    auto ta = int(reinterpret_cast<CControlUI*>(a)->GetTag());
    auto tb = int(reinterpret_cast<CControlUI*>(b)->GetTag());
    int r = ta < tb ? -1 : (ta > tb ? 1 : 0);
    return descending ? -r : r;
}

// Both the list benchmarks and the reference sort start from this window. The constructor leaves
// the list without rows, and Fill appends kRows more at each call, so call it once per window.
struct ListWindow {
    CPaintManagerUI pm;
    CListUI* list = nullptr;
    ListWindow() {
        pm.SetClientSize(kWidth, kHeight);
        list = new CListUI;
        list->SetItemFixedHeight(24);
        list->EnableScrollBar(true, false);
        auto* header = list->GetHeader();
        for (int c = 0; c < 2; ++c) {
            auto* item = new CListHeaderItemUI;
            item->SetText(c == 0 ? "Name" : "Tag");
            // The first column takes 250 of the window's 400; the second is given no width of its
            // own.
            if (c == 0)
                item->SetFixedWidth(250);
            header->Add(item);
        }
        pm.AttachDialog(list);
    }
    void Fill() {
        for (int i = 0; i < kRows; ++i) {
            auto* row = new CListTextElementUI;
            row->SetTag(UINT_PTR(TagOf(i)));
            list->Add(row);
            row->SetText(0, "Row " + std::to_string(i));
            row->SetText(1, std::to_string(TagOf(i)));
        }
    }
};

void BM_ListBuild(benchmark::State& state) {
    for (auto _ : state) {
        // The window lives inside the loop, so each pass also times the header setup, the first
        // layout and the teardown at the closing brace.
        ListWindow w;
        w.Fill();
        w.pm.UpdateLayout();
        benchmark::DoNotOptimize(w.list->GetCount());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

struct RefRow {
    int tag;
    std::string texts[2];
};

void BM_ReferenceBuildRows(benchmark::State& state) {
    for (auto _ : state) {
        // No reserve, so the vector's growth is timed, as is freeing the rows when the pass ends.
        std::vector<std::unique_ptr<RefRow>> rows;
        for (int i = 0; i < kRows; ++i) {
            auto row = std::make_unique<RefRow>();
            row->tag = TagOf(i);
            row->texts[0] = "Row " + std::to_string(i);
            row->texts[1] = std::to_string(row->tag);
            rows.push_back(std::move(row));
        }
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ListLayout(benchmark::State& state) {
    ListWindow w;
    w.Fill();
    // The first layout happens here, untimed, so the loop measures only repeated ones.
    w.pm.UpdateLayout();
    for (auto _ : state) {
        // Marks the list as changed before each pass, so that UpdateLayout has a layout to redo.
        w.list->NeedUpdate();
        w.pm.UpdateLayout();
        benchmark::DoNotOptimize(w.list->GetItemAt(kRows - 1)->GetPos());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ListScrollToEnd(benchmark::State& state) {
    ListWindow w;
    w.Fill();
    w.pm.UpdateLayout();
    for (auto _ : state) {
        // Back to the top first, or every pass after the first would start at the end already. The
        // rows come to 10,000 * 24 = 240,000 in height against a window of 600.
        w.list->SetScrollPos(SIZE{0, 0});
        w.list->EndDown();
        w.pm.UpdateLayout();
        benchmark::DoNotOptimize(w.list->GetScrollPos());
    }
    // Checked once, after the timed loop: a scroll that stopped short turns the run into an error
    // instead of a fast result.
    if (w.list->GetScrollPos().cy != w.list->GetScrollRange().cy)
        state.SkipWithError("not at the end");
}

void BM_ListSort(benchmark::State& state) {
    ListWindow w;
    w.Fill();
    w.list->SelectItem(kRows / 2);
    // Flipped before use, so the first pass sorts descending. No layout has run yet at this point,
    // so that pass includes the first one.
    UINT_PTR descending = 0;
    for (auto _ : state) {
        // Each pass reverses the order the last one made.
        descending = !descending;
        w.list->SortItems(ByTag, descending);
        w.pm.UpdateLayout();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ReferenceSort(benchmark::State& state) {
    // ByTag reads tags through the controls, so the reference needs real rows. The vector holds
    // bare addresses, and w must outlive it.
    ListWindow w;
    w.Fill();
    std::vector<UINT_PTR> rows;
    for (int i = 0; i < kRows; ++i)
        rows.push_back(UINT_PTR(w.list->GetItemAt(i)));
    UINT_PTR descending = 0;
    for (auto _ : state) {
        descending = !descending;
        // Only the addresses move; the list keeps its order and is not laid out. The "< 0" turns
        // the three-way result into the strict ordering the algorithm requires, with ties giving
        // false.
        std::stable_sort(rows.begin(), rows.end(),
                         [descending](UINT_PTR a, UINT_PTR b) { return ByTag(a, b, descending) < 0; });
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_ListBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceBuildRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListScrollToEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceSort)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
