// The network monitor in a network namespace of its own: an address added to its loopback
// interface is reported once the kernel announces it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include <arpa/inet.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Logic/NetworkMonitor.h"
#include "testing/ChildProcess.h"
#include "testing/Wait.h"

namespace {

// The child's exit code when it can't get a namespace. It differs from 0 and from the body's
// failure codes 2 to 5, so the test can tell "can't run here" from "ran and failed".
constexpr int kNoNamespace = 77;

// Adds address/8 to the loopback interface through rtnetlink; true when the kernel accepted it.
bool AddLoopbackAddress(const char* address) {
    int fd = socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd < 0)
        return false;
    struct {
        nlmsghdr header;
        ifaddrmsg message;
        char attributes[64];
    } request{};
    // The length counts only the header and the ifaddrmsg so far, 16 + 8 = 24 bytes. The loop
    // below extends it as it appends attributes.
    request.header.nlmsg_len = NLMSG_LENGTH(sizeof(ifaddrmsg));
    request.header.nlmsg_type = RTM_NEWADDR;
    // NLM_F_ACK makes the kernel answer on success too; without it the recv below would wait for a
    // reply that never comes. NLM_F_EXCL turns an address that is already there into an error.
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_CREATE | NLM_F_EXCL | NLM_F_ACK;
    request.message.ifa_family = AF_INET;
    request.message.ifa_prefixlen = 8;
    request.message.ifa_scope = RT_SCOPE_HOST;
    request.message.ifa_index = if_nametoindex("lo");
    in_addr ip{};
    inet_pton(AF_INET, address, &ip);
    for (unsigned short type : {IFA_LOCAL, IFA_ADDRESS}) {
        // Each attribute starts at the aligned end of what is already written. With 4 bytes of
        // header and 4 of address each, the length goes from 24 to 32 to 40, well within the 64
        // bytes kept for attributes.
        auto* attr = reinterpret_cast<rtattr*>(reinterpret_cast<char*>(&request) +
                                               NLMSG_ALIGN(request.header.nlmsg_len));
        attr->rta_type = type;
        attr->rta_len = RTA_LENGTH(sizeof ip);
        std::memcpy(RTA_DATA(attr), &ip, sizeof ip);
        request.header.nlmsg_len = NLMSG_ALIGN(request.header.nlmsg_len) + RTA_ALIGN(attr->rta_len);
    }
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    bool ok = sendto(fd, &request, request.header.nlmsg_len, 0, reinterpret_cast<sockaddr*>(&kernel),
                     sizeof kernel) > 0;
    char answer[512];
    if (ok) {
        ssize_t n = recv(fd, answer, sizeof answer, 0);
        auto* h = reinterpret_cast<nlmsghdr*>(answer);
        // An acknowledgement is an NLMSG_ERROR message whose error is 0; a refusal carries a
        // negative errno in the same field.
        ok = n > 0 && h->nlmsg_type == NLMSG_ERROR && reinterpret_cast<nlmsgerr*>(NLMSG_DATA(h))->error == 0;
    }
    close(fd);
    return ok;
}

// In a network namespace of its own, so the address never reaches the machine's loopback.
VT_CHILD_BODY(ReportsAnAddedAddress) {
    if (unshare(CLONE_NEWNET) != 0)
        return kNoNamespace;
    std::atomic<int> changes{0};
    CNetworkMonitor monitor([&] { ++changes; });
    // The monitor starts after unshare, so that it listens in the new namespace, and before the
    // address is added, so that the announcement can't come too early to be heard.
    if (!monitor.Start())
        return 2;
    if (!AddLoopbackAddress("127.0.0.2"))
        return 3;
    if (!vt::test::WaitUntil([&] { return changes != 0; }, std::chrono::seconds(5)))
        return 4;
    return CNetworkMonitor::DescribeFirstAddress().find("IP Address: 127.0.0.2") == 0 ? 0 : 5;
}

TEST(NetworkMonitorTest, AnAddedAddressIsReported) {
    const int result = vt::test::RunChild("ReportsAnAddedAddress");
    if (result == kNoNamespace)
        GTEST_SKIP() << "no network namespace of our own here";
    EXPECT_EQ(result, 0);
}

TEST(NetworkMonitorTest, StopsAndJoinsWhenDestroyed) {
    std::atomic<int> changes{0};
    {
        CNetworkMonitor monitor([&] { ++changes; });
        ASSERT_TRUE(monitor.Start());
        EXPECT_TRUE(monitor.IsRunning());
    }
    // Leaving the block is the only stop here, with no explicit call. The counter is declared
    // outside it because the callback refers to it for as long as the monitor lives.
    EXPECT_EQ(changes, 0);
}

}  // namespace
