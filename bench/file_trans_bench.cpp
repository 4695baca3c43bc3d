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
#include <algorithm>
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

// alice and bob signed in to a prosody of their own in env, each with a transfer port of its own.
class BenchPeers {
    std::unique_ptr<ProsodyServer> m_server;  // made first, gone last

public:
    explicit BenchPeers(vt::test::TempEnv& env) {
        if (!ProsodyServer::Installed()) {
            m_error = "prosody is not installed";
            return;
        }
        std::signal(SIGPIPE, SIG_IGN);
        m_server = std::make_unique<ProsodyServer>(
            env.path("prosody"),
            std::vector<std::pair<std::string, std::string>>{{"alice", "pw-alice"}, {"bob", "pw-bob"}});
        if (!m_server->ready() || !CDataMgr::GetInstance()->Init("bench")) {
            m_error = "prosody did not start";
            return;
        }
        alice = std::make_unique<Peer>("alice", "pw-alice", m_server->c2sPort(), Deps());
        bob = std::make_unique<Peer>("bob", "pw-bob", m_server->c2sPort(), Deps());
        if (!alice->Start() || !bob->Start())
            m_error = "login failed";
    }
    // Empty when both are signed in.
    const std::string& error() const { return m_error; }

    std::unique_ptr<Peer> alice, bob;

private:
    static stFileTransDeps Deps() {
        stFileTransDeps d;
        d.store = CDataMgr::GetInstance();
        d.serverPorts = {FreePort()};
        d.localAddresses = [] { return std::vector<std::string>{"127.0.0.1"}; };
        return d;
    }

    std::string m_error;
};

void BM_PeerTransferOf256MiB(benchmark::State& state) {
    vt::test::TempEnv env;
    BenchPeers peers(env);
    if (!peers.error().empty()) {
        state.SkipWithError(peers.error().c_str());
        return;
    }
    Peer& alice = *peers.alice;
    Peer& bob = *peers.bob;
    const fs::path file = env.path("data.bin");
    MakeFile(file);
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

// A sparse file of the given size: zeros but for marked 4 KiB blocks at its start, across 2^31
// and 2^32 where it reaches them, and at its end.
void MakeSparseFile(const fs::path& path, int64_t size) {
    std::vector<int64_t> marks{0, (1LL << 31) - 2048, (1LL << 32) - 2048, size - 4096};
    std::erase_if(marks, [&](int64_t at) { return at + 4096 > size; });
    std::ofstream(path, std::ios::binary).close();
    fs::resize_file(path, static_cast<uintmax_t>(size));
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    for (int64_t at : marks) {
        std::vector<char> block(4096);
        for (size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<char>((at >> 20) + i * 31 + 1);
        out.seekp(at);
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
}

// The first offset where the two files differ, -1 when they are equal (the sizes first).
int64_t FirstDifference(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::file_size(a, ec) != fs::file_size(b, ec) || ec)
        return 0;
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    std::vector<char> ba(4 << 20), bb(4 << 20);
    for (int64_t at = 0;; at += static_cast<int64_t>(ba.size())) {
        fa.read(ba.data(), static_cast<std::streamsize>(ba.size()));
        fb.read(bb.data(), static_cast<std::streamsize>(bb.size()));
        const std::streamsize n = fa.gcount();
        if (n != fb.gcount())
            return at;
        const auto diff = std::mismatch(ba.begin(), ba.begin() + n, bb.begin());
        if (diff.first != ba.begin() + n)
            return at + (diff.first - ba.begin());
        if (n < static_cast<std::streamsize>(ba.size()))
            return -1;
    }
}

// One transfer of a file past 2^31 bytes (the argument), its arrival checked byte for byte
// against the sent file. Counters as above, without the plain copy; "differs_at" is -1.
void BM_PeerTransferOfABigFile(benchmark::State& state) {
    const int64_t size = state.range(0);
    vt::test::TempEnv env;
    BenchPeers peers(env);
    if (!peers.error().empty()) {
        state.SkipWithError(peers.error().c_str());
        return;
    }
    Peer& alice = *peers.alice;
    Peer& bob = *peers.bob;
    const fs::path file = env.path("big.bin");
    MakeSparseFile(file, size);
    double transferTime = 0, transferCpu = 0;
    int64_t differsAt = -1;
    int round = 0;
    for (auto _ : state) {
        const fs::path target = env.path("recv" + std::to_string(round++));
        const double t0 = Now(), c0 = CpuSeconds();
        const std::string sid = alice.ft().SendFile("bob@z/pc_win", file.string());
        if (!vt::test::WaitUntil(
                [&] {
                    const auto offers = bob.ft().offers();
                    return !offers.empty() && offers.back().sid == sid;
                },
                std::chrono::seconds(20))) {
            state.SkipWithError("no offer arrived");
            break;
        }
        const Offer offer = bob.ft().offers().back();
        if (offer.size != size) {
            state.SkipWithError(("offered size " + std::to_string(offer.size)).c_str());
            break;
        }
        const int closes = alice.ft().closes() + bob.ft().closes();
        bob.ft().AcceptFile(offer.from, offer.sid, target.string(), offer.size);
        // both ends closed their stream
        const bool ended = vt::test::WaitUntil(
            [&] { return alice.ft().closes() + bob.ft().closes() >= closes + 2; }, std::chrono::seconds(900));
        transferTime += Now() - t0;
        transferCpu += CpuSeconds() - c0;
        if (!ended) {
            state.SkipWithError("the transfer did not end");
            break;
        }
        state.PauseTiming();
        differsAt = FirstDifference(file, target);
        state.ResumeTiming();
        fs::remove(target);
        if (differsAt != -1) {
            state.SkipWithError(("the received file differs at " + std::to_string(differsAt)).c_str());
            break;
        }
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    const double mib = static_cast<double>(size >> 20);
    state.counters["MiB_per_s"] = transferTime > 0 ? mib * n / transferTime : 0;
    state.counters["cpu_s"] = transferCpu / n;
    state.counters["differs_at"] = static_cast<double>(differsAt);
    alice.Stop();
    bob.Stop();
    delete CDataMgr::GetInstance();
}

}  // namespace

BENCHMARK(BM_PeerTransferOf256MiB)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
// Past 2^31 and past 2^32 bytes, each a little over.
BENCHMARK(BM_PeerTransferOfABigFile)
    ->Arg((2LL << 30) + 12345)
    ->Arg((4LL << 30) + 12345)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
