// The order and selection of interface addresses behind GetLocalAddress and GetLocalIP.
#include <gtest/gtest.h>

#include "AdapterList.h"

using utilix::detail::OrderAdapterAddresses;
using utilix::detail::stAdapterAddr;

namespace {

stAdapterAddr Adapter(const char* name, const char* address, bool wireless = false, bool isVirtual = false,
                      bool up = true, bool loopback = false) {
    stAdapterAddr a;
    a.name = name;
    a.address = address;
    a.wireless = wireless;
    a.isVirtual = isVirtual;
    a.up = up;
    a.loopback = loopback;
    return a;
}

}  // namespace

TEST(AdapterOrder, SelectsAndOrdersAddresses) {
    const std::vector<stAdapterAddr> adapters = {
        Adapter("lo", "127.0.0.1", false, false, true, true),
        Adapter("wlan0", "192.168.1.20", true),
        Adapter("vmnet8", "172.16.5.1", false, true),
        Adapter("eth0", "10.0.0.5"),
        Adapter("eth1", "0.0.0.0"),
        Adapter("eth2", "10.0.9.9", false, false, false),
    };
    struct Case {
        bool wirelessLast, skipVirtual;
        std::vector<std::string> expected;
    } cases[] = {
        {false, false, {"192.168.1.20", "172.16.5.1", "10.0.0.5"}},
        {true, false, {"172.16.5.1", "10.0.0.5", "192.168.1.20"}},
        {true, true, {"10.0.0.5", "192.168.1.20"}},
        {false, true, {"192.168.1.20", "10.0.0.5"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OrderAdapterAddresses(adapters, c.wirelessLast, c.skipVirtual), c.expected)
            << c.wirelessLast << c.skipVirtual;
}

TEST(AdapterOrder, LoopbackOnlyGivesNothing) {
    EXPECT_TRUE(
        OrderAdapterAddresses({Adapter("lo", "127.0.0.1", false, false, true, true)}, false, false).empty());
}

TEST(AdapterOrder, ReadsTheSystemList) {
    std::vector<stAdapterAddr> adapters;
    ASSERT_TRUE(utilix::detail::ReadAdapters(&adapters));
    bool sawLoopback = false;
    for (const auto& a : adapters) {
        sawLoopback = sawLoopback || (a.loopback && a.address == "127.0.0.1");
        for (const auto& b : adapters) {
            if (&a != &b) {
                EXPECT_NE(a.name, b.name);  // one address per interface
            }
        }
    }
    EXPECT_TRUE(sawLoopback);
}
