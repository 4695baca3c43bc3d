// MD5 and Base64 throughput of Utilix's own code, each with its ratio to OpenSSL's in the same run
// ("ratio" = Utilix bytes per second / OpenSSL bytes per second): MD5 against EVP_Digest, the two
// encoders against EVP_EncodeBlock and the two decoders against EVP_DecodeBlock.
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include "utilix/Base64.h"
#include "utilix/MD5.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string Data(size_t n) {
    std::string s(n, '\0');
    uint32_t x = 12345;
    for (auto& c : s) {
        x = x * 1103515245 + 12345;
        c = static_cast<char>(x >> 24);
    }
    return s;
}

// Times ours (the benchmark's own time) and the reference alternately, so both see the same
// machine state, and reports the ratio of their throughputs.
template <class Ours, class Reference>
void Compare(benchmark::State& state, size_t bytes, Ours ours, Reference reference) {
    double oursSeconds = 0, refSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        ours();
        auto t1 = Clock::now();
        reference();
        auto t2 = Clock::now();
        double o = std::chrono::duration<double>(t1 - t0).count();
        oursSeconds += o;
        refSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(o);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["ratio"] = oursSeconds > 0 ? refSeconds / oursSeconds : 0;
}

void BM_MD5(benchmark::State& state) {
    const std::string data = Data(static_cast<size_t>(state.range(0)));
    Compare(
        state, data.size(),
        [&] {
            MD5 md5(data);
            benchmark::DoNotOptimize(md5.digest());
        },
        [&] {
            unsigned char md[EVP_MAX_MD_SIZE];
            unsigned len = 0;
            EVP_Digest(data.data(), data.size(), md, &len, EVP_md5(), nullptr);
            benchmark::DoNotOptimize(md);
        });
}
BENCHMARK(BM_MD5)->Arg(64)->Arg(4096)->Arg(1 << 20)->UseManualTime();

void BM_Base64Encode(benchmark::State& state) {
    const std::string data = Data(static_cast<size_t>(state.range(0)));
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    std::string out((data.size() + 2) / 3 * 4 + 1, '\0');
    Compare(
        state, data.size(),
        [&] { benchmark::DoNotOptimize(base64Encode(p, static_cast<unsigned>(data.size()))); },
        [&] {
            benchmark::DoNotOptimize(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), p,
                                                     static_cast<int>(data.size())));
        });
}
BENCHMARK(BM_Base64Encode)->Arg(64)->Arg(4096)->Arg(1 << 20)->UseManualTime();

void BM_Encode64(benchmark::State& state) {
    const std::string data = Data(static_cast<size_t>(state.range(0)));
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    std::string out((data.size() + 2) / 3 * 4 + 1, '\0');
    Compare(
        state, data.size(), [&] { benchmark::DoNotOptimize(encode64(data)); },
        [&] {
            benchmark::DoNotOptimize(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), p,
                                                     static_cast<int>(data.size())));
        });
}
BENCHMARK(BM_Encode64)->Arg(4096)->Arg(1 << 20)->UseManualTime();

void BM_Base64Decode(benchmark::State& state) {
    const std::string data = Data(static_cast<size_t>(state.range(0)));
    const std::string text = encode64(data);
    std::string out;
    std::string ref(data.size() + 3, '\0');
    Compare(
        state, text.size(),
        [&] {
            benchmark::DoNotOptimize(base64Decode(text.c_str(), static_cast<unsigned>(text.size()), out));
        },
        [&] {
            benchmark::DoNotOptimize(EVP_DecodeBlock(reinterpret_cast<unsigned char*>(ref.data()),
                                                     reinterpret_cast<const unsigned char*>(text.data()),
                                                     static_cast<int>(text.size())));
        });
}
BENCHMARK(BM_Base64Decode)->Arg(4096)->Arg(1 << 20)->UseManualTime();

void BM_Decode64(benchmark::State& state) {
    const std::string data = Data(static_cast<size_t>(state.range(0)));
    const std::string text = encode64(data);
    std::string ref(data.size() + 3, '\0');
    Compare(
        state, text.size(), [&] { benchmark::DoNotOptimize(decode64(text)); },
        [&] {
            benchmark::DoNotOptimize(EVP_DecodeBlock(reinterpret_cast<unsigned char*>(ref.data()),
                                                     reinterpret_cast<const unsigned char*>(text.data()),
                                                     static_cast<int>(text.size())));
        });
}
BENCHMARK(BM_Decode64)->Arg(4096)->Arg(1 << 20)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
