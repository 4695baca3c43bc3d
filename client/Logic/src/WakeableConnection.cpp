/*
 * Waits on the gloox socket and a second descriptor together, so another thread can end a blocking
 * recv early. A wake-up alone returns ConnNoError, just like a timeout.
 */
#include "Logic/WakeableConnection.h"

#include <cerrno>
#include <cstdint>

#include <poll.h>
#include <unistd.h>

CWakeableConnection::CWakeableConnection(gloox::ConnectionDataHandler* cdh, const gloox::LogSink& logInstance,
                                         const std::string& server, int port, int wakeFd)
    : CGxConnection(cdh, logInstance, server, port), m_wakeFd(wakeFd) {}

gloox::ConnectionError CWakeableConnection::recv(int timeout) {
    const int fd = socket();
    if (fd < 0 || m_wakeFd < 0 || timeout == 0)
        return gloox::ConnectionTCPClient::recv(timeout);
    pollfd fds[2] = {{fd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
    // gloox gives microseconds and poll wants milliseconds. Rounding up turns 1 into 1 ms rather
    // than a busy loop of 0; a negative value waits without limit.
    const int ms = timeout < 0 ? -1 : (timeout + 999) / 1000;
    int n;
    while ((n = poll(fds, 2, ms)) < 0 && errno == EINTR) {
    }
    if (n > 0 && (fds[1].revents & POLLIN)) {
        // Consumes the signal, which would otherwise make the next poll return at once.
        uint64_t count;
        [[maybe_unused]] ssize_t r = read(m_wakeFd, &count, sizeof count);
    }
    // Hang-ups and errors also go to the base class, which then reports the state of the
    // connection. Zero avoids a second wait.
    if (n > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)))
        return gloox::ConnectionTCPClient::recv(0);
    return gloox::ConnNoError;
}

gloox::ConnectionBase* CWakeableConnection::newInstance() const {
    return new CWakeableConnection(m_handler, m_logInstance, m_server, m_port, m_wakeFd);
}
