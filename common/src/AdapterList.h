// The computer's IPv4 addresses per network interface, and the order GetLocalAddress gives them.
#pragma once

#include <string>
#include <vector>

namespace utilix::detail {

struct stAdapterAddr {
    std::string name;     // interface name
    std::string address;  // first IPv4 address, dotted
    bool up = false;
    bool loopback = false;
    bool wireless = false;
    bool isVirtual = false;  // VMware's host adapters (vmnet*)
};

// Interfaces in the system's order, each with its first IPv4 address; sysNet is the folder of
// /sys/class/net. False when the system's list cannot be read.
bool ReadAdapters(std::vector<stAdapterAddr>* out, const std::string& sysNet = "/sys/class/net");

// The addresses of the interfaces that are up, in order, without loopback and "0.0.0.0"; the
// wireless ones last when wirelessLast is set; VMware's left out when skipVirtual is set.
std::vector<std::string> OrderAdapterAddresses(const std::vector<stAdapterAddr>& adapters, bool wirelessLast,
                                               bool skipVirtual);

}  // namespace utilix::detail
