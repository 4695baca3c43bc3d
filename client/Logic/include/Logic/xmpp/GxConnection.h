// The client's TCP connection to the login server. Until the client opens it for a connection,
// what its senders write is held in order: a request made while the login is still being answered
// would reach a service that ignores everything but the handshake. The handshake's own elements go
// at once. The end of a connection drops what it still holds, as a broken connection loses what
// was written to it, so each sender's own time-out or failure reports it.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include <gloox/connectiontcpclient.h>

class CGxConnection : public gloox::ConnectionTCPClient {
public:
    CGxConnection(gloox::ConnectionDataHandler* cdh, const gloox::LogSink& logInstance,
                  const std::string& server, int port = -1);

    // Held while the connection is not open; true then. Any thread.
    bool send(const std::string& data) override;
    // Written at once, open or not (the handshake's elements).
    bool SendNow(const std::string& data);
    // Writes what is held, in order, then lets every send through, until the connection ends.
    // Ends early when the connection ends while it writes. On the thread that drives the connection.
    void Open();
    // Holds from now on (it already does from the start of every connection).
    void Hold();
    bool IsOpen() const { return m_open.load(); }
    size_t HeldCount() const;

    // Drops what is held and holds again for the next connection.
    void cleanup() override;
    gloox::ConnectionBase* newInstance() const override;

private:
    mutable std::mutex m_holdMutex;  // never held while writing to the socket
    std::atomic<bool> m_open{false};
    uint64_t m_generation = 0;  // counts the connection's ends
    std::vector<std::string> m_held;
};
