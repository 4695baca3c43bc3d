/*
 * Opens TCP connections with a time limit and can list, prepare and reuse them. ConnectWithin does
 * the dialling for both OpenSocket and connect(). connect() has three modes, tested in this order:
 * record the address and refuse, adopt a socket stored by UseSocket, or dial itself. Whichever
 * socket results is placed in m_socket before the gloox base class takes over.
 */
#include "Logic/TimedTcpConnection.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

// A connected blocking socket, or -1 when no address answered within timeoutMs each.
int ConnectWithin(const std::string& host, int port, int timeoutMs) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (host.empty() || port <= 0 ||
        getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &list) != 0)
        return -1;
    int fd = -1;
    // The limit applies to each address in turn, so three addresses at 5000 ms can take 15
    // seconds, with the name lookup on top.
    for (addrinfo* ai = list; ai && fd < 0; ai = ai->ai_next) {
        fd = socket(ai->ai_family, ai->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, ai->ai_protocol);
        if (fd < 0)
            continue;
        int rc = ::connect(fd, ai->ai_addr, ai->ai_addrlen);
        if (rc != 0 && errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            int err = 0;
            socklen_t len = sizeof err;
            // A socket also polls as writable when its connect has failed, so SO_ERROR has to be
            // read to tell the two apart.
            if (poll(&p, 1, timeoutMs) == 1 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 &&
                err == 0)
                rc = 0;
        }
        if (rc != 0) {
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(list);
    // Non-blocking mode was needed only to bound the connect; the caller gets a blocking socket.
    if (fd >= 0)
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace

CTimedTcpConnection::CTimedTcpConnection(const gloox::LogSink& logInstance, int timeoutMs)
    : gloox::ConnectionTCPClient(logInstance, std::string(), -1), m_timeoutMs(timeoutMs) {}

CTimedTcpConnection::~CTimedTcpConnection() {
    if (m_handedSocket >= 0)
        close(m_handedSocket);
}

gloox::ConnectionError CTimedTcpConnection::connect() {
    m_logInstance.dbg(gloox::LogAreaClassConnectionTCPClient,
                      "stream host connect " + m_server + ":" + std::to_string(m_port));
    // While a list is set nothing is dialled: the address is noted and the attempt reported as
    // refused.
    if (m_listed) {
        m_listed->emplace_back(m_server, m_port);
        return gloox::ConnConnectionRefused;
    }
    // After UseSocket this object no longer dials by itself: without an open socket, only the host
    // the stored one was opened for is accepted.
    if (m_socket < 0 && m_handedOver) {
        if (m_handedSocket < 0 || m_handedHost != Host(m_server, m_port))
            return gloox::ConnConnectionRefused;
        m_socket = m_handedSocket;
        // Ownership moves to m_socket; otherwise the destructor would close a descriptor still in
        // use.
        m_handedSocket = -1;
    }
    if (m_socket < 0) {
        const int fd = ConnectWithin(m_server, m_port, m_timeoutMs);
        if (fd < 0)
            return gloox::ConnConnectionRefused;
        m_socket = fd;
    }
    // gloox takes an already open socket as it is
    return gloox::ConnectionTCPClient::connect();
}

gloox::ConnectionBase* CTimedTcpConnection::newInstance() const {
    return new CTimedTcpConnection(m_logInstance, m_timeoutMs);
}

int CTimedTcpConnection::OpenSocket(const Host& host) const {
    return ConnectWithin(host.first, host.second, m_timeoutMs);
}

// Takes ownership of fd and closes an earlier one that connect() did not take. Passing -1 makes
// later connects fail unless a socket is already open.
void CTimedTcpConnection::UseSocket(const Host& host, int fd) {
    if (m_handedSocket >= 0)
        close(m_handedSocket);
    m_handedOver = true;
    m_handedHost = host;
    m_handedSocket = fd;
}
