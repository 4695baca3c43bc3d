// One user-to-user transfer of 256 MiB over loopback, directly between two clients on prosody,
// against a plain copy of the same bytes through one loopback TCP socket (file -> socket -> file)
// in the same process. Counters: "MiB_per_s" and "cpu_s" (process CPU time) of each, and "ratio"
// = the transfer's time / the plain copy's time, "cpu_ratio" the same for CPU time. Needs
// prosody (scripts/install-deps.sh); the receiver runs in the same process, so both sides share
// one store here.
#include <benchmark/benchmark.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <fstream>
#include <thread>

#include "FileTransPeer.h"
#include "ProsodyServer.h"
#include "testing/TempEnv.h"

namespace fs = std::filesystem;
using namespace fttest;

namespace {

constexpr int64_t kSize = 256LL << 20;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void MakeFile(const fs::path& path) {
    std::ofstream out(path, std::ios::binary);
    std::vector<char> block(1 << 20);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<char>(i * 131 + 7);
    for (int64_t left = kSize; left > 0; left -= static_cast<int64_t>(block.size()))
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
}

// The reference: the file's bytes through one loopback socket into another file.
void PlainCopy(const fs::path& from, const fs::path& to) {
    int port = 0;
    int listener = LoopbackListener(&port);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    std::thread reader([&] {
        int s = accept(listener, nullptr, nullptr);
        std::ofstream out(to, std::ios::binary);
        std::vector<char> buf(200024);
        ssize_t n;
        while ((n = recv(s, buf.data(), buf.size(), 0)) > 0)
            out.write(buf.data(), n);
        close(s);
    });
    int s = socket(AF_INET, SOCK_STREAM, 0);
    connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    std::ifstream in(from, std::ios::binary);
    std::vector<char> buf(200024);
    while (in.read(buf.data(), static_cast<std::streamsize>(buf.size())) || in.gcount() > 0) {
        for (ssize_t off = 0; off < in.gcount();) {
            const ssize_t n = send(s, buf.data() + off, in.gcount() - off, 0);
            if (n <= 0)
                break;
            off += n;
        }
    }
    close(s);
    reader.join();
    close(listener);
}

void BM_PeerTransferOf256MiB(benchmark::State& state) {
    if (!ProsodyServer::Installed()) {
        state.SkipWithError("prosody is not installed");
        return;
    }
    std::signal(SIGPIPE, SIG_IGN);
    vt::test::TempEnv env;
    ProsodyServer server(env.path("prosody"), {{"alice", "pw-alice"}, {"bob", "pw-bob"}});
    if (!server.ready() || !CDataMgr::GetInstance()->Init("bench")) {
        state.SkipWithError("prosody did not start");
        return;
    }
    const fs::path file = env.path("data.bin");
    MakeFile(file);
    auto deps = [] {
        stFileTransDeps d;
        d.serverPorts = {FreePort()};
        d.localAddresses = [] { return std::vector<std::string>{"127.0.0.1"}; };
        return d;
    };
    Peer alice("alice", "pw-alice", server.c2sPort(), deps());
    Peer bob("bob", "pw-bob", server.c2sPort(), deps());
    if (!alice.Start() || !bob.Start()) {
        state.SkipWithError("login failed");
        return;
    }
    double copyTime = 0, copyCpu = 0, transferTime = 0, transferCpu = 0;
    int round = 0;
    for (auto _ : state) {
        const fs::path plain = env.path("plain" + std::to_string(round));
        double t0 = Now(), c0 = CpuSeconds();
        PlainCopy(file, plain);
        copyTime += Now() - t0;
        copyCpu += CpuSeconds() - c0;
        fs::remove(plain);

        const size_t offers = bob.ft().offers().size();
        const int closes = alice.ft().closes() + bob.ft().closes();
        const fs::path target = env.path("recv" + std::to_string(round++));
        t0 = Now();
        c0 = CpuSeconds();
        alice.ft().SendFile("bob@z/pc_win", file.string());
        vt::test::WaitUntil([&] { return bob.ft().offers().size() > offers; }, std::chrono::seconds(20));
        const Offer offer = bob.ft().offers().back();
        bob.ft().AcceptFile(offer.from, offer.sid, target.string(), offer.size);
        // both ends closed their stream
        vt::test::WaitUntil([&] { return alice.ft().closes() + bob.ft().closes() >= closes + 2; },
                            std::chrono::seconds(120));
        transferTime += Now() - t0;
        transferCpu += CpuSeconds() - c0;
        fs::remove(target);
    }
    const double n = static_cast<double>(state.iterations());
    const double mib = static_cast<double>(kSize >> 20);
    state.counters["MiB_per_s"] = transferTime > 0 ? mib * n / transferTime : 0;
    state.counters["cpu_s"] = transferCpu / n;
    state.counters["plain_MiB_per_s"] = copyTime > 0 ? mib * n / copyTime : 0;
    state.counters["plain_cpu_s"] = copyCpu / n;
    state.counters["ratio"] = copyTime > 0 ? transferTime / copyTime : 0;
    state.counters["cpu_ratio"] = copyCpu > 0 ? transferCpu / copyCpu : 0;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSize);
    alice.Stop();
    bob.Stop();
    delete CDataMgr::GetInstance();
}

}  // namespace

BENCHMARK(BM_PeerTransferOf256MiB)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
