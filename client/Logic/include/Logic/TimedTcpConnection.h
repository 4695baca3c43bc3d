// A TCP client connection whose connect gives up after a time-out, for hosts that a peer names
// (SOCKS5 stream hosts): a dead address must not hold a thread for the system's minutes-long
// connect time-out.
//
// The waiting part can be done apart from gloox's connect: gloox's stream connect tries each
// stream host through connect() and reports a failure to its bytestream manager, which only the
// XMPP receive thread may use. So a data thread lists the hosts (ListHosts, on the receive
// thread), opens a socket to one of them (OpenSocket, any thread, the slow part) and hands it over
// (UseSocket); gloox's connect on the receive thread then takes that socket and fails the other
// hosts at once.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gloox/connectiontcpclient.h>

class CTimedTcpConnection : public gloox::ConnectionTCPClient {
public:
    using Host = std::pair<std::string, int>;  // address or name, port

    CTimedTcpConnection(const gloox::LogSink& logInstance, int timeoutMs);
    ~CTimedTcpConnection() override;

    gloox::ConnectionError connect() override;
    gloox::ConnectionBase* newInstance() const override;

    // While hosts is set, connect() appends the host it is asked for and fails at once.
    void ListHosts(std::vector<Host>* hosts) { m_listed = hosts; }
    // A connected socket to host within the time-out, -1 when it does not answer. Any thread.
    int OpenSocket(const Host& host) const;
    // From now on connect() takes fd (owned from here) for host and fails every other host at
    // once; fd -1 fails them all.
    void UseSocket(const Host& host, int fd);

private:
    int m_timeoutMs;
    std::vector<Host>* m_listed = nullptr;
    bool m_handedOver = false;
    Host m_handedHost;
    int m_handedSocket = -1;
};
