// Watches the machine's IPv4 addresses through a netlink socket (RTMGRP_IPV4_IFADDR) on the thread
// "NetworkMonitorThread" and calls the owner's handler, on that thread, after every change. Stops
// and joins its thread when destroyed.
#pragma once

#include <functional>
#include <string>
#include <thread>

class CNetworkMonitor {
public:
    using Handler = std::function<void()>;

    explicit CNetworkMonitor(Handler onChange);
    ~CNetworkMonitor();
    CNetworkMonitor(const CNetworkMonitor&) = delete;
    CNetworkMonitor& operator=(const CNetworkMonitor&) = delete;

    // False when the netlink socket cannot be had; the monitor then does nothing.
    bool Start();
    bool IsRunning() const { return m_thread.joinable(); }

    // The first IPv4 address of the machine with its mask and interface index, for the log.
    static std::string DescribeFirstAddress();

private:
    void Run();

    Handler m_onChange;
    int m_socket = -1;
    int m_stopFd = -1;
    std::thread m_thread;
};
