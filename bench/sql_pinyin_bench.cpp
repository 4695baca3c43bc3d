// Pinyin lookups per second over the shipped phoneticize.db (from the program folder), against a
// reference of the same number of lookups in a plain std::unordered_map.
#include <string>
#include <unordered_map>

#include <benchmark/benchmark.h>

#include "Common/AppFolders.h"
#include "Data/PinyinLookup.h"

namespace {

const std::string kNames[] = {"张三", "李四", "王小明", "欧阳娜娜", "Tom 陈", "第一中学三年级二班"};

void BM_PinyinLookup(benchmark::State& state) {
    static CPinyinLookup lookup(GetPhoneticizeDbPath());
    lookup.InitPhoneticizeMap();  // loaded once, outside the timing
    for (auto _ : state) {
        for (const auto& n : kNames) {
            std::string out;
            lookup.getChsPhoneticize(n, out);
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetItemsProcessed(state.iterations() * std::size(kNames));
}
BENCHMARK(BM_PinyinLookup);

void BM_PinyinFirstLoad(benchmark::State& state) {
    for (auto _ : state) {
        CPinyinLookup lookup(GetPhoneticizeDbPath());
        lookup.InitPhoneticizeMap();
    }
}
BENCHMARK(BM_PinyinFirstLoad)->Unit(benchmark::kMillisecond);

void BM_ReferenceMapLookup(benchmark::State& state) {
    std::unordered_map<std::string, std::string> map;
    for (const auto& n : kNames)
        map[n] = "pinyin";
    for (auto _ : state) {
        for (const auto& n : kNames) {
            std::string out;
            out += map.find(n)->second;
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetItemsProcessed(state.iterations() * std::size(kNames));
}
BENCHMARK(BM_ReferenceMapLookup);

}  // namespace

BENCHMARK_MAIN();
