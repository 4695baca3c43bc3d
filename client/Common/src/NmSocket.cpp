/*
 * Wraps one IPv4 UDP socket descriptor that is opened on first use: SendTo and SetRecvTimeout
 * create it when none is held, while RecvFrom fails without one. A negative descriptor stands for
 * no socket. Close restores that state, so a later send opens a fresh socket.
 */
#include "Common/NmSocket.h"

#include <cstring>
#include <string>

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

CNmSocket::~CNmSocket() { Close(); }

bool CNmSocket::InitWinsock() { return true; }

int CNmSocket::Create() { return socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP); }

int CNmSocket::SendTo(const void* data, size_t length, const char* host, uint16_t port) {
    if (m_socket < 0)
        m_socket = Create();
    if (m_socket < 0 || !host)
        return -1;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* list = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &list) != 0 || !list)
        return -1;
    // The hints admit IPv4 results alone, so the first address is a sockaddr_in and can be copied
    // whole before the list is freed. The port is set afterwards, as the lookup was given no
    // service.
    sockaddr_in to{};
    std::memcpy(&to, list->ai_addr, sizeof to);
    freeaddrinfo(list);
    to.sin_port = htons(port);
    ssize_t sent = sendto(m_socket, data, length, MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&to), sizeof to);
    return sent < 0 ? -1 : static_cast<int>(sent);
}

int CNmSocket::RecvFrom(void* buffer, size_t size) {
    if (m_socket < 0)
        return -1;
    ssize_t got = recvfrom(m_socket, buffer, size, 0, nullptr, nullptr);
    return got < 0 ? -1 : static_cast<int>(got);
}

bool CNmSocket::SetRecvTimeout(unsigned milliseconds) {
    if (m_socket < 0)
        m_socket = Create();
    // 1500 ms becomes 1 s and 500000 us. A timeout of 0 gives a zero timeval, which makes receives
    // wait without limit.
    timeval tv{static_cast<time_t>(milliseconds / 1000),
               static_cast<suseconds_t>((milliseconds % 1000) * 1000)};
    return m_socket >= 0 && setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv) == 0;
}

bool CNmSocket::Shutdown(int direction) {
    if (m_socket < 0)
        return true;
    return shutdown(m_socket, direction) == 0;
}

bool CNmSocket::Close() {
    if (m_socket < 0)
        return false;
    bool ok = close(m_socket) == 0;
    m_socket = -1;
    return ok;
}
