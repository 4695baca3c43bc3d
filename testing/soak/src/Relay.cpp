#include "Relay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace soak {
namespace {

int Connect(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (port <= 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Writes all of it; false when the peer is gone.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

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

void Relay::Loop() {
    using namespace std::chrono;
    char buffer[16384];
    uint32_t slowStep = 1;
    while (!m_stop) {
        std::vector<pollfd> fds{{m_listen, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        for (const Pair& p : m_pairs) {
            fds.push_back({p.client, POLLIN, 0});
            fds.push_back({p.service, static_cast<short>(p.toClient.size() > 65536 ? 0 : POLLIN), 0});
        }
        const bool held =
            std::any_of(m_pairs.begin(), m_pairs.end(), [](const Pair& p) { return !p.toClient.empty(); });
        ::poll(fds.data(), fds.size(), held ? 1 : 200);
        const size_t polled = m_pairs.size();  // a pair accepted now is polled next time
        if (fds[1].revents & POLLIN)
            (void)::read(m_wake[0], buffer, sizeof buffer);
        if (fds[0].revents & POLLIN) {
            const int client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                const int service = Connect(m_upstream);
                if (service < 0)
                    ::close(client);  // the service is down: the client sees its connect end
                else
                    m_pairs.push_back({client, service, {}});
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
            bool gone = false;
            if (clientEvents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = ::recv(p.client, buffer, sizeof buffer, 0);
                gone = n <= 0 || !WriteAll(p.service, buffer, static_cast<size_t>(n));
            }
            if (!gone && (serviceEvents & (POLLIN | POLLHUP | POLLERR))) {
                const ssize_t n = ::recv(p.service, buffer, sizeof buffer, 0);
                if (n <= 0)
                    gone = p.toClient.empty();
                else
                    p.toClient.insert(p.toClient.end(), buffer, buffer + n);
                if (n <= 0 && !gone) {
                    ::close(p.service);  // what is held back still goes to the client
                    p.service = -1;
                }
            }
            if (!gone && !p.toClient.empty()) {
                // the slow link hands over a few bytes at a time, a millisecond apart
                size_t n = m_slow ? std::min<size_t>(p.toClient.size(), 1 + (slowStep++ * 7919) % 7)
                                  : p.toClient.size();
                bool cutNow = false;
                if (armed && i == 0) {
                    if (after <= n) {
                        n = after;
                        cutNow = true;
                    } else {
                        after -= n;
                    }
                }
                gone = !WriteAll(p.client, p.toClient.data(), n);
                p.toClient.erase(p.toClient.begin(), p.toClient.begin() + static_cast<ptrdiff_t>(n));
                if (cutNow) {
                    Close(p, kind == Cut::Reset);
                    ++m_cuts;
                    armed = false;
                }
                if (i == 0) {
                    std::lock_guard lock(m_mutex);
                    m_armed = armed;
                    m_cutAfter = after;
                }
            }
            if (!gone && p.service < 0 && p.toClient.empty())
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
