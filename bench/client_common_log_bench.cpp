// Log lines per second from 8 threads: suppressed by the level, and written to the file, against
// a plain write(2) of a line of the same size.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include "LogFile/LogFile.h"
#include "LogFile/LogLevel.h"
#include "LogFile/LogLine.h"

namespace {

void BM_LogSuppressed(benchmark::State& state) {
    vtlog::SetLogLevel(vtlog::LOG_LEVEL_NOLOG);
    int n = 0;
    for (auto _ : state)
        VT_LOG_DEBUG("suppressed line " << ++n);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogSuppressed)->Threads(8)->UseRealTime();

void BM_LogWritten(benchmark::State& state) {
    vtlog::SetLogLevel(vtlog::LOG_LEVEL_DEBUG);
    int n = 0;
    for (auto _ : state)
        VT_LOG_INFO("a written line of an ordinary length, n = " << ++n);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogWritten)->Threads(8)->UseRealTime();

// Reference: the bare system call the log makes per line.
int g_rawFd = -1;
void BM_RawWrite(benchmark::State& state) {
    const std::string line =
        "2026.12.14 09:00:00.000 [12345][p][c] BM_LogWritten(client_common_log_bench.cpp:30) - [info]a "
        "written "
        "line of an ordinary length, n = 1\r\n";
    for (auto _ : state)
        benchmark::DoNotOptimize(write(g_rawFd, line.data(), line.size()));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RawWrite)->Threads(8)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    char folder[] = "/tmp/vt-log-bench-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    setenv("APPDATA", folder, 1);
    g_rawFd = open((std::string(folder) + "/raw.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    vtlog::CLogFile::GetInstance();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    close(g_rawFd);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return 0;
}
