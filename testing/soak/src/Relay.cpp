#include "Relay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>

namespace soak {
namespace {

int Connect(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (port <= 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Writes what the socket takes now; false when the peer is gone.
bool WriteSome(int fd, std::vector<char>& data, size_t size) {
    const ssize_t n = ::send(fd, data.data(), std::min(size, data.size()), MSG_NOSIGNAL);
    if (n < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    data.erase(data.begin(), data.begin() + n);
    return true;
}

// Reads what there is into `to`; false at the end of the stream or an error.
bool ReadSome(int fd, std::vector<char>& to) {
    char buffer[16384];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    to.insert(to.end(), buffer, buffer + n);
    return n > 0;
}

// A side's buffer stops reading from the other side beyond this.
constexpr size_t kHeld = 1 << 20;

}  // namespace

Relay::Relay() = default;

Relay::~Relay() {
    m_stop = true;
    if (m_wake[1] >= 0)
        (void)::write(m_wake[1], "x", 1);
    if (m_thread.joinable())
        m_thread.join();
    for (Pair& p : m_pairs)
        Close(p, false);
    for (int fd : {m_listen, m_wake[0], m_wake[1]})
        if (fd >= 0)
            ::close(fd);
}

bool Relay::Start() {
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(m_listen, 16) != 0 ||
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
        ::pipe2(m_wake, O_CLOEXEC) != 0)
        return false;
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] { Loop(); });
    return true;
}

void Relay::ArmCut(Cut kind, size_t afterBytes) {
    {
        std::lock_guard lock(m_mutex);
        m_armed = true;
        m_cutKind = kind;
        m_cutAfter = afterBytes;
    }
    (void)::write(m_wake[1], "x", 1);
}

void Relay::Close(Pair& p, bool reset) {
    if (p.client >= 0) {
        if (reset) {
            linger off{1, 0};
            ::setsockopt(p.client, SOL_SOCKET, SO_LINGER, &off, sizeof off);
        } else {
            ::shutdown(p.client, SHUT_RDWR);
        }
        ::close(p.client);
    }
    if (p.service >= 0)
        ::close(p.service);
    p.client = p.service = -1;
}

// Both ways at once on non-blocking sockets, a buffer each way: a write never waits for a peer that
// may itself be waiting to write to us (a burst echoed while it is sent).
void Relay::Loop() {
    char wake[64];
    uint32_t slowStep = 1;
    while (!m_stop) {
        const bool slow = m_slow;
        std::vector<pollfd> fds{{m_listen, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        bool held = false;
        for (const Pair& p : m_pairs) {
            held = held || !p.toClient.empty();
            short clientEvents = 0, serviceEvents = 0;
            if (p.open[0] && p.toService.size() < kHeld)
                clientEvents |= POLLIN;
            if (!p.toClient.empty() && !slow)
                clientEvents |= POLLOUT;
            if (p.open[1] && p.toClient.size() < kHeld)
                serviceEvents |= POLLIN;
            if (!p.toService.empty())
                serviceEvents |= POLLOUT;
            fds.push_back({p.client, clientEvents, 0});
            fds.push_back({p.service, serviceEvents, 0});
        }
        // the slow link hands over a few bytes at a time, a millisecond apart
        ::poll(fds.data(), fds.size(), slow && held ? 1 : 200);
        const size_t polled = m_pairs.size();  // a pair accepted now is polled next time
        if (fds[1].revents & POLLIN)
            (void)::read(m_wake[0], wake, sizeof wake);
        if (fds[0].revents & POLLIN) {
            const int client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (client >= 0) {
                const int service = Connect(m_upstream);
                if (service < 0) {
                    ::close(client);  // the service is down: the client sees its connect end
                } else {
                    m_pairs.emplace_back();
                    m_pairs.back().client = client;
                    m_pairs.back().service = service;
                }
            }
        }
        bool armed = false;
        Cut kind = Cut::Drop;
        size_t after = 0;
        {
            std::lock_guard lock(m_mutex);
            armed = m_armed;
            kind = m_cutKind;
            after = m_cutAfter;
        }
        for (size_t i = 0; i < polled; ++i) {
            Pair& p = m_pairs[i];
            const short clientEvents = fds[2 + 2 * i].revents;
            const short serviceEvents = fds[3 + 2 * i].revents;
            constexpr short kReadable = POLLIN | POLLHUP | POLLERR;
            bool gone = false;
            if (p.open[0] && (clientEvents & kReadable))
                p.open[0] = ReadSome(p.client, p.toService);
            if (p.open[1] && (serviceEvents & kReadable) && !ReadSome(p.service, p.toClient)) {
                p.open[1] = false;  // what is held for the client still goes to it
                ::close(p.service);
                p.service = -1;
                p.toService.clear();
            }
            if (p.service >= 0 && !p.toService.empty())
                gone = !WriteSome(p.service, p.toService, p.toService.size());
            if (!gone && !p.toClient.empty()) {
                size_t n = slow ? std::min<size_t>(p.toClient.size(), 1 + (slowStep++ * 7919) % 7)
                                : p.toClient.size();
                const bool cutHere = armed && i == 0 && after <= n;
                if (cutHere)
                    n = after;
                const size_t before = p.toClient.size();
                gone = !WriteSome(p.client, p.toClient, n);
                const size_t written = before - p.toClient.size();
                if (armed && i == 0) {
                    after -= std::min(after, written);
                    if (cutHere && written == n) {
                        Close(p, kind == Cut::Reset);
                        ++m_cuts;
                        armed = false;
                    }
                    std::lock_guard lock(m_mutex);
                    m_armed = armed;
                    m_cutAfter = after;
                }
            }
            // a side that ended: what is held for the other still goes, then the pair closes
            if (!p.open[0] && p.toService.empty())
                gone = true;
            if (!p.open[1] && p.toClient.empty())
                gone = true;
            if (gone)
                Close(p, false);
        }
        m_pairs.erase(
            std::remove_if(m_pairs.begin(), m_pairs.end(), [](const Pair& p) { return p.client < 0; }),
            m_pairs.end());
    }
}

}  // namespace soak
