// Messages sent to a published handle from another process: the peer is this test program run
// again with only the serving case selected.
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <QCoreApplication>
#include <QObject>
#include <gtest/gtest.h>

#include "testing/ChildProcess.h"
#include "testing/TempEnv.h"
#include "testing/Wait.h"
#include "win/Folders.h"
#include "win/Process.h"
#include "win/PublishedWindow.h"
#include "win/Sync.h"
#include "win/WinUser.h"

namespace {

constexpr UINT kPeerSum = WM_USER + 1;        // answers wParam * 1000 + lParam
constexpr UINT kPeerHang = WM_USER + 2;       // blocks until the release event is set
constexpr UINT kPeerUnpublish = WM_USER + 3;  // ends the publication, answers 1
constexpr char kPeerFileVar[] = "VT_PUBLISHED_PEER_FILE";

std::string PeerReleaseEventName(DWORD pid) { return "vt-published-peer-release-" + std::to_string(pid); }

HWND HandleFromText(const std::string& text) {
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(strtoull(text.c_str(), nullptr, 16)));
}

// The peer's answer to WM_COPYDATA: dwData, the byte count and a sum of the bytes in one number.
LRESULT PeerCopyDataDigest(WPARAM w, LPARAM l) {
    const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(l);
    if (!copy)
        return -1;
    uint64_t sum = 0;
    for (DWORD i = 0; i < copy->cbData; ++i)
        sum = sum * 31 + static_cast<const unsigned char*>(copy->lpData)[i];
    return LRESULT(w * 7 + copy->dwData * 1000003 + copy->cbData) ^ LRESULT(sum);
}

TEST(PublishedWindow, SendsInsideTheProcess) {
    QObject context;
    HWND local = RegisterWindowHandle(&context, [](HWND, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
        return msg == kPeerSum ? LRESULT(w * 1000) + l : 0;
    });
    ASSERT_NE(local, nullptr);
    HWND published = PublishWindowHandle(local);
    ASSERT_NE(published, nullptr);
    EXPECT_LE(reinterpret_cast<uintptr_t>(published), 0xFFFFFFFFu);
    EXPECT_EQ(PublishWindowHandle(local), published) << "published once";

    const struct {
        const char* name;
        HWND target;
        LRESULT sent;
        LRESULT result;
        DWORD error;
    } cases[] = {
        {"own handle", local, 1, 3004, ERROR_SUCCESS},
        {"own published handle", published, 1, 3004, ERROR_SUCCESS},
        {"nobody publishes it", reinterpret_cast<HWND>(uintptr_t(0x4000FFF1)), 0, -1,
         ERROR_INVALID_WINDOW_HANDLE},
        {"not a published value", reinterpret_cast<HWND>(uintptr_t(0x123)), 0, -1,
         ERROR_INVALID_WINDOW_HANDLE},
    };
    for (const auto& c : cases) {
        LRESULT result = -1;
        EXPECT_EQ(SendMessageTimeout(c.target, kPeerSum, 3, 4, SMTO_BLOCK, 2000, &result), c.sent) << c.name;
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
    EXPECT_TRUE(UnpublishWindowHandle(published));
    EXPECT_FALSE(UnpublishWindowHandle(published));
    DestroyWindowHandle(local);
}

// The peer: publishes a handle, writes it to the file named by the environment and serves until
// it is ended.
TEST(PublishedWindowPeer, DISABLED_Serve) {
    const char* file = getenv(kPeerFileVar);
    ASSERT_NE(file, nullptr);
    QObject context;
    HANDLE release = CreateEvent(nullptr, TRUE, FALSE, PeerReleaseEventName(GetCurrentProcessId()).c_str());
    ASSERT_NE(release, nullptr);
    HWND local =
        RegisterWindowHandle(&context, [release](HWND hwnd, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
            switch (msg) {
            case kPeerSum: return LRESULT(w * 1000) + l;
            case kPeerHang: return WaitForSingleObject(release, 30000) == WAIT_OBJECT_0 ? 1 : 0;
            case kPeerUnpublish: return UnpublishWindowHandle(hwnd);
            case WM_COPYDATA: return PeerCopyDataDigest(w, l);
            default: return 0;
            }
        });
    HWND published = PublishWindowHandle(local);
    ASSERT_NE(published, nullptr);
    char text[32];
    snprintf(text, sizeof text, "%llx\n",
             static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(published)));
    std::string tmp = std::string(file) + ".tmp";
    vt::test::WriteFile(tmp, text);
    ASSERT_EQ(rename(tmp.c_str(), file), 0);
    QCoreApplication::exec();
}

class PublishedWindowAcross : public vt::test::TempEnvTest {};

TEST_F(PublishedWindowAcross, AnotherProcessSendsToThePublishedHandle) {
    const std::string file = env.path("peer").string();
    HANDLE peer = nullptr;
    DWORD pid = 0;
    StartOptions options;
    options.environment = {std::string(kPeerFileVar) + "=" + file};
    ASSERT_TRUE(
        StartProcess(GetProgramPath(),
                     {"--gtest_filter=PublishedWindowPeer.DISABLED_Serve", "--gtest_also_run_disabled_tests"},
                     options, &peer, &pid));
    // The peer serves until it is ended, also when a check below fails.
    std::unique_ptr<void, void (*)(HANDLE)> peerGuard(peer, [](HANDLE p) {
        TerminateProcess(p, 9);
        WaitForSingleObject(p, 30000);
        CloseHandle(p);
    });
    ASSERT_TRUE(vt::test::WaitUntil([&] { return !vt::test::ReadFile(file).empty(); }));
    HWND published = HandleFromText(vt::test::ReadFile(file));

    LRESULT result = -1;
    EXPECT_NE(SendMessageTimeout(published, kPeerSum, 7, 5, SMTO_BLOCK, 5000, &result), 0);
    EXPECT_EQ(result, 7005);
    EXPECT_NE(SendMessageTimeout(published, kPeerSum, 1, -1, SMTO_BLOCK, 5000, &result), 0);
    EXPECT_EQ(result, 999);

    // A hung receiver: the sender gives up after its time-out; the receiver still serves later.
    result = -1;
    EXPECT_EQ(SendMessageTimeout(published, kPeerHang, 0, 0, SMTO_BLOCK, 200, &result), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_TIMEOUT));
    EXPECT_EQ(result, -1);
    HANDLE release = OpenEvent(EVENT_MODIFY_STATE, FALSE, PeerReleaseEventName(pid).c_str());
    ASSERT_NE(release, nullptr);
    SetEvent(release);
    CloseHandle(release);
    EXPECT_NE(SendMessageTimeout(published, kPeerSum, 2, 2, SMTO_BLOCK, 5000, &result), 0);
    EXPECT_EQ(result, 2002);

    // WM_COPYDATA carries its bytes: none, a few, and more than one socket buffer.
    std::string big(300000, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = char(i * 131 % 251);
    const std::string blocks[] = {"", "report: Login successful", big};
    for (const std::string& block : blocks) {
        std::string data = block;
        COPYDATASTRUCT copy{42, DWORD(data.size()), data.empty() ? nullptr : data.data()};
        result = -1;
        EXPECT_NE(SendMessageTimeout(published, WM_COPYDATA, 5, reinterpret_cast<LPARAM>(&copy), SMTO_BLOCK,
                                     5000, &result),
                  0)
            << block.size();
        EXPECT_EQ(result, PeerCopyDataDigest(5, reinterpret_cast<LPARAM>(&copy))) << block.size();
    }
    COPYDATASTRUCT tooBig{0, kMaxCopyDataBytes + 1, big.data()};
    EXPECT_EQ(SendMessageTimeout(published, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&tooBig), SMTO_BLOCK,
                                 5000, &result),
              0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));

    EXPECT_NE(SendMessageTimeout(published, kPeerUnpublish, 0, 0, SMTO_BLOCK, 5000, &result), 0);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(SendMessageTimeout(published, kPeerSum, 1, 1, SMTO_BLOCK, 2000, &result), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
}

// As "nobody", listens under the window name of the given user and id, says so on the pipe and
// stays until it is ended. Arguments: the user, the id, and the pipe's two ends.
VT_CHILD_BODY(SquatsOnAWindowName) {
    const unsigned ownUid = unsigned(std::stoul(args.at(0)));
    const uint32_t id = uint32_t(std::stoul(args.at(1)));
    close(std::stoi(args.at(2)));
    const int ready = std::stoi(args.at(3));
    if (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0)
        return 1;
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    int n = snprintf(addr.sun_path + 1, sizeof addr.sun_path - 1, "vt-wnd-%u-%08x", ownUid, id);
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), socklen_t(offsetof(sockaddr_un, sun_path) + 1 + n)) !=
            0 ||
        listen(fd, 4) != 0)
        return 2;
    (void)!write(ready, "r", 1);
    close(ready);
    // Stays until the test ends it.
    for (;;)
        pause();
}

// A listener of another user under one of our names is never talked to.
TEST(PublishedWindowAcrossUsers, ListenerOfAnotherUserIsRefused) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs to start a process as another user";
    const uint32_t id = 0x4000ABCD;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const unsigned ownUid = geteuid();
    pid_t squatter = vt::test::StartChild(
        "SquatsOnAWindowName",
        {std::to_string(ownUid), std::to_string(id), std::to_string(ready[0]), std::to_string(ready[1])},
        {ready[0], ready[1]});
    ASSERT_GT(squatter, 0);
    close(ready[1]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    LRESULT result = -1;
    EXPECT_EQ(
        SendMessageTimeout(reinterpret_cast<HWND>(uintptr_t(id)), kPeerSum, 1, 1, SMTO_BLOCK, 2000, &result),
        0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    kill(squatter, SIGKILL);
    vt::test::WaitChild(squatter, std::chrono::seconds(10));
}

}  // namespace
