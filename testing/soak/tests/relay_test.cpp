#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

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

bool WaitFor(const std::function<bool()>& done, std::chrono::steady_clock::duration timeout,
             std::chrono::milliseconds step = 5ms) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(step);
    }
    return true;
}

// Sends `size` bytes of `fill`; false when the socket ends first.
bool SendAll(int fd, size_t size, char fill) {
    const std::vector<char> chunk(65536, fill);
    for (size_t sent = 0; sent < size;) {
        const ssize_t n = ::send(fd, chunk.data(), std::min(chunk.size(), size - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// Reads `size` bytes before the deadline, each handed to `check` with its offset; the count read.
size_t ReadFor(int fd, size_t size, std::chrono::steady_clock::duration timeout,
               const std::function<bool(size_t, char)>& check) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::vector<char> buffer(65536);
    size_t got = 0;
    while (got < size && std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0)
            continue;
        const ssize_t n = ::recv(fd, buffer.data(), std::min(buffer.size(), size - got), 0);
        if (n <= 0)
            break;
        for (ssize_t i = 0; i < n; ++i)
            if (!check(got + static_cast<size_t>(i), buffer[static_cast<size_t>(i)]))
                return got + static_cast<size_t>(i);
        got += static_cast<size_t>(n);
    }
    return got;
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

// One client stops reading while the service keeps writing to it (a core busy with a burst): the
// relay holds what it can for it and goes on carrying what that client sends and every other
// connection; when the client reads again it gets the held bytes whole and in order. A relay that
// waited in a write to that client stalled every connection.
TEST(RelayTest, AClientThatStopsReadingHoldsUpNeitherWhatItSendsNorAnotherConnection) {
    int servicePort = 0;
    const int listening = Listen(servicePort);
    ASSERT_GE(listening, 0);
    // each connection names itself by its first byte: 'F' is written to without end (byte i is
    // i % 251) while what it sends is counted, 'E' has what it sends echoed
    std::atomic<size_t> flooded{0}, fromFlooded{0};
    std::vector<int> accepted;
    std::vector<std::thread> handlers;
    std::thread service([&] {
        for (int i = 0; i < 2; ++i) {
            const int fd = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
            char kind = 0;
            if (fd < 0)
                return;
            accepted.push_back(fd);
            if (::recv(fd, &kind, 1, MSG_WAITALL) != 1)
                return;
            if (kind == 'F') {
                handlers.emplace_back([fd, &flooded] {
                    std::vector<char> chunk(65536);
                    for (size_t at = 0;;) {
                        for (size_t j = 0; j < chunk.size(); ++j)
                            chunk[j] = static_cast<char>((at + j) % 251);
                        const ssize_t n = ::send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL);
                        if (n <= 0)
                            return;
                        flooded = at += static_cast<size_t>(n);
                    }
                });
                handlers.emplace_back([fd, &fromFlooded] {
                    char buffer[65536];
                    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
                        fromFlooded += static_cast<size_t>(n);
                });
            } else {
                handlers.emplace_back([fd] {
                    char buffer[65536];
                    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
                        if (::send(fd, buffer, static_cast<size_t>(n), MSG_NOSIGNAL) != n)
                            return;
                });
            }
        }
    });

    soak::Relay relay;
    ASSERT_TRUE(relay.Start());
    relay.SetUpstream(servicePort);
    const int stalled = Connect(relay.port());
    ASSERT_GE(stalled, 0);
    ASSERT_TRUE(SendAll(stalled, 1, 'F'));
    // every buffer on the way to this client is full: the service's writes stop
    size_t last = 0;
    EXPECT_TRUE(WaitFor(
        [&] {
            const size_t now = flooded;
            return std::exchange(last, now) == now && now > (1u << 20);
        },
        10s, 200ms));

    constexpr size_t kSent = 8 << 20;
    std::thread sender([stalled] { SendAll(stalled, kSent, 's'); });
    const int other = Connect(relay.port());
    ASSERT_GE(other, 0);
    constexpr size_t kEchoed = 1 << 20;
    std::thread otherSender([other] { SendAll(other, 1 + kEchoed, 'E'); });
    EXPECT_EQ(ReadFor(other, kEchoed, 10s, [](size_t, char c) { return c == 'E'; }), kEchoed)
        << "another connection stalled behind the client that does not read";
    EXPECT_TRUE(WaitFor([&] { return fromFlooded == kSent; }, 10s))
        << "what the client that does not read sent reached the service only to " << fromFlooded;
    EXPECT_EQ(
        ReadFor(stalled, 4 << 20, 10s, [](size_t at, char c) { return c == static_cast<char>(at % 251); }),
        size_t{4} << 20)
        << "the bytes held for the client came broken or not at all";

    for (int fd : {stalled, other})
        ::shutdown(fd, SHUT_RDWR);
    sender.join();
    otherSender.join();
    ::shutdown(listening, SHUT_RDWR);
    service.join();
    for (int fd : accepted)
        ::shutdown(fd, SHUT_RDWR);
    for (std::thread& t : handlers)
        t.join();
    for (int fd : accepted)
        ::close(fd);
    for (int fd : {stalled, other, listening})
        ::close(fd);
}

}  // namespace
