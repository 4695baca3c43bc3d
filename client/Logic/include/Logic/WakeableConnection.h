// The XMPP connection of the receive loop: a TCP client connection whose wait for data also ends
// when another thread writes to its wake-up descriptor, so the loop can wait long (tens of
// milliseconds, not spinning) and still act at once on a request of another thread. It holds sends
// until the login's answer as every connection of the client does (CGxConnection).
#pragma once

#include "Logic/xmpp/GxConnection.h"

class CWakeableConnection : public CGxConnection {
public:
    // wakeFd: an eventfd the owner keeps open for the connection's life.
    CWakeableConnection(gloox::ConnectionDataHandler* cdh, const gloox::LogSink& logInstance,
                        const std::string& server, int port, int wakeFd);

    // timeout in microseconds, as gloox counts it; a wake-up ends the wait with no error.
    gloox::ConnectionError recv(int timeout = -1) override;
    gloox::ConnectionBase* newInstance() const override;

private:
    int m_wakeFd;
};
