// The UDP datagram socket of the load-server lookup, created on the first send.
#pragma once

#include <cstddef>
#include <cstdint>

class CNmSocket {
public:
    CNmSocket() = default;
    virtual ~CNmSocket();
    CNmSocket(const CNmSocket&) = delete;
    CNmSocket& operator=(const CNmSocket&) = delete;

    // Nothing to start on this system; kept for the callers.
    static bool InitWinsock();
    // A new IPv4 UDP socket, or -1.
    static int Create();
    // Sends one datagram to the first IPv4 address of host; the bytes sent, or -1.
    int SendTo(const void* data, size_t length, const char* host, uint16_t port);
    // The length of the datagram received, or -1 (also after the receive time limit).
    int RecvFrom(void* buffer, size_t size);
    bool SetRecvTimeout(unsigned milliseconds);
    // 0 receive, 1 send, 2 both; true when there is no socket.
    bool Shutdown(int direction);
    bool Close();
    int GetSocket() const { return m_socket; }

private:
    int m_socket = -1;
};
