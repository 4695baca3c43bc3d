// The account window's order rows: 1,000 orders arriving in pages of 20 (each looked up by its id,
// the rows sorted newest first after each page), beside 1,000 plain appends of the same rows.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "tallyra/windowlogic/AccountLists.h"

using namespace Tallyra;

namespace {

std::vector<OrderList> Pages() {
    std::vector<OrderList> pages(50);
    for (int i = 0; i < 1000; ++i) {
        auto o = std::make_shared<stOrder>();
        o->orderID = "A" + std::to_string(i);
        // pages of the service arrive newest first, each older than the one before
        o->createData = "2026" + std::to_string(1000000000 - i * 997);
        pages[static_cast<size_t>(i / 20)].push_back(o);
    }
    return pages;
}

void BM_OrderRowsInPagesOf20(benchmark::State& state) {
    const std::vector<OrderList> pages = Pages();
    for (auto _ : state) {
        AccountRowList rows;
        for (const OrderList& page : pages)
            rows.Apply(AccountRowList::EntriesOf(page), 1);
        benchmark::DoNotOptimize(rows.Rows().size());
    }
}
BENCHMARK(BM_OrderRowsInPagesOf20)->Unit(benchmark::kMicrosecond);

void BM_UnsortedAppendsOf1000(benchmark::State& state) {
    const std::vector<OrderList> pages = Pages();
    for (auto _ : state) {
        std::vector<AccountRowList::Row> rows;
        for (const OrderList& page : pages)
            for (const auto& o : page)
                rows.push_back({o->orderID, std::u16string(o->createData.begin(), o->createData.end())});
        benchmark::DoNotOptimize(rows.size());
    }
}
BENCHMARK(BM_UnsortedAppendsOf1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
