// The document window's page model on a page of 10,000 files: a batch of 100 records arriving, and
// sorting the page by size, beside std::sort of the same records. A frame is 16 ms.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "folvane/windowlogic/DocPage.h"

using namespace FolvaneWndLogic;

namespace {

std::shared_ptr<CFileDetail> BenchDocFile(const std::string& id, uint64_t size, int64_t time) {
    auto file = std::make_shared<CFileDetail>(CategoryCloudDoc);
    file->SetFileId(id);
    file->SetName(id + ".txt");
    file->SetSize(size);
    file->SetDateTime(CDateTime(time));
    return file;
}

void FillPage(CDocPage& page) {
    // Since 10007 is prime and i stays below it, all sizes differ: i = 1 gives 7919, i = 2 gives
    // 15838 - 10007 = 5831. Times rise with i, up to 9999.
    for (int i = 0; i < 10000; ++i)
        page.Upsert(BenchDocFile("f" + std::to_string(i), static_cast<uint64_t>(i * 7919 % 10007), i), false);
}

void BM_DocPageBatchOf100(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // A new page each pass keeps the starting count at 10,000; otherwise the batches would
        // meet records already there.
        CDocPage page;
        FillPage(page);
        state.ResumeTiming();
        // The "n" ids match none of the "f" ids on the page, and the times from 20000 up are later
        // than all of theirs.
        for (int i = 0; i < 100; ++i)
            page.Upsert(BenchDocFile("n" + std::to_string(i), 1, 20000 + i), false);
        benchmark::DoNotOptimize(page.Count());
    }
}
BENCHMARK(BM_DocPageBatchOf100)->Unit(benchmark::kMicrosecond);

void BM_DocPageSortBySize(benchmark::State& state) {
    CDocPage page;
    FillPage(page);
    for (auto _ : state)
        page.SortBy(true);
}
BENCHMARK(BM_DocPageSortBySize)->Unit(benchmark::kMicrosecond);

void BM_StdSortOfTheRecords(benchmark::State& state) {
    CDocPage page;
    FillPage(page);
    // Shares the records with the page but has its own order, so sorting it leaves the page's rows
    // alone.
    std::vector<std::shared_ptr<CFileDetail>> plain;
    for (const auto& row : page.Rows())
        plain.push_back(row.file);
    bool up = true;
    // The direction flips after each pass, so from the second on the input is exactly reversed.
    for (auto _ : state) {
        std::sort(plain.begin(), plain.end(), [up](const auto& a, const auto& b) {
            return up ? a->GetSize() < b->GetSize() : a->GetSize() > b->GetSize();
        });
        up = !up;
    }
}
BENCHMARK(BM_StdSortOfTheRecords)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
