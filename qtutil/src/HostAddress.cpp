/*
 * Finds this computer's IPv4 address and the hardware address and mask that go with an address.
 * The public getters fetch the interface list through withInterfaces() and hand it to the matching
 * ...FromInterfaces function, which works on any list it is given. Output buffers need 16
 * characters for an address or mask and 18 for a hardware address.
 */
#include "qtutil/HostAddress.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netpacket/packet.h>

#include <cstdio>
#include <cstring>

namespace qtutil {

namespace {

char g_hostIpOverride[16] = {0};

// The dotted text of an IPv4 interface address; false for other families.
bool ipv4Text(const sockaddr* addr, char* out) {
    if (!addr || addr->sa_family != AF_INET)
        return false;
    return inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(addr)->sin_addr, out, 16) != nullptr;
}

// The interface entry whose IPv4 address is ip, compared as text.
const ifaddrs* entryWithIp(const ifaddrs* list, const char* ip) {
    if (!ip)
        return nullptr;
    for (const ifaddrs* it = list; it; it = it->ifa_next) {
        char text[16];
        if (ipv4Text(it->ifa_addr, text) && strcmp(text, ip) == 0)
            return it;
    }
    return nullptr;
}

// Runs fn over this computer's interface list.
template <class Fn>
bool withInterfaces(Fn fn) {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    bool ok = fn(list);
    freeifaddrs(list);
    return ok;
}

}  // namespace

void setHostIpOverride(const char* ip) {
    // Clearing all 16 bytes leaves the last one zero, which terminates the text even when
    // strncpy() fills the other 15. Null just clears the override.
    memset(g_hostIpOverride, 0, sizeof g_hostIpOverride);
    if (ip)
        strncpy(g_hostIpOverride, ip, sizeof g_hostIpOverride - 1);
}

bool hostIpFromInterfaces(const ifaddrs* list, char* out) {
    out[0] = '\0';
    for (const ifaddrs* it = list; it; it = it->ifa_next) {
        // Loopback and inactive interfaces are passed over; the first remaining IPv4 address is
        // taken.
        if ((it->ifa_flags & IFF_LOOPBACK) || !(it->ifa_flags & IFF_UP))
            continue;
        if (ipv4Text(it->ifa_addr, out))
            return true;
    }
    out[0] = '\0';
    return false;
}

// Needs two passes, because getifaddrs() lists an interface once per address: the IPv4 entry gives
// the name, and the AF_PACKET entry of that name holds the hardware address.
bool macFromInterfaces(const ifaddrs* list, const char* ip, char* out) {
    out[0] = '\0';
    const ifaddrs* entry = entryWithIp(list, ip);
    if (!entry || !entry->ifa_name)
        return false;
    for (const ifaddrs* it = list; it; it = it->ifa_next) {
        if (!it->ifa_addr || it->ifa_addr->sa_family != AF_PACKET || !it->ifa_name ||
            strcmp(it->ifa_name, entry->ifa_name) != 0)
            continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(it->ifa_addr);
        // The format below has exactly six bytes; other lengths are refused.
        if (link->sll_halen != 6)
            return false;
        const unsigned char* b = link->sll_addr;
        snprintf(out, 18, "%02X-%02X-%02X-%02X-%02X-%02X", b[0], b[1], b[2], b[3], b[4], b[5]);
        return true;
    }
    return false;
}

bool maskFromInterfaces(const ifaddrs* list, const char* ip, char* out) {
    out[0] = '\0';
    const ifaddrs* entry = entryWithIp(list, ip);
    if (entry && ipv4Text(entry->ifa_netmask, out))
        return true;
    out[0] = '\0';
    return false;
}

bool getHostIp(char* out) {
    out[0] = '\0';
    if (g_hostIpOverride[0]) {
        // Copies the whole array, so out must have 16 bytes even for a short address.
        memcpy(out, g_hostIpOverride, sizeof g_hostIpOverride);
        return true;
    }
    return withInterfaces([out](const ifaddrs* list) { return hostIpFromInterfaces(list, out); });
}

bool getMacByIp(const char* ip, char* out) {
    // Cleared here as well, since the function on the list is not reached if getifaddrs() fails.
    out[0] = '\0';
    return withInterfaces([ip, out](const ifaddrs* list) { return macFromInterfaces(list, ip, out); });
}

bool getMaskByIp(const char* ip, char* out) {
    out[0] = '\0';
    return withInterfaces([ip, out](const ifaddrs* list) { return maskFromInterfaces(list, ip, out); });
}

}  // namespace qtutil
