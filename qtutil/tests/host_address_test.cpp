#include "qtutil/HostAddress.h"

#include <arpa/inet.h>

#include <regex>
#include <string>

#include <gtest/gtest.h>

namespace {

class HostAddress : public ::testing::Test {
protected:
    void TearDown() override { qtutil::setHostIpOverride(""); }
};

TEST_F(HostAddress, OverrideWins) {
    char out[16];
    qtutil::setHostIpOverride("10.1.2.3");
    EXPECT_TRUE(qtutil::getHostIp(out));
    EXPECT_STREQ(out, "10.1.2.3");
    qtutil::setHostIpOverride("255.255.255.255xyz");
    EXPECT_TRUE(qtutil::getHostIp(out));
    EXPECT_STREQ(out, "255.255.255.255");
}

TEST_F(HostAddress, InterfaceAddressNeverLoopback) {
    char ip[16];
    if (!qtutil::getHostIp(ip)) {
        EXPECT_STREQ(ip, "");
        GTEST_SKIP() << "no interface with an IPv4 address besides loopback";
    }
    in_addr parsed{};
    ASSERT_EQ(inet_pton(AF_INET, ip, &parsed), 1) << ip;
    EXPECT_NE(std::string(ip).rfind("127.", 0), 0u) << ip;
    char mask[16];
    EXPECT_TRUE(qtutil::getMaskByIp(ip, mask));
    EXPECT_EQ(inet_pton(AF_INET, mask, &parsed), 1) << mask;
    char mac[18];
    if (qtutil::getMacByIp(ip, mac))
        EXPECT_TRUE(std::regex_match(mac, std::regex("([0-9A-F]{2}-){5}[0-9A-F]{2}"))) << mac;
}

TEST_F(HostAddress, UnknownAddressGivesEmpty) {
    char mac[18] = "x";
    char mask[16] = "x";
    EXPECT_FALSE(qtutil::getMacByIp("203.0.113.77", mac));
    EXPECT_STREQ(mac, "");
    EXPECT_FALSE(qtutil::getMaskByIp("203.0.113.77", mask));
    EXPECT_STREQ(mask, "");
    EXPECT_TRUE(qtutil::getMaskByIp("127.0.0.1", mask));
    EXPECT_STREQ(mask, "255.0.0.0");
}

}  // namespace
