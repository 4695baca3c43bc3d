// ZIP of a 100 MB file (log-like text, so deflate has work to do), with its ratio to zlib's
// deflate of the same bytes in memory at the same level ("ratio" = zip throughput / zlib's).
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include "utilix/ZipUtil.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kSize = 100u << 20;

struct Fixture {
    fs::path dir, source;
    std::string data;
    Fixture() {
        std::string tmpl = (fs::temp_directory_path() / "utilix-zip-bench-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        source = dir / "big.log";
        data.reserve(kSize);
        uint32_t x = 7;
        while (data.size() < kSize) {
            x = x * 1103515245 + 12345;
            data += "2024.01.01 12:00:00.123 [" + std::to_string(x % 10000) +
                    "][p][c] CMessageMgr::OnMessage(MessageMgr.cpp:" + std::to_string(x % 900) +
                    ") - [info]received " + std::to_string(x) + "\r\n";
        }
        data.resize(kSize);
        std::ofstream(source, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
    }
    ~Fixture() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void BM_Zip100MB(benchmark::State& state) {
    static Fixture f;
    const std::string zip = (f.dir / "out.zip").string();
    std::vector<unsigned char> out(compressBound(static_cast<uLong>(f.data.size())));
    double zipSeconds = 0, refSeconds = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        if (Zip(zip, std::vector<std::string>{f.source.string()}) != 1)
            state.SkipWithError("Zip failed");
        auto t1 = std::chrono::steady_clock::now();
        uLongf len = static_cast<uLongf>(out.size());
        compress2(out.data(), &len, reinterpret_cast<const Bytef*>(f.data.data()),
                  static_cast<uLong>(f.data.size()), Z_DEFAULT_COMPRESSION);
        auto t2 = std::chrono::steady_clock::now();
        double z = std::chrono::duration<double>(t1 - t0).count();
        zipSeconds += z;
        refSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(z);
        state.counters["archive_MB"] = static_cast<double>(fs::file_size(zip)) / (1 << 20);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
    state.counters["ratio"] = zipSeconds > 0 ? refSeconds / zipSeconds : 0;
}
BENCHMARK(BM_Zip100MB)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
