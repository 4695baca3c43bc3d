// User-to-user file transfer between two clients on prosody, an independent XMPP server with its
// own SOCKS5 proxy: files arrive byte-identical directly and through the proxy; refusals,
// declines, cancels and switches end in their states on both sides; a dead stream host fails
// fast; a receiver whose disk is full ends in an error state and keeps no partial file. The
// receiving user runs in a child process, so each side has a store of its own.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <map>
#include <random>

#include <gloox/iq.h>
#include <gloox/tag.h>

#include "FileTransPeer.h"
#include "Bodies/Bodies.h"
#include "Logic/FileTransStanza.h"
#include "ProsodyServer.h"
#include "testing/ChildProcess.h"
#include "testing/TempEnv.h"

using namespace fttest;
namespace fs = std::filesystem;
using std::chrono::seconds;
using vt::test::WaitUntil;

// Every close in this program, gloox's too, counting those of a number that was not open: the
// trace of a descriptor closed twice, whose second close may hit another thread's file.
static std::atomic<int> g_badCloses{0};
extern "C" __attribute__((visibility("default"))) int close(int fd) {
    const long r = syscall(SYS_close, fd);
    if (r != 0 && errno == EBADF)
        ++g_badCloses;
    return static_cast<int>(r);
}

namespace {

constexpr int64_t kMiB = 1 << 20;

// A file of pseudo-random bytes.
void MakeFile(const fs::path& path, int64_t size) {
    std::ofstream out(path, std::ios::binary);
    std::mt19937_64 rng(static_cast<uint64_t>(size));
    std::vector<uint64_t> block(kMiB / 8);
    for (int64_t left = size; left > 0;) {
        for (auto& v : block)
            v = rng();
        const int64_t n = std::min<int64_t>(left, kMiB);
        out.write(reinterpret_cast<const char*>(block.data()), n);
        left -= n;
    }
}

bool SameBytes(const fs::path& a, const fs::path& b) {
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    if (!fa || !fb || fs::file_size(a) != fs::file_size(b))
        return false;
    std::vector<char> ba(kMiB), bb(kMiB);
    while (fa && fb) {
        fa.read(ba.data(), kMiB);
        fb.read(bb.data(), kMiB);
        if (fa.gcount() != fb.gcount() || !std::equal(ba.begin(), ba.begin() + fa.gcount(), bb.begin()))
            return false;
    }
    return true;
}

void Touch(const fs::path& p) { std::ofstream(p) << "1"; }

// The answer of the service's proxy query, listing one stream host.
void FeedProxyHost(Peer& peer, const std::string& jid, int port) {
    peer.OnReceiveThread([&] {
        gloox::Tag query("query");
        query.setXmlns("proxy.file.solvar");
        auto* host = new gloox::Tag(&query, "streamhost");
        host->addAttribute("jid", jid);
        host->addAttribute("host", "127.0.0.1");
        host->addAttribute("port", port);
        gloox::IQ iq(gloox::IQ::Result, gloox::JID(jid));
        iq.addExtension(new CFileTransStanza(&query));
        peer.ft().handleIqID(iq, 0);
    });
}

#define CHILD_CHECK(cond, code)                              \
    do {                                                     \
        if (!(cond)) {                                       \
            fprintf(stderr, "receiver: %s failed\n", #cond); \
            return code;                                     \
        }                                                    \
    } while (0)

stFileTransDeps Deps() {
    stFileTransDeps deps;
    deps.store = CDataMgr::GetInstance();
    deps.serverPorts = {FreePort()};
    deps.localAddresses = [] { return std::vector<std::string>{"127.0.0.1"}; };
    return deps;
}

// What the receiving user does with his first offer; its exit code, 0 when all went as expected.
using Scenario = int (*)(Peer& bob, const Offer& offer, const vt::test::ChildArgs& args);

std::map<std::string, Scenario>& Scenarios() {
    static std::map<std::string, Scenario> scenarios;
    return scenarios;
}

#define RECEIVER_SCENARIO(name)                                                         \
    int name(Peer& bob, const Offer& offer, const vt::test::ChildArgs& args);           \
    [[maybe_unused]] const bool name##Added = Scenarios().emplace(#name, &name).second; \
    int name([[maybe_unused]] Peer& bob, [[maybe_unused]] const Offer& offer,           \
             [[maybe_unused]] const vt::test::ChildArgs& args)

// Bob on prosody's port args[0]; he makes the file args[1] once he is online, then runs the
// scenario args[2] on his first offer with the arguments after it.
VT_CHILD_BODY(FileTransReceiver) {
    const int port = std::stoi(args.at(0));
    const fs::path ready = args.at(1);
    const Scenario scenario = Scenarios().at(args.at(2));
    const vt::test::ChildArgs scenarioArgs(args.begin() + 3, args.end());
    if (!CDataMgr::GetInstance()->Init("bob"))
        return 2;
    Peer bob("bob", "pw-bob", port, Deps());
    if (!bob.Start())
        return 3;
    Touch(ready);
    if (!WaitUntil([&] { return !bob.ft().offers().empty(); }, seconds(30)))
        return 4;
    const int rc = scenario(bob, bob.ft().offers().front(), scenarioArgs);
    bob.Stop();
    return rc;
}

class FileTransTest : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        if (!ProsodyServer::Installed())
            GTEST_SKIP() << "prosody is not installed (scripts/install-deps.sh installs it)";
        std::signal(SIGPIPE, SIG_IGN);
        server = std::make_unique<ProsodyServer>(
            env.path("prosody"),
            std::vector<std::pair<std::string, std::string>>{{"alice", "pw-alice"}, {"bob", "pw-bob"}});
        ASSERT_TRUE(server->ready()) << server->log();
    }
    void TearDown() override {
        if (receiver > 0)
            vt::test::WaitChild(receiver, seconds(5));
        sender.reset();
        delete CDataMgr::GetInstance();
        server.reset();
    }

    // Starts bob in a child process with the named scenario (RECEIVER_SCENARIO) and its arguments.
    void StartReceiver(const std::string& scenario, const vt::test::ChildArgs& scenarioArgs = {}) {
        const fs::path ready = env.path("bob.ready");
        vt::test::ChildArgs args{std::to_string(server->c2sPort()), ready.string(), scenario};
        args.insert(args.end(), scenarioArgs.begin(), scenarioArgs.end());
        receiver = vt::test::StartChild("FileTransReceiver", args);
        ASSERT_GT(receiver, 0);
        ASSERT_TRUE(WaitUntil([&] { return fs::exists(ready) || WaitChildNow(); }, seconds(20)));
        ASSERT_TRUE(fs::exists(ready)) << "receiver ended with " << receiverRc;
    }
    // Starts alice here.
    Peer& StartSender(stFileTransDeps deps) {
        EXPECT_TRUE(CDataMgr::GetInstance()->Init("alice"));
        sender = std::make_unique<Peer>("alice", "pw-alice", server->c2sPort(), std::move(deps));
        EXPECT_TRUE(sender->Start());
        return *sender;
    }
    int ReceiverResult(seconds timeout = seconds(120)) {
        if (receiverRc == -2)
            receiverRc = vt::test::WaitChild(receiver, timeout);
        receiver = -1;
        return receiverRc;
    }
    bool WaitChildNow() {
        int status = 0;
        if (waitpid(receiver, &status, WNOHANG) != receiver)
            return false;
        receiverRc = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        receiver = -1;
        return true;
    }

    std::unique_ptr<ProsodyServer> server;
    std::unique_ptr<Peer> sender;
    pid_t receiver = -1;
    int receiverRc = -2;
};

std::string BobJid() { return "bob@z/pc_win"; }

// Accepts into target (args[0]) and expects the end state args[1]; in state 1 the file equals
// args[2], in any other there is none.
RECEIVER_SCENARIO(AcceptAndExpect) {
    const fs::path target = args.at(0);
    const int state = std::stoi(args.at(1));
    CHILD_CHECK(StoredState(offer.sid) == 0, 5);
    bob.ft().AcceptFile(offer.from, offer.sid, target.string(), offer.size);
    CHILD_CHECK(WaitUntil([&] { return StoredState(offer.sid) == state; }, seconds(120)), 6);
    if (state == 1)
        CHILD_CHECK(SameBytes(target, args.at(2)), 7);
    else
        CHILD_CHECK(!fs::exists(target), 8);
    return 0;
}

// Accepts into target and waits until the first bytes are there.
bool AcceptUntilBytesArrive(Peer& bob, const Offer& offer, const fs::path& target) {
    bob.ft().AcceptFile(offer.from, offer.sid, target.string(), offer.size);
    return WaitUntil(
        [&] {
            std::error_code ec;
            return fs::file_size(target, ec) > 0 && !ec;
        },
        seconds(30));
}

struct RouteCase {
    const char* name;
    bool proxy;
};

class FileTransRouteTest : public FileTransTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(FileTransRouteTest, TwoHundredMegabytesArriveByteIdentical) {
    const fs::path file = env.path("data.bin");
    MakeFile(file, 200 * kMiB);
    StartReceiver("AcceptAndExpect", {env.path("recv/data.bin").string(), "1", file.string()});
    fs::create_directories(env.path("recv"));
    stFileTransDeps deps = Deps();
    if (GetParam().proxy)  // no own stream host: prosody's proxy is the only way
        deps.localAddresses = [] { return std::vector<std::string>(); };
    Peer& alice = StartSender(std::move(deps));
    if (GetParam().proxy)
        FeedProxyHost(alice, "proxy.z", server->proxyPort());
    const std::string sid = alice.ft().SendFile(BobJid(), file.string());
    ASSERT_FALSE(sid.empty());
    EXPECT_TRUE(WaitUntil([&] { return StoredState(sid) == 3; }, seconds(120))) << StoredState(sid);
    EXPECT_EQ(ReceiverResult(), 0);
}

// Two offers to one peer, accepted back to back: both streams negotiate at the same time, and
// each side's bytestream stanzas and gloox's stream connects all run on its receive loop.
// Waits for a second offer and accepts both into the folder args[0]; they must equal args[1]
// ("first.bin") and args[2].
RECEIVER_SCENARIO(AcceptsBothOffers) {
    const fs::path recvDir = args.at(0);
    CHILD_CHECK(WaitUntil([&] { return bob.ft().offers().size() == 2; }, seconds(30)), 5);
    const std::vector<Offer> offers = bob.ft().offers();
    for (const Offer& each : offers)
        bob.ft().AcceptFile(each.from, each.sid, (recvDir / each.name).string(), each.size);
    for (const Offer& each : offers) {
        CHILD_CHECK(WaitUntil([&] { return StoredState(each.sid) == 1; }, seconds(60)), 6);
        CHILD_CHECK(SameBytes(recvDir / each.name, each.name == "first.bin" ? args.at(1) : args.at(2)), 7);
    }
    CHILD_CHECK(bob.streamStanzasOffLoop() == 0, 8);
    CHILD_CHECK(bob.streamConnects() > 0 && bob.streamConnectsOffLoop() == 0, 9);
    return 0;
}

TEST_P(FileTransRouteTest, TwoOffersAcceptedAtOnceBothArrive) {
    const fs::path first = env.path("first.bin");
    const fs::path second = env.path("second.bin");
    MakeFile(first, 8 * kMiB);
    MakeFile(second, 8 * kMiB + 4321);
    fs::create_directories(env.path("recv"));
    StartReceiver("AcceptsBothOffers", {env.path("recv").string(), first.string(), second.string()});
    stFileTransDeps deps = Deps();
    if (GetParam().proxy)
        deps.localAddresses = [] { return std::vector<std::string>(); };
    Peer& alice = StartSender(std::move(deps));
    if (GetParam().proxy)
        FeedProxyHost(alice, "proxy.z", server->proxyPort());
    const std::string sid1 = alice.ft().SendFile(BobJid(), first.string());
    const std::string sid2 = alice.ft().SendFile(BobJid(), second.string());
    ASSERT_FALSE(sid1.empty());
    ASSERT_FALSE(sid2.empty());
    ASSERT_NE(sid1, sid2);
    EXPECT_TRUE(WaitUntil([&] { return StoredState(sid1) == 3 && StoredState(sid2) == 3; }, seconds(60)))
        << StoredState(sid1) << " " << StoredState(sid2);
    EXPECT_EQ(alice.streamStanzasOffLoop(), 0);
    EXPECT_EQ(alice.streamConnectsOffLoop(), 0);
    EXPECT_EQ(ReceiverResult(), 0);
}

INSTANTIATE_TEST_SUITE_P(Routes, FileTransRouteTest,
                         ::testing::Values(RouteCase{"Direct", false}, RouteCase{"ThroughProxy", true}),
                         [](const auto& info) { return std::string(info.param.name); });

RECEIVER_SCENARIO(DeclinesTheRenamedProgram) {
    CHILD_CHECK(offer.name == "Setup.EXE重命名", 5);
    bob.ft().DeclineFile(offer.from, offer.sid);
    return 0;
}

TEST_F(FileTransTest, DeclinedOfferEndsRefusedAndExeNamesAreRenamed) {
    const fs::path file = env.path("Setup.EXE");
    MakeFile(file, 1000);
    StartReceiver("DeclinesTheRenamedProgram");
    Peer& alice = StartSender(Deps());
    const std::string sid = alice.ft().SendFile(BobJid(), file.string());
    EXPECT_TRUE(WaitUntil([&] { return StoredState(sid) == 5; }, seconds(20))) << StoredState(sid);
    EXPECT_EQ(ReceiverResult(), 0);
}

struct CancelCase {
    const char* name;
    bool toOffline;
    int senderState;
    int receiverState;
    bool refusedAtOnce;  // the receiver's refusal arrives before the cancelling call returns
};

class FileTransCancelTest : public FileTransTest, public ::testing::WithParamInterface<CancelCase> {};

// Makes the file args[0], then waits for the state args[1] without answering.
RECEIVER_SCENARIO(WaitsUnansweredForTheState) {
    Touch(args.at(0));
    const int expected = std::stoi(args.at(1));
    CHILD_CHECK(WaitUntil([&] { return StoredState(offer.sid) == expected; }, seconds(20)), 5);
    return 0;
}

TEST_P(FileTransCancelTest, UnansweredOfferEndsOnBothSides) {
    const fs::path file = env.path("a.txt");
    MakeFile(file, 5000);
    const fs::path seen = env.path("offer.seen");
    StartReceiver("WaitsUnansweredForTheState", {seen.string(), std::to_string(GetParam().receiverState)});
    Peer& alice = StartSender(Deps());
    const std::string sid = alice.ft().SendFile(BobJid(), file.string());
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(seen); }, seconds(20)));
    if (GetParam().refusedAtOnce)
        alice.HoldCallersUntil([&] { return alice.ft().requestErrors() > 0; });
    alice.ft().CancelSend(BobJid(), sid, GetParam().toOffline);
    if (GetParam().refusedAtOnce)
        EXPECT_EQ(alice.ft().requestErrors(), 1);
    EXPECT_EQ(StoredState(sid), GetParam().senderState);
    EXPECT_EQ(ReceiverResult(seconds(30)), 0);
    // the receiver's refusal of the cancelled offer comes back; the state holds
    EXPECT_TRUE(WaitUntil([&] { return StoredState(sid) == GetParam().senderState; }, seconds(5)));
}

INSTANTIATE_TEST_SUITE_P(Cancels, FileTransCancelTest,
                         ::testing::Values(CancelCase{"Cancel", false, 6, 8, false},
                                           CancelCase{"SwitchToOffline", true, 11, 12, false},
                                           CancelCase{"CancelRefusedAtOnce", false, 6, 8, true},
                                           CancelCase{"SwitchRefusedAtOnce", true, 11, 12, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Accepts into args[0] and cancels once bytes arrive.
RECEIVER_SCENARIO(CancelsHalfway) {
    const fs::path target = args.at(0);
    CHILD_CHECK(AcceptUntilBytesArrive(bob, offer, target), 5);
    CHILD_CHECK(bob.ft().RunningTransfers() == 1, 9);
    CHILD_CHECK(bob.ft().Cancel(offer.sid), 6);
    CHILD_CHECK(StoredState(offer.sid) == 4, 7);
    CHILD_CHECK(!fs::exists(target), 8);
    CHILD_CHECK(bob.ft().RunningTransfers() == 0, 10);
    return 0;
}

TEST_F(FileTransTest, ReceiverCancelHalfwayKeepsNoPartialFile) {
    const fs::path file = env.path("big.bin");
    MakeFile(file, 200 * kMiB);
    const fs::path target = env.path("recv/big.bin");
    fs::create_directories(env.path("recv"));
    StartReceiver("CancelsHalfway", {target.string()});
    Peer& alice = StartSender(Deps());
    const std::string sid = alice.ft().SendFile(BobJid(), file.string());
    EXPECT_EQ(alice.ft().RunningTransfers(), 1u);
    EXPECT_TRUE(WaitUntil([&] { return StoredState(sid) == 9; }, seconds(60))) << StoredState(sid);
    EXPECT_TRUE(WaitUntil([&] { return alice.ft().RunningTransfers() == 0; }, seconds(10)));
    EXPECT_EQ(ReceiverResult(), 0);
}

// Accepts into args[0], makes the file args[1] once bytes arrive, and waits for the sender's end.
RECEIVER_SCENARIO(WaitsForTheSenderToLeave) {
    const fs::path target = args.at(0);
    CHILD_CHECK(AcceptUntilBytesArrive(bob, offer, target), 5);
    Touch(args.at(1));
    CHILD_CHECK(WaitUntil([&] { return StoredState(offer.sid) == 8; }, seconds(30)), 6);
    CHILD_CHECK(!fs::exists(target), 7);
    return 0;
}

TEST_F(FileTransTest, SenderGoingOfflineHalfwayEndsBothSides) {
    const fs::path file = env.path("big.bin");
    MakeFile(file, 200 * kMiB);
    const fs::path target = env.path("recv/big.bin");
    const fs::path started = env.path("started");
    fs::create_directories(env.path("recv"));
    StartReceiver("WaitsForTheSenderToLeave", {target.string(), started.string()});
    Peer& alice = StartSender(Deps());
    const std::string sid = alice.ft().SendFile(BobJid(), file.string());
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(started); }, seconds(30)));
    alice.Stop();  // the connection ends: its streams are cancelled
    // the client kept its user name (a logout clears it, and then the state is 15)
    EXPECT_EQ(StoredState(sid), 9);
    EXPECT_EQ(ReceiverResult(), 0);
}

// AcceptAndExpect on a file system that takes one MiB, then reports no room.
RECEIVER_SCENARIO(AcceptsOnAFullDisk) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{static_cast<rlim_t>(kMiB), static_cast<rlim_t>(kMiB)};
    setrlimit(RLIMIT_FSIZE, &limit);
    return AcceptAndExpect(bob, offer, args);
}

TEST_F(FileTransTest, FullDiskOnTheReceiverEndsInAnErrorState) {
    // larger than the loopback's socket buffers can hold: a file that fits in them is all sent
    // before the receiver fails, and the sender rightly ends it as sent
    const fs::path file = env.path("big.bin");
    MakeFile(file, 64 * kMiB);
    const fs::path target = env.path("recv/big.bin");
    fs::create_directories(env.path("recv"));
    StartReceiver("AcceptsOnAFullDisk", {target.string(), "7", file.string()});
    Peer& alice = StartSender(Deps());
    const std::string sid = alice.ft().SendFile(BobJid(), file.string());
    EXPECT_TRUE(WaitUntil([&] { return StoredState(sid) == 9; }, seconds(30))) << StoredState(sid);
    EXPECT_EQ(ReceiverResult(), 0);
}

// Accepts into args[0]; the stream host is dead. Stays until the file args[1] is there.
RECEIVER_SCENARIO(AcceptsFromADeadStreamHost) {
    const auto start = std::chrono::steady_clock::now();
    bob.ft().AcceptFile(offer.from, offer.sid, args.at(0), offer.size);
    CHILD_CHECK(WaitUntil([&] { return StoredState(offer.sid) == 7; }, seconds(10)), 5);
    CHILD_CHECK(std::chrono::steady_clock::now() - start < seconds(5), 6);
    // the failed connect, which gloox reports to its bytestream manager, ran on the receive loop
    CHILD_CHECK(bob.streamConnects() > 0 && bob.streamConnectsOffLoop() == 0, 7);
    // bob's refusal of the stream goes out after his own end state: he stays until alice has it
    WaitUntil([&] { return fs::exists(args.at(1)); }, seconds(20));
    return 0;
}

TEST_F(FileTransTest, UnreachableStreamHostFailsFast) {
    const fs::path file = env.path("x.bin");
    MakeFile(file, 100000);
    const fs::path done = env.path("done");
    StartReceiver("AcceptsFromADeadStreamHost", {env.path("x.recv").string(), done.string()});
    stFileTransDeps deps = Deps();
    deps.localAddresses = [] { return std::vector<std::string>(); };
    Peer& alice = StartSender(std::move(deps));
    FeedProxyHost(alice, "proxy.z", FreePort());  // nothing listens there
    const std::string sid = alice.ft().SendFile(BobJid(), file.string());
    EXPECT_TRUE(WaitUntil([&] { return StoredState(sid) == 5; }, seconds(10))) << StoredState(sid);
    Touch(done);
    EXPECT_EQ(ReceiverResult(seconds(20)), 0);
}

// Bob's connection ends while his data thread still connects a stream: the end waits for that
// connect, whose gloox part needs bob's receive thread, and both finish.
// Accepts into args[0] and ends the connection while the stream connects; then makes the file
// args[1].
RECEIVER_SCENARIO(EndsWhileAStreamConnects) {
    const std::thread::id scenario = std::this_thread::get_id();
    // the data thread's calls to the receive thread return only once the connection ends
    bob.HoldCallersUntil([&] { return std::this_thread::get_id() == scenario || bob.disconnecting(); });
    bob.ft().AcceptFile(offer.from, offer.sid, args.at(0), offer.size);
    // the stream hosts were listed on the receive thread: the stream is being connected
    CHILD_CHECK(WaitUntil([&] { return bob.streamConnects() > 0; }, seconds(20)), 5);
    bob.Stop();
    CHILD_CHECK(bob.streamConnectsOffLoop() == 0, 6);
    Touch(args.at(1));
    return 0;
}

TEST_F(FileTransTest, ConnectionEndingWhileAStreamConnectsFinishes) {
    const fs::path file = env.path("x.bin");
    MakeFile(file, 100000);
    const fs::path done = env.path("done");
    StartReceiver("EndsWhileAStreamConnects", {env.path("x.recv").string(), done.string()});
    Peer& alice = StartSender(Deps());
    alice.ft().SendFile(BobJid(), file.string());
    EXPECT_TRUE(WaitUntil([&] { return fs::exists(done); }, seconds(30)));
    EXPECT_EQ(ReceiverResult(seconds(10)), 0);
}

// Makes the file args[0], then stays without answering until the file args[1] is there.
RECEIVER_SCENARIO(LeavesTheOfferUnanswered) {
    Touch(args.at(0));
    WaitUntil([&] { return fs::exists(args.at(1)); }, seconds(20));
    return 0;
}

TEST_F(FileTransTest, SendingRefusesBusyLockedAndMissingFiles) {
    const fs::path file = env.path("r.bin");
    MakeFile(file, 3000);
    const fs::path seen = env.path("offer.seen"), done = env.path("done");
    // bob leaves the offer unanswered until the end
    StartReceiver("LeavesTheOfferUnanswered", {seen.string(), done.string()});
    Peer& alice = StartSender(Deps());
    const std::string sid = alice.ft().SendFile(BobJid(), file.string());
    EXPECT_FALSE(sid.empty());
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(seen); }, seconds(20)));
    EXPECT_EQ(alice.ft().SendFile(BobJid(), file.string()), "__filesending");
    const fs::path locked = env.path("locked.bin");
    MakeFile(locked, 3000);
    const int fd = open(locked.c_str(), O_RDONLY);
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    EXPECT_EQ(alice.ft().SendFile(BobJid(), locked.string()), "__fileOccupied");
    close(fd);
    EXPECT_EQ(alice.ft().SendFile(BobJid(), env.path("missing.bin").string()), "");
    EXPECT_EQ(StoredState(sid), 2);
    Touch(done);
    EXPECT_EQ(ReceiverResult(seconds(30)), 0);
}

TEST_F(FileTransTest, ServerFallsBackToTheNextFreePort) {
    // the default ports, when 6666 can be taken here
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(6666);
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    const bool took6666 = bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && listen(fd, 1) == 0;
    {
        stFileTransDeps deps = Deps();
        deps.serverPorts = {6666, 6667, 6668};
        if (took6666 && !CanConnect(6667)) {
            Peer& alice = StartSender(std::move(deps));
            // client cores of tests running beside this one may have taken 6667 and 6668 meanwhile
            const int port = alice.ft().ListeningPort();
            if (port == 0)
                EXPECT_TRUE(CanConnect(6667) && CanConnect(6668)) << "no port while 6667 or 6668 was free";
            else
                EXPECT_TRUE(port == 6667 || port == 6668) << port;
            sender.reset();
        } else {
            std::cout << "port 6666 is in use elsewhere (or 6667 is): the default-port case is skipped\n";
        }
    }
    close(fd);
    // three taken ports: no local stream host
    std::vector<int> taken;
    std::vector<int> fds;
    for (int i = 0; i < 3; ++i) {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in b{};
        b.sin_family = AF_INET;
        bind(s, reinterpret_cast<sockaddr*>(&b), sizeof b);
        listen(s, 1);
        socklen_t len = sizeof b;
        getsockname(s, reinterpret_cast<sockaddr*>(&b), &len);
        taken.push_back(ntohs(b.sin_port));
        fds.push_back(s);
    }
    stFileTransDeps deps = Deps();
    deps.serverPorts = taken;
    const int badCloses = g_badCloses;
    Peer& alice = StartSender(std::move(deps));
    EXPECT_EQ(alice.ft().ListeningPort(), 0);
    EXPECT_EQ(g_badCloses, badCloses);
    for (int s : fds)
        close(s);
}

}  // namespace
