// Ini profile reads and writes on a 200-key file, against plain file access of the same file.
// Prints the ratios after the table.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "win/Profile.h"

namespace {

// Number of keys in the [Settings] section; the benchmarks also wrap their key index with it.
constexpr int kKeys = 200;

struct Files {
    std::string dir;
    std::string readPath;   // settled, only read
    std::string writePath;  // rewritten by the write benchmarks
    std::string content;
    std::vector<std::string> keys;

    // Both files start out with the same bytes. The stream temporaries close at the end of their
    // statements, so the data is written out before the wait starts.
    Files() {
        char tmpl[] = "/tmp/ini_bench-XXXXXX";
        // mkdtemp replaces the X's in place, so it needs a writable array and not a string
        // literal.
        dir = mkdtemp(tmpl);
        readPath = dir + "/read.ini";
        writePath = dir + "/write.ini";
        content = "; settings\n[General]\nVersion=1\n\n[Settings]\n";
        for (int i = 0; i < kKeys; ++i) {
            keys.push_back("Key" + std::to_string(i));
            content += keys.back() + "=Value number " + std::to_string(i) + "\n";
        }
        std::ofstream(readPath, std::ios::binary) << content;
        std::ofstream(writePath, std::ios::binary) << content;
        // The cache trusts a file's stat data only once the file has settled.
        std::this_thread::sleep_for(std::chrono::milliseconds(2200));
    }
    ~Files() { std::filesystem::remove_all(dir); }
};

// Built on the first call and removed at exit. main calls it before the benchmarks start, which
// keeps the 2.2 second wait out of every measurement.
Files& TheFiles() {
    static Files f;
    return f;
}

// Reads the whole file per iteration, while the profile benchmarks below ask for a single value.
void BM_IfstreamRead(benchmark::State& state) {
    Files& f = TheFiles();
    for (auto _ : state) {
        std::ifstream in(f.readPath, std::ios::binary);
        std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(BM_IfstreamRead);

void BM_ProfileRead(benchmark::State& state) {
    Files& f = TheFiles();
    char buf[256];
    size_t i = 0;
    for (auto _ : state) {
        // Steps through the keys in file order and wraps: i = 199 reads Key199, i = 200 reads Key0
        // again.
        const std::string& key = f.keys[i++ % kKeys];
        DWORD n = GetPrivateProfileString("Settings", key.c_str(), "", buf, sizeof buf, f.readPath.c_str());
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_ProfileRead);

void BM_ProfileReadInt(benchmark::State& state) {
    Files& f = TheFiles();
    for (auto _ : state)
        benchmark::DoNotOptimize(GetPrivateProfileInt("General", "Version", 0, f.readPath.c_str()));
}
BENCHMARK(BM_ProfileReadInt);

// Reference for writes: the same bytes to a new temporary file, fsync, rename.
void BM_PlainAtomicWrite(benchmark::State& state) {
    Files& f = TheFiles();
    std::string target = f.dir + "/plain.ini";
    for (auto _ : state) {
        // The template is rebuilt every time because mkostemp overwrites the X's with the chosen
        // name.
        std::string tmp = f.dir + "/.plain.XXXXXX";
        int fd = mkostemp(tmp.data(), O_CLOEXEC);
        // The conditions run in order, so nothing is written without a valid descriptor. A short
        // write counts as a failure too.
        if (fd < 0 || write(fd, f.content.data(), f.content.size()) != ssize_t(f.content.size()) ||
            fsync(fd) != 0) {
            state.SkipWithError("plain write failed");
            if (fd >= 0)
                close(fd);
            break;
        }
        close(fd);
        // Replaces the previous target in one step, so temporary files do not pile up.
        rename(tmp.c_str(), target.c_str());
    }
}
BENCHMARK(BM_PlainAtomicWrite);

void BM_ProfileWrite(benchmark::State& state) {
    Files& f = TheFiles();
    size_t i = 0;
    for (auto _ : state) {
        const std::string& key = f.keys[i % kKeys];
        // The value flips after each pass over the keys: i from 0 to 199 writes Other value, 200
        // to 399 Changed value, then back. Within a run, a key's next write therefore differs from
        // its last one.
        const char* value = (i / kKeys) % 2 ? "Changed value" : "Other value";
        ++i;
        if (!WritePrivateProfileString("Settings", key.c_str(), value, f.writePath.c_str())) {
            state.SkipWithError("profile write failed");
            break;
        }
    }
}
BENCHMARK(BM_ProfileWrite);

// Prints the usual table and also remembers the time per benchmark, so main can compare them at
// the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs) {
            // Failed runs are left out, and a later run with the same name replaces the earlier
            // time.
            if (!r.error_occurred)
                times[r.benchmark_name()] = r.GetAdjustedRealTime();
        }
    }
    // Prints nothing when either benchmark was filtered out or failed, or when the reference time
    // is zero. Times of 2 and 8 print 0.250.
    void Ratio(const char* what, const char* ref) const {
        auto a = times.find(what), b = times.find(ref);
        if (a != times.end() && b != times.end() && b->second > 0)
            std::printf("%-20s / %-20s = %.3f\n", what, ref, a->second / b->second);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TheFiles();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Ratio("BM_ProfileRead", "BM_IfstreamRead");
    reporter.Ratio("BM_ProfileReadInt", "BM_IfstreamRead");
    reporter.Ratio("BM_ProfileWrite", "BM_PlainAtomicWrite");
    benchmark::Shutdown();
    return 0;
}
