#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "Relay.h"

namespace {

using namespace std::chrono_literals;

int Listen(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        return -1;
    port = ntohs(addr.sin_port);
    return fd;
}

int Connect(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A service that answers every read with its bytes twice, writing them whole before it reads again
// (as the service answers a burst of resent messages with their echoes and the copies for the other
// member), and a client that writes a burst larger than all the socket buffers on the way while it
// reads the answers on a thread of its own: the relay must carry both ways at once, never waiting
// in a write for a peer that waits for it (a relay that did stalled with both buffers full).
TEST(RelayTest, AnEchoedBurstLargerThanTheSocketBuffersGoesThroughBothWays) {
    int servicePort = 0;
    const int listening = Listen(servicePort);
    ASSERT_GE(listening, 0);
    std::atomic<int> serviceFd{-1};
    std::thread service([listening, &serviceFd] {
        const int fd = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
        serviceFd = fd;
        char buffer[65536];
        for (ssize_t n; fd >= 0 && (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
            for (int copy = 0; copy < 2; ++copy)
                for (ssize_t sent = 0, m; sent < n; sent += m)
                    if ((m = ::send(fd, buffer + sent, static_cast<size_t>(n - sent), MSG_NOSIGNAL)) <= 0)
                        return;
    });

    soak::Relay relay;
    ASSERT_TRUE(relay.Start());
    relay.SetUpstream(servicePort);
    const int client = Connect(relay.port());
    ASSERT_GE(client, 0);

    constexpr size_t kBurst = 32 << 20;
    std::thread writer([client] {
        std::vector<char> chunk(65536, 'm');
        for (size_t sent = 0; sent < kBurst;) {
            const ssize_t n =
                ::send(client, chunk.data(), std::min(chunk.size(), kBurst - sent), MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += static_cast<size_t>(n);
        }
    });
    size_t echoed = 0;
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    std::vector<char> buffer(65536);
    while (echoed < 2 * kBurst && std::chrono::steady_clock::now() < deadline) {
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, 200) <= 0)
            continue;
        const ssize_t n = ::recv(client, buffer.data(), buffer.size(), 0);
        if (n <= 0)
            break;
        echoed += static_cast<size_t>(n);
    }
    EXPECT_EQ(echoed, 2 * kBurst) << "the relay stalled";
    // ends a stalled writer, service and relay
    ::shutdown(client, SHUT_RDWR);
    writer.join();
    ::close(client);
    ::shutdown(listening, SHUT_RDWR);
    if (serviceFd >= 0)
        ::shutdown(serviceFd, SHUT_RDWR);
    service.join();
    if (serviceFd >= 0)
        ::close(serviceFd);
    ::close(listening);
}

}  // namespace
