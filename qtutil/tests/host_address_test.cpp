#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netpacket/packet.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qtutil/HostAddress.h"

namespace {

// An interface list as getifaddrs gives it, built from a few entries.
class FakeInterfaceList {
public:
    void addIpv4(const char* name, const char* ip, const char* mask, unsigned flags) {
        Entry& e = entries_.emplace_back();
        e.name = name;
        e.addr.in = ipv4Address(ip);
        e.mask.in = ipv4Address(mask);
        e.node.ifa_flags = flags;
        e.node.ifa_addr = &e.addr.any;
        e.node.ifa_netmask = &e.mask.any;
    }
    void addLink(const char* name, std::vector<unsigned char> mac, unsigned flags) {
        Entry& e = entries_.emplace_back();
        e.name = name;
        e.addr.ll.sll_family = AF_PACKET;
        e.addr.ll.sll_halen = static_cast<unsigned char>(mac.size());
        memcpy(e.addr.ll.sll_addr, mac.data(), mac.size());
        e.node.ifa_flags = flags;
        e.node.ifa_addr = &e.addr.any;
    }
    // An interface without an address (ifa_addr null).
    void addBare(const char* name, unsigned flags) {
        Entry& e = entries_.emplace_back();
        e.name = name;
        e.node.ifa_flags = flags;
    }
    const ifaddrs* list() {
        ifaddrs* next = nullptr;
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            it->node.ifa_name = it->name.data();
            it->node.ifa_next = next;
            next = &it->node;
        }
        return next;
    }

private:
    union Address {
        sockaddr any;
        sockaddr_in in;
        sockaddr_ll ll;
    };
    struct Entry {
        std::string name;
        Address addr{};
        Address mask{};
        ifaddrs node{};
    };
    static sockaddr_in ipv4Address(const char* text) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        inet_pton(AF_INET, text, &a.sin_addr);
        return a;
    }
    std::deque<Entry> entries_;
};

constexpr unsigned kIfUp = IFF_UP;
constexpr unsigned kIfLoop = IFF_UP | IFF_LOOPBACK;

FakeInterfaceList typicalInterfaces() {
    FakeInterfaceList l;
    l.addLink("lo", {0, 0, 0, 0, 0, 0}, kIfLoop);
    l.addLink("eth0", {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e}, kIfUp);
    l.addLink("wlan0", {0xde, 0xad, 0xbe, 0xef, 0x00, 0x01}, kIfUp);
    l.addIpv4("lo", "127.0.0.1", "255.0.0.0", kIfLoop);
    l.addBare("tun0", kIfUp);
    l.addIpv4("docker0", "172.17.0.1", "255.255.0.0", 0);  // down
    l.addIpv4("eth0", "192.168.1.20", "255.255.255.0", kIfUp);
    l.addIpv4("wlan0", "10.0.0.7", "255.255.252.0", kIfUp);
    return l;
}

TEST(HostAddress, HostIpFromInterfaces) {
    FakeInterfaceList none;
    FakeInterfaceList loopbackOnly;
    loopbackOnly.addIpv4("lo", "127.0.0.1", "255.0.0.0", kIfLoop);
    loopbackOnly.addBare("tun0", kIfUp);
    FakeInterfaceList typical = typicalInterfaces();
    const struct {
        const char* name;
        const ifaddrs* list;
        bool found;
        const char* ip;
    } cases[] = {
        {"no interfaces", none.list(), false, ""},
        {"loopback only", loopbackOnly.list(), false, ""},
        {"first up non-loopback IPv4", typical.list(), true, "192.168.1.20"},
    };
    for (const auto& c : cases) {
        char out[16] = "junk";
        EXPECT_EQ(qtutil::hostIpFromInterfaces(c.list, out), c.found) << c.name;
        EXPECT_STREQ(out, c.ip) << c.name;
    }
}

TEST(HostAddress, MacAndMaskOfAnAddress) {
    FakeInterfaceList typical = typicalInterfaces();
    const ifaddrs* list = typical.list();
    const struct {
        const char* ip;
        const char* mac;
        const char* mask;
    } cases[] = {
        {"192.168.1.20", "00-1A-2B-3C-4D-5E", "255.255.255.0"},
        {"10.0.0.7", "DE-AD-BE-EF-00-01", "255.255.252.0"},  // the second adapter's
        {"172.17.0.1", "", "255.255.0.0"},                   // no link entry
        {"10.0.0.70", "", ""},                               // compared whole, not as a prefix
        {"10.0.0", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        char mac[18] = "junk";
        char mask[16] = "junk";
        EXPECT_EQ(qtutil::macFromInterfaces(list, c.ip, mac), c.mac[0] != '\0') << c.ip;
        EXPECT_STREQ(mac, c.mac) << c.ip;
        EXPECT_EQ(qtutil::maskFromInterfaces(list, c.ip, mask), c.mask[0] != '\0') << c.ip;
        EXPECT_STREQ(mask, c.mask) << c.ip;
    }
}

TEST(HostAddress, OverrideComesFirst) {
    char out[16] = "junk";
    qtutil::setHostIpOverride("10.0.0.5");
    EXPECT_TRUE(qtutil::getHostIp(out));
    EXPECT_STREQ(out, "10.0.0.5");
    EXPECT_TRUE(qtutil::getLocalIpText(out));
    EXPECT_STREQ(out, "10.0.0.5");
    // Longer texts are cut to fit.
    qtutil::setHostIpOverride("255.255.255.2550000");
    EXPECT_TRUE(qtutil::getHostIp(out));
    EXPECT_STREQ(out, "255.255.255.255");
    qtutil::setHostIpOverride("");
    // Without the override the answer is this computer's and never a loopback address.
    if (qtutil::getHostIp(out)) {
        EXPECT_STRNE(out, "127.0.0.1");
        EXPECT_STRNE(out, "127.0.1.1");
        char mask[16];
        EXPECT_TRUE(qtutil::getMaskByIp(out, mask)) << out;
    } else {
        EXPECT_STREQ(out, "");
    }
}

}  // namespace
