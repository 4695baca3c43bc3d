#include "qtutil/HostAddress.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

namespace QTUTIL_HIDDEN qtutil {

namespace {

std::mutex g_hostIpOverrideMutex;
char g_hostIpOverride[16] = {0};

bool ipv4Text(const sockaddr* address, char* out) {
    if (!address || address->sa_family != AF_INET)
        return false;
    const auto* in = reinterpret_cast<const sockaddr_in*>(address);
    return inet_ntop(AF_INET, &in->sin_addr, out, 16) != nullptr;
}

// The interface entry holding ip, or null.
const ifaddrs* interfaceOfIp(const ifaddrs* list, const char* ip) {
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        char text[16];
        if (ipv4Text(entry->ifa_addr, text) && std::strcmp(text, ip) == 0)
            return entry;
    }
    return nullptr;
}

}  // namespace

void setHostIpOverride(const char* ip) {
    std::lock_guard<std::mutex> lock(g_hostIpOverrideMutex);
    std::snprintf(g_hostIpOverride, sizeof g_hostIpOverride, "%s", ip ? ip : "");
}

bool getHostIp(char* out) {
    out[0] = 0;
    {
        std::lock_guard<std::mutex> lock(g_hostIpOverrideMutex);
        if (g_hostIpOverride[0]) {
            std::memcpy(out, g_hostIpOverride, sizeof g_hostIpOverride);
            return true;
        }
    }
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    bool found = false;
    for (const ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
        if ((entry->ifa_flags & IFF_LOOPBACK) || !(entry->ifa_flags & IFF_UP))
            continue;
        found = ipv4Text(entry->ifa_addr, out);
    }
    freeifaddrs(list);
    if (!found)
        out[0] = 0;
    return found;
}

bool getMacByIp(const char* ip, char* out) {
    out[0] = 0;
    ifaddrs* list = nullptr;
    if (!ip || getifaddrs(&list) != 0)
        return false;
    bool found = false;
    if (const ifaddrs* holder = interfaceOfIp(list, ip)) {
        const std::string name = holder->ifa_name;
        for (const ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
            if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET || name != entry->ifa_name)
                continue;
            const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
            if (link->sll_halen != 6)
                continue;
            const unsigned char* a = link->sll_addr;
            std::snprintf(out, 18, "%02X-%02X-%02X-%02X-%02X-%02X", a[0], a[1], a[2], a[3], a[4], a[5]);
            found = true;
        }
    }
    freeifaddrs(list);
    return found;
}

bool getMaskByIp(const char* ip, char* out) {
    out[0] = 0;
    ifaddrs* list = nullptr;
    if (!ip || getifaddrs(&list) != 0)
        return false;
    const ifaddrs* holder = interfaceOfIp(list, ip);
    bool found = holder && ipv4Text(holder->ifa_netmask, out);
    if (!found)
        out[0] = 0;
    freeifaddrs(list);
    return found;
}

}  // namespace qtutil
