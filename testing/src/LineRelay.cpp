/*
 * Passes text lines between local TCP connections: a complete line from one goes to the others,
 * not back to its sender. Start binds the port and launches a thread, in which Run alone owns the
 * connections and polls them. Stop wakes that thread through a pipe, joins it and then closes the
 * descriptors.
 */
#include "testing/LineRelay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace vt::test {
namespace {

// The buffer holds what came after the last newline. An fd of -1 marks a dropped peer that still
// has its place in the list.
struct Peer {
    int fd = -1;
    std::string buffer;
};

bool SendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        // One send may take only part of the data. MSG_NOSIGNAL turns a closed connection into an
        // error instead of a SIGPIPE that would end the process.
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= size_t(sent);
    }
    return true;
}

}  // namespace

LineRelay::~LineRelay() { Stop(); }

bool LineRelay::Start(int port, std::string* error) {
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(port));
    socklen_t length = sizeof address;
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listen, kMaxConnections) != 0 ||
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe2(m_wake, O_CLOEXEC) != 0) {
        // Read before Stop, whose close calls may change errno.
        if (error)
            *error = std::strerror(errno);
        Stop();
        return false;
    }
    // getsockname has put the real port here, which matters when port 0 was asked for.
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Run(); });
    return true;
}

void LineRelay::Stop() {
    if (m_thread.joinable()) {
        const char byte = 0;
        (void)!::write(m_wake[1], &byte, 1);
        // The thread still polls the descriptors, so they may be closed only after it has ended.
        m_thread.join();
    }
    for (int* fd : {&m_listen, &m_wake[0], &m_wake[1]}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

void LineRelay::Run() {
    std::vector<Peer> peers;
    auto drop = [](Peer& peer) {
        ::close(peer.fd);
        peer.fd = -1;
    };
    for (;;) {
        // Entry 0 is the wake pipe and entry 1 the listener, so peer n sits at entry n + 2.
        std::vector<pollfd> polls{{m_wake[0], POLLIN, 0}, {m_listen, POLLIN, 0}};
        for (const Peer& p : peers)
            polls.push_back({p.fd, POLLIN, 0});
        if (::poll(polls.data(), polls.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (polls[0].revents)
            break;
        // Peers are only marked as dropped in this loop; erasing or adding one here would break
        // the match between the two lists.
        for (size_t i = 2; i < polls.size(); ++i) {
            Peer& from = peers[i - 2];
            // An earlier peer's line may have failed to reach this one in the same round and
            // dropped it.
            if (!polls[i].revents || from.fd < 0)
                continue;
            char chunk[65536];
            const ssize_t got = ::recv(from.fd, chunk, sizeof chunk, 0);
            if (got <= 0) {
                drop(from);
                continue;
            }
            from.buffer.append(chunk, size_t(got));
            size_t end;
            // A chunk can hold several lines or a part of one: "a\nb\nc" sends two lines and keeps
            // "c" for the next read.
            while ((end = from.buffer.find('\n')) != std::string::npos) {
                const std::string line = from.buffer.substr(0, end + 1);
                from.buffer.erase(0, end + 1);
                for (Peer& other : peers)
                    if (&other != &from && other.fd >= 0 && !SendAll(other.fd, line.data(), line.size()))
                        drop(other);
            }
            // Only the unfinished rest is measured, after the complete lines have left.
            if (from.buffer.size() > kMaxLine)
                drop(from);
        }
        // Done before accepting, so dropped peers no longer count towards the connection limit.
        std::erase_if(peers, [](const Peer& p) { return p.fd < 0; });
        if (polls[1].revents & POLLIN) {
            const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            // A connection over the limit is accepted and closed at once; left waiting, it would
            // make poll return again and again.
            if (fd >= 0 && peers.size() >= size_t(kMaxConnections)) {
                ::close(fd);
            } else if (fd >= 0) {
                // a peer that stops reading for two seconds is dropped, not waited for
                timeval limit{2, 0};
                ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
                peers.push_back({fd, {}});
            }
        }
    }
    for (const Peer& p : peers)
        ::close(p.fd);
}

}  // namespace vt::test
