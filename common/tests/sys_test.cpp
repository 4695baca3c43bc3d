// System, network and thread queries against what the system itself reports.
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "testing/TempEnv.h"
#include "utilix/SysUtil.h"
#include "win/Thread.h"
#include "win/Time.h"

namespace {

bool IsUpperHex(const std::string& s) {
    for (char c : s)
        if (!isdigit(static_cast<unsigned char>(c)) && !(c >= 'A' && c <= 'F'))
            return false;
    return true;
}

std::string BinDir() {
    const char* dir = getenv("VT_BIN_DIR");
    return dir ? dir : "";
}

bool IcmpSocketsPermitted() {
    int fd = socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

}  // namespace

TEST(System, ProcessQueries) {
    EXPECT_EQ(IsRunasAdmin(), geteuid() == 0);
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    EXPECT_EQ(GetPeerID(), host);
    EXPECT_EQ(VTCaptureStackBackTrace(), "CallStack:\n");

    std::string cpu = GetCpuID();
#if defined(__x86_64__) || defined(__i386__)
    EXPECT_EQ(cpu.size(), 16u);
    EXPECT_TRUE(IsUpperHex(cpu));
#endif
    EXPECT_EQ(std::string(GetCpuID()), cpu);

    SetLastError(ERROR_ACCESS_DENIED);
    RetrieveErrCall("SomeCall");
    RetrieveErrCall(nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST(System, LoadTimeStaysApartFromTheClients) {
    EXPECT_GT(utilix::g_nServerTime, 0);
    EXPECT_LE(utilix::g_nServerTime, static_cast<int64_t>(GetTickCount()));
    EXPECT_FALSE(g_bOnline);
    // The library must not offer a plain g_nServerTime the client's own could be bound to.
    void* lib = dlopen((BinDir() + "/libutilix.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(lib, nullptr);
    EXPECT_EQ(dlsym(lib, "g_nServerTime"), nullptr);
    EXPECT_NE(dlsym(lib, "g_bOnline"), nullptr);
    dlclose(lib);
}

TEST(System, Network) {
    std::vector<std::string> list = {"kept"};
    ASSERT_TRUE(GetLocalAddress(list, true, true));
    ASSERT_GE(list.size(), 1u);
    EXPECT_EQ(list[0], "kept");
    for (size_t i = 1; i < list.size(); ++i) {
        EXPECT_NE(list[i].rfind("127.", 0), 0u) << list[i];
        EXPECT_NE(list[i], "0.0.0.0");
    }
    std::string ip = GetLocalIP();
    EXPECT_NE(ip.rfind("127.", 0), 0u) << ip;
    std::vector<std::string> all;
    GetLocalAddress(all, false, false);
    if (all.empty())
        EXPECT_EQ(ip, "");
    else
        EXPECT_EQ(ip, all.front());

    std::string mac = GetMacAddr();
    if (!mac.empty()) {
        EXPECT_EQ(mac.size(), 12u);
        EXPECT_TRUE(IsUpperHex(mac));
        EXPECT_NE(mac, "000000000000");  // loopback has no hardware address
    }
}

TEST(System, Ping) {
    EXPECT_FALSE(ICMPPing("no-such-host.invalid"));
    EXPECT_FALSE(ICMPPing(""));
    EXPECT_FALSE(ICMPPing(nullptr));
    EXPECT_EQ(ICMPPing("127.0.0.1"), IcmpSocketsPermitted());
}

TEST(System, Versions) {
    std::string own = GetCurrentFileVersion();
    int a, b, c, d;
    char rest;
    EXPECT_EQ(sscanf(own.c_str(), "%d.%d.%d.%d%c", &a, &b, &c, &d, &rest), 4) << own;
    EXPECT_EQ(GetFileVersion(BinDir() + "/libutilix.so"), own);

    vt::test::TempEnv env;
    vt::test::WriteFile(env.path("notes.txt"), "text");
    EXPECT_EQ(GetFileVersion(env.path("notes.txt").string()), "");
    EXPECT_EQ(GetFileVersion("/bin/sh"), "");  // not ours
    EXPECT_EQ(GetFileVersion(""), "");
}

TEST(System, ThreadNames) {
    SetThreadName(static_cast<DWORD>(-1), "Veltis_IM_worker_long");
    EXPECT_EQ(GetThreadName(), "Veltis_IM_worker_long");
    SetThreadName(GetCurrentThreadId(), "sendThread");
    EXPECT_EQ(GetThreadName(), "sendThread");

    // Another thread of the process, by its id.
    DWORD tid = 0;
    std::atomic<bool> named{false}, done{false};
    std::thread worker([&] {
        tid = GetCurrentThreadId();
        named = true;
        while (!done)
            std::this_thread::yield();
    });
    while (!named)
        std::this_thread::yield();
    SetThreadName(tid, "pool_worker_number_7");
    std::ifstream comm("/proc/self/task/" + std::to_string(tid) + "/comm");
    std::string name;
    std::getline(comm, name);
    EXPECT_EQ(name, "pool_worker_num");
    done = true;
    worker.join();
}
