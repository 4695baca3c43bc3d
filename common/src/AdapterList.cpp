#include "AdapterList.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/stat.h>

namespace utilix::detail {

namespace {

bool PathExists(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0;
}

}  // namespace

bool ReadAdapters(std::vector<stAdapterAddr>* adapters, const std::string& sysNet) {
    std::vector<stAdapterAddr> out;
    struct ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    for (struct ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET || !a->ifa_name)
            continue;
        std::string name = a->ifa_name;
        bool seen = false;
        for (const auto& e : out)
            seen = seen || e.name == name;
        if (seen)
            continue;  // the first address of each interface only
        char text[INET_ADDRSTRLEN] = {};
        const auto* sin = reinterpret_cast<const struct sockaddr_in*>(a->ifa_addr);
        if (!inet_ntop(AF_INET, &sin->sin_addr, text, sizeof text))
            continue;
        stAdapterAddr e;
        e.name = name;
        e.address = text;
        e.up = (a->ifa_flags & IFF_UP) != 0;
        e.loopback = (a->ifa_flags & IFF_LOOPBACK) != 0;
        e.wireless =
            PathExists(sysNet + "/" + name + "/wireless") || PathExists(sysNet + "/" + name + "/phy80211");
        e.isVirtual = name.rfind("vmnet", 0) == 0;
        out.push_back(e);
    }
    freeifaddrs(list);
    adapters->swap(out);
    return true;
}

std::vector<std::string> OrderAdapterAddresses(const std::vector<stAdapterAddr>& adapters, bool wirelessLast,
                                               bool skipVirtual) {
    std::vector<std::string> first, last;
    for (const auto& a : adapters) {
        if (!a.up || a.loopback || a.address.empty() || a.address == "0.0.0.0")
            continue;
        if (skipVirtual && a.isVirtual)
            continue;
        (wirelessLast && a.wireless ? last : first).push_back(a.address);
    }
    first.insert(first.end(), last.begin(), last.end());
    return first;
}

}  // namespace utilix::detail
