// A non-blocking IPv4 datagram socket that sends and can announce read readiness to a window.
// Used on the window thread.
#pragma once

#include <cstdint>
#include <string>

#include "mirrana/IDataReadHandler.h"
#include "win/WinDef.h"

class QSocketNotifier;

// lParam of the readiness message: a read readiness without error.
constexpr LPARAM kSocketReadEvent = 1;

class UdpSender {
public:
    explicit UdpSender(IDataReadHandler* handler);
    ~UdpSender();
    UdpSender(const UdpSender&) = delete;
    UdpSender& operator=(const UdpSender&) = delete;

    // Sends to the first IPv4 address host resolves to; to "255.255.255.255" only once broadcasts
    // are allowed on the socket. False when any step fails.
    bool SendTo(const std::string& host, uint16_t port, const void* data, size_t size);
    // Posts msg (wParam: the socket, lParam: kSocketReadEvent) to target the first time the socket
    // becomes readable; as nothing reads it, it is announced once. The calling thread must run a Qt
    // event loop.
    bool NotifyReadable(HWND target, UINT msg);

    int Socket() const { return m_socket; }

private:
    int m_socket = -1;
    IDataReadHandler* m_handler;
    QSocketNotifier* m_notifier = nullptr;
};
