/*
 * Exercises the UDP socket wrapper over loopback against a small peer thread, covering one request
 * with its reply, a name that cannot be resolved and a receive that times out. The wrapper makes
 * its socket on the first send, so the tests send before they set a timeout or receive.
 */
#include <cstring>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Common/NmSocket.h"

namespace {

// A UDP peer on 127.0.0.1 that answers one datagram with "re:" + what it got.
class EchoPeer {
public:
    EchoPeer() {
        fd_ = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The zeroed address asks for port 0, so the kernel picks a free one and getsockname reads
        // it back. Binding before the thread starts means a datagram sent early waits in the
        // socket's buffer.
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] {
            char buf[512];
            sockaddr_in from{};
            socklen_t len = sizeof from;
            ssize_t n = recvfrom(fd_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
            if (n > 0) {
                got_.assign(buf, static_cast<size_t>(n));
                std::string reply = "re:" + got_;
                sendto(fd_, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), len);
            }
        });
    }
    ~EchoPeer() {
        shutdown(fd_, SHUT_RDWR);
        // The thread uses fd_ and got_, so it must have ended before the descriptor is closed and
        // the members go.
        thread_.join();
        close(fd_);
    }
    uint16_t port() const { return port_; }
    std::string got_;

private:
    int fd_ = -1;
    uint16_t port_ = 0;
    std::thread thread_;
};

TEST(NmSocketTest, OneDatagramOutAndOneBack) {
    EXPECT_TRUE(CNmSocket::InitWinsock());
    EchoPeer peer;
    CNmSocket s;
    EXPECT_TRUE(s.Shutdown(2)) << "no socket yet";
    const std::string request = "{\"cmd\":\"cgetServer\",\"areanum\":1}";
    EXPECT_EQ(s.SendTo(request.data(), request.size(), "127.0.0.1", peer.port()), int(request.size()));
    ASSERT_TRUE(s.SetRecvTimeout(5000));
    char buf[512];
    int n = s.RecvFrom(buf, sizeof buf);
    ASSERT_GT(n, 0);
    EXPECT_EQ(std::string(buf, n), "re:" + request);
    EXPECT_TRUE(s.Close());
    EXPECT_FALSE(s.Close());
}

TEST(NmSocketTest, UnknownHostsAndSilenceFail) {
    CNmSocket s;
    // The .invalid domain is reserved and never resolves.
    EXPECT_EQ(s.SendTo("x", 1, "no-such-host.invalid", 50000), -1);
    EXPECT_GE(s.GetSocket(), 0) << "the socket was made before the name failed";
    ASSERT_TRUE(s.SetRecvTimeout(50));
    char buf[16];
    EXPECT_EQ(s.RecvFrom(buf, sizeof buf), -1);
}

}  // namespace
