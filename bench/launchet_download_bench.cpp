// Loopback download of one 64 MiB file through the updater's downloader with 1 and 5
// connections, each iteration beside one plain libcurl transfer of the same file to a file
// ("ratio" = downloader throughput / plain libcurl throughput, measured in the same run). Both
// files are compared with the served bytes after each iteration, outside the timed part.
#include <stdlib.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include "download/MultiDownloadMgr.h"
#include "testing/HttpServer.h"

namespace fs = std::filesystem;

namespace {

// 67,108,864 bytes, served in pieces of at most 65,536.
constexpr size_t kSize = 64u << 20;
constexpr size_t kPiece = 64u << 10;

struct Fixture {
    fs::path dir;
    std::string data;
    vt::test::HttpServer http;

    Fixture() {
        std::string tmpl = (fs::temp_directory_path() / "launchet-download-bench-XXXXXX").string();
        dir = mkdtemp(tmpl.data());  // 0700
        data.resize(kSize);
        // A fixed seed gives the same bytes in every run. The unsigned product wraps modulo 2^32,
        // and the top eight bits are used because the low bits of such a generator repeat quickly.
        // The first byte comes out as 0xCC. Varied content lets the comparison notice a piece
        // written at the wrong offset.
        uint32_t x = 7;
        for (char& c : data) {
            x = x * 1103515245 + 12345;
            c = static_cast<char>(x >> 24);
        }
        // Served without a copy per request; cpp-httplib cuts byte ranges out of the provider.
        http.server().Get("/file.bin", [this](const httplib::Request&, httplib::Response& r) {
            // The provider is called again with a new offset until the requested range is sent, so
            // a whole-file request takes 1,024 calls. It reads data through this, so the fixture
            // must outlive the server's work.
            r.set_content_provider(data.size(), "application/octet-stream",
                                   [this](size_t offset, size_t length, httplib::DataSink& sink) {
                                       return sink.write(data.data() + offset, std::min(length, kPiece));
                                   });
        });
        http.Start();
    }
    ~Fixture() {
        // The server stops first, because its handler still reads data. The error_code overload
        // keeps a failed removal from throwing out of the destructor.
        http.Stop();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string HostPort() const { return "127.0.0.1:" + std::to_string(http.port()); }
};

// Shared by the runs with 1 and 5 connections, so the data is generated and the server started
// once.
Fixture& TheFixture() {
    static Fixture f;
    return f;
}

// The whole file as served, byte for byte; read after the timed transfer.
bool SameAsServed(const fs::path& file, const std::string& served) {
    FILE* f = fopen(file.c_str(), "rb");
    if (!f)
        return false;
    // The one spare byte exposes a file that is too long: with an extra byte on disk, n becomes
    // size + 1 and the length test fails.
    std::string got(served.size() + 1, '\0');
    const size_t n = fread(got.data(), 1, got.size(), f);
    fclose(f);
    return n == served.size() && std::memcmp(got.data(), served.data(), n) == 0;
}

// libcurl passes a size of 1, so the item count from fwrite is also the byte count; a smaller
// count makes libcurl abort the transfer.
size_t WriteToFile(char* p, size_t size, size_t n, void* file) {
    return fwrite(p, size, n, static_cast<FILE*>(file));
}

// One GET of the whole file into a file with libcurl's easy interface.
bool PlainCurl(const std::string& url, const fs::path& target) {
    FILE* file = fopen(target.c_str(), "wb");
    if (!file)
        return false;
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteToFile);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
    // Keeps proxy settings from the environment from diverting the loopback request.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    // curl_easy_perform also returns CURLE_OK for an HTTP error page, so the status has to be
    // checked separately.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    // Closing flushes the buffered tail; the size check below would otherwise see a shorter file.
    fclose(file);
    return rc == CURLE_OK && status == 200 && fs::file_size(target) == kSize;
}

// ok stays false until the downloader reports success; the mutex guards it between the callback
// and the reader.
struct Result : launchet::CMutilTransferCallBack {
    std::mutex m;
    bool ok = false;
    void OnAllFinished(int, bool allSucceeded) override {
        std::lock_guard<std::mutex> g(m);
        ok = allSucceeded;
    }
};

// The file through the downloader over `connections` connections to the same server.
bool Downloader(const std::string& hostPort, int connections, const fs::path& target) {
    Result result;
    launchet::CMutilTransfer* d = launchet::CreateMultiDownload("bench");
    // The same address is listed once per connection, each entry ended by a semicolon, so five
    // connections give five equal entries.
    std::string servers;
    for (int i = 0; i < connections; ++i)
        servers += hostPort + ";";
    d->SetCallBack(&result);
    bool started = d->SetSverInfo(servers);
    d->SetMaxConnNum(connections);
    started = started && d->getFile(0, "file.bin", target.string(), true, "") && d->start(0, true);
    if (started)
        d->WaitForStop();
    // Destroyed on success and failure alike, while result, whose address it was given, still
    // exists.
    d->Destroy();
    std::lock_guard<std::mutex> g(result.m);
    return started && result.ok && fs::file_size(target) == kSize;
}

void BM_Download64MiB(benchmark::State& state) {
    Fixture& f = TheFixture();
    const int connections = static_cast<int>(state.range(0));
    const fs::path target = f.dir / "downloaded.bin", reference = f.dir / "reference.bin";
    const std::string url = "http://" + f.HostPort() + "/file.bin";
    double downloadSeconds = 0, referenceSeconds = 0;
    for (auto _ : state) {
        std::error_code ec;
        // Old files go before the clock starts, so a result of the previous iteration cannot be
        // mistaken for a new one.
        fs::remove(target, ec);
        fs::remove(reference, ec);
        auto t0 = std::chrono::steady_clock::now();
        bool ok = Downloader(f.HostPort(), connections, target);
        auto t1 = std::chrono::steady_clock::now();
        bool refOk = PlainCurl(url, reference);
        auto t2 = std::chrono::steady_clock::now();
        if (!ok || !refOk) {
            state.SkipWithError(ok ? "plain libcurl transfer failed" : "download failed");
            break;
        }
        const bool same = SameAsServed(target, f.data), refSame = SameAsServed(reference, f.data);
        if (!same || !refSame) {
            state.SkipWithError(same ? "plain libcurl transfer differs from the served file"
                                     : "downloaded file differs from the served one");
            break;
        }
        double d = std::chrono::duration<double>(t1 - t0).count();
        downloadSeconds += d;
        referenceSeconds += std::chrono::duration<double>(t2 - t1).count();
        // Only the downloader's time is reported as the iteration time; the libcurl time enters
        // through the counters.
        state.SetIterationTime(d);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
    // Both sides move the same bytes, so throughputs compare as inverse times: 0.1 s for libcurl
    // and 0.2 s for the downloader give 0.5.
    state.counters["ratio"] = downloadSeconds > 0 ? referenceSeconds / downloadSeconds : 0;
    state.counters["curl_MiB/s"] = referenceSeconds > 0 ? state.iterations() * 64.0 / referenceSeconds : 0;
}
BENCHMARK(BM_Download64MiB)
    ->ArgName("connections")
    ->Arg(1)
    ->Arg(5)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
