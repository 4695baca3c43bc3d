/*
 * Watches the IPv4 addresses of the machine on a thread of its own and calls a handler when one is
 * added or removed. Start opens a netlink socket and an eventfd, and Run sleeps in poll on both.
 * The destructor writes to the eventfd to end the thread, and closes the descriptors only after
 * joining it.
 */
#include "Logic/NetworkMonitor.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include "LogFile/LogLine.h"
#include "win/Thread.h"

CNetworkMonitor::CNetworkMonitor(Handler onChange) : m_onChange(std::move(onChange)) {}

CNetworkMonitor::~CNetworkMonitor() {
    // Nothing reads the eventfd, so it stays readable once written and the thread sees it even if
    // it was busy in the handler.
    if (m_stopFd >= 0) {
        uint64_t one = 1;
        [[maybe_unused]] ssize_t w = write(m_stopFd, &one, sizeof one);
    }
    if (m_thread.joinable())
        m_thread.join();
    if (m_socket >= 0)
        close(m_socket);
    if (m_stopFd >= 0)
        close(m_stopFd);
}

bool CNetworkMonitor::Start() {
    // A second call while the thread exists changes nothing and reports success.
    if (m_thread.joinable())
        return true;
    m_socket = socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (m_socket < 0) {
        VT_LOG_ERROR("NotifyAddrChange error..." << errno);
        return false;
    }
    sockaddr_nl addr{};
    addr.nl_family = AF_NETLINK;
    // Only the IPv4 address group is joined; IPv6 changes do not wake the thread.
    addr.nl_groups = RTMGRP_IPV4_IFADDR;
    if (bind(m_socket, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        VT_LOG_ERROR("NotifyAddrChange error..." << errno);
        close(m_socket);
        m_socket = -1;
        return false;
    }
    m_stopFd = eventfd(0, EFD_CLOEXEC);
    if (m_stopFd < 0)
        return false;
    m_thread = StartWorkerThread("NetworkMonitorThread", [this] { Run(); });
    return true;
}

void CNetworkMonitor::Run() {
    alignas(nlmsghdr) char buffer[8192];
    for (;;) {
        VT_LOG_DEBUG("Monitoring...");
        pollfd fds[2] = {{m_socket, POLLIN, 0}, {m_stopFd, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            VT_LOG_ERROR("NotifyAddrChange error..." << errno);
            return;
        }
        // Stopping is checked before the socket, so a pending address change cannot delay the end.
        if (fds[1].revents)
            return;
        if (!(fds[0].revents & POLLIN))
            continue;
        ssize_t n = recv(m_socket, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n <= 0)
            continue;
        bool changed = false;
        // One read can hold several messages. NLMSG_NEXT also lowers n by the length it steps
        // over, which ends the loop. However many changes a read holds, the handler is called once
        // for it.
        for (auto* h = reinterpret_cast<nlmsghdr*>(buffer); NLMSG_OK(h, static_cast<unsigned>(n));
             h = NLMSG_NEXT(h, n))
            changed = changed || h->nlmsg_type == RTM_NEWADDR || h->nlmsg_type == RTM_DELADDR;
        if (!changed)
            continue;
        // Runs on the monitor thread, so the destructor waits for a handler under way.
        if (m_onChange)
            m_onChange();
        VT_LOG_WARN("IP Address table changed..");
        VT_LOG_INFO(DescribeFirstAddress());
    }
}

// Describes the first IPv4 entry of the list, even a loopback one. Without such an entry the text
// is empty; a mask or broadcast address the entry lacks is left blank.
std::string CNetworkMonitor::DescribeFirstAddress() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return "GetIpAddrTable call failed with " + std::to_string(errno);
    std::string text;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET)
            continue;
        char ip[INET_ADDRSTRLEN] = {}, mask[INET_ADDRSTRLEN] = {}, broadcast[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr, ip, sizeof ip);
        if (a->ifa_netmask)
            inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ifa_netmask)->sin_addr, mask, sizeof mask);
        if ((a->ifa_flags & IFF_BROADCAST) && a->ifa_broadaddr)
            inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ifa_broadaddr)->sin_addr, broadcast,
                      sizeof broadcast);
        text = std::string("IP Address: ") + ip + ", IP Mask: " + mask +
               ", IF Index: " + std::to_string(if_nametoindex(a->ifa_name)) +
               ", Broadcast Addr: " + broadcast;
        break;
    }
    freeifaddrs(list);
    return text;
}
