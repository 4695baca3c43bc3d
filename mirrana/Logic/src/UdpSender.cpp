/*
 * Owns one non-blocking UDP socket, sends datagrams through it and posts a single message when it
 * becomes readable. If the socket cannot be created it stays -1, and both SendTo and
 * NotifyReadable return false.
 */
#include "mirrana/UdpSender.h"

#include <cerrno>
#include <cstring>

#include <QSocketNotifier>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "win/WinUser.h"

UdpSender::UdpSender(IDataReadHandler* handler) : m_handler(handler) {
    m_socket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    if (m_socket >= 0)
        fcntl(m_socket, F_SETFL, fcntl(m_socket, F_GETFL) | O_NONBLOCK);
}

UdpSender::~UdpSender() {
    // The notifier watches the descriptor, so it has to go before the socket is closed.
    delete m_notifier;
    if (m_socket >= 0)
        close(m_socket);
}

bool UdpSender::SendTo(const std::string& host, uint16_t port, const void* data, size_t size) {
    if (m_socket < 0)
        return false;
    if (host == "255.255.255.255") {
        int on = 1;
        if (setsockopt(m_socket, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0)
            return false;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found)
        return false;
    sockaddr_in to{};
    // The hints allow IPv4 only, so the address found is a sockaddr_in.
    std::memcpy(&to, found->ai_addr, sizeof to);
    freeaddrinfo(found);
    to.sin_port = htons(port);
    // An empty datagram succeeds with 0 bytes sent, which equals its size.
    return sendto(m_socket, data, size, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) ==
           static_cast<ssize_t>(size);
}

bool UdpSender::NotifyReadable(HWND target, UINT msg) {
    if (m_socket < 0 || m_notifier)
        return false;
    m_notifier = new QSocketNotifier(m_socket, QSocketNotifier::Read);
    const int socket = m_socket;
    QObject::connect(m_notifier, &QSocketNotifier::activated, m_notifier, [this, target, msg, socket] {
        // Data that is not read keeps the socket readable, so an enabled notifier would fire over
        // and over.
        m_notifier->setEnabled(false);
        if (target)
            PostMessage(target, msg, WPARAM(socket), kSocketReadEvent);
    });
    return true;
}
