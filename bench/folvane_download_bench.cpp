// Progress reports of a 1 GiB loopback download through the document module's download engine,
// beside the same download through the bare HTTP client with a callback that counts every progress
// call libcurl makes (what the window would get if every call became a posted message). Counters:
// "calls" (libcurl's progress calls), "posts" (progress reports the engine posted to the window),
// "ratio" = posts / calls, "posts_per_s" = posts over the engine's transfer time. The window's
// thread must see a few reports a second, not tens of thousands.
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "docservice/DocService.h"
#include "folvane/data/DataStore.h"
#include "folvane/logic/DownloadFileEngine.h"
#include "folvane/logic/EngineManager.h"
#include "folvane/logic/HttpClient.h"
#include "folvane/logic/INotify.h"
#include "FakeNmClient.h"

namespace fs = std::filesystem;

namespace {

constexpr uint64_t kSize = 1ull << 30;

class CountingWindow : public Logic::INotify {
public:
    int Notify(UINT, WPARAM, LPARAM) override { return 1; }
    int Post(UINT msg, WPARAM event, OwnedMessagePayload) override {
        if (msg == Logic::WM_FOLVANE_DOWNLOAD && event == Logic::CDownloadFileEngine::kTaskProgress)
            ++progress;
        if (msg == Logic::WM_FOLVANE_DOWNLOAD && event == Logic::CDownloadFileEngine::kTaskEnded)
            ended = true;
        return 1;
    }
    std::atomic<int64_t> progress{0};
    std::atomic<bool> ended{false};
};

class CountingProcess : public Logic::CHttpClient::IProcess {
public:
    bool Progress(int64_t, int64_t, int64_t, int64_t) override {
        ++calls;
        return true;
    }
    int64_t calls = 0;
};

void BM_ProgressReportsOfA1GiBDownload(benchmark::State& state) {
    std::string tmpl = (fs::temp_directory_path() / "folvane-download-bench-XXXXXX").string();
    const fs::path dir = mkdtemp(tmpl.data());
    vt::test::DocService svc("u1", "auth", "##");
    svc.AddFile({"BIG", "pri", "doc", "big.bin", "", "", kSize, "2024-01-01 00:00"});
    FakeNmClient host(dir / "acct");
    host.SetServer(svc.base());
    host.SetUserId("u1");
    host.SetAuth("auth");
    Logic::CEngineManager& registry = Logic::CEngineManager::GetInstance();
    registry.SetHost(&host);
    registry.SetTokenSeparator("##");
    Data::CDataStore::Instance().Open(&host);
    auto record = std::make_shared<CFileDetail>(CategoryCloudDoc);
    record->SetFileId("BIG");
    record->SetName("big.bin");
    Data::CDataStore::Instance().AddFile(*record);
    CountingWindow window;
    registry.RegisterNotify(&window);
    const std::string target = (dir / "big.bin").string();

    int64_t calls = 0, posts = 0;
    double engineSeconds = 0;
    for (auto _ : state) {
        CountingProcess process;
        const std::string url = svc.base() + "/download?token=" + svc.UserToken() + "&fileId=BIG";
        if (Logic::CHttpClient().Download(url, target, &process) != 0)
            state.SkipWithError("plain download failed");
        fs::remove(target);
        calls += process.calls;

        window.progress = 0;
        window.ended = false;
        record->SetLocalPath(target);
        const auto start = std::chrono::steady_clock::now();
        registry.DownloadFile(record, &window);
        while (!window.ended)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        engineSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        posts += window.progress;
        fs::remove(target);
    }
    registry.TerminateTask();
    registry.UnregisterNotify(&window);
    Data::CDataStore::Instance().Close();
    state.counters["calls"] = static_cast<double>(calls) / state.iterations();
    state.counters["posts"] = static_cast<double>(posts) / state.iterations();
    state.counters["ratio"] = calls ? static_cast<double>(posts) / calls : 0;
    state.counters["posts_per_s"] = engineSeconds > 0 ? posts / engineSeconds : 0;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize * 2));
    fs::remove_all(dir);
}
BENCHMARK(BM_ProgressReportsOfA1GiBDownload)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
