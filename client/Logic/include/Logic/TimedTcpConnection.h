// A TCP client connection whose connect gives up after a time-out, for hosts that a peer names
// (SOCKS5 stream hosts): a dead address must not hold a thread for the system's minutes-long
// connect time-out.
#pragma once

#include <gloox/connectiontcpclient.h>

class CTimedTcpConnection : public gloox::ConnectionTCPClient {
public:
    CTimedTcpConnection(const gloox::LogSink& logInstance, int timeoutMs);

    gloox::ConnectionError connect() override;
    gloox::ConnectionBase* newInstance() const override;

private:
    int m_timeoutMs;
};
