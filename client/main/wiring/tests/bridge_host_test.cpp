// The bridge's answer to a page asking for a member's mobile number: the organisation cache's.
#include <gtest/gtest.h>

#include "Logic/CoreServices.h"
#include "Logic/OrgCache.h"
#include "MainWnd/JsBridgeHandlers.h"

namespace {

TEST(BridgeHost, AMembersMobileComesFromTheOrganisationCache) {
    COrgCache cache;
    auto member = std::make_shared<stMemberSummary>();
    member->profileid = 6001;
    member->jid = "6001@z";
    member->name = "钱老师";
    member->mobile = "13900006001";
    cache.AddMember(member);
    COrgCacheService org(cache);
    CClientBridgeHost host;
    std::string mobile = "unchanged";
    // The host answers false while it has no service, so a page asking early gets no number.
    EXPECT_FALSE(host.FindMemberMobile("6001", &mobile)) << "no organisation service yet";
    host.SetOrg(&org);
    const struct {
        const char* user;
        bool found;
        const char* mobile;
    } cases[] = {{"6001", true, "13900006001"}, {"6002", false, "unchanged"}};
    for (const auto& c : cases) {
        // The string is fresh for each case. Were it shared, the number found for 6001 would still
        // be in it when 6002 is asked, and the check that a miss leaves the caller's string
        // untouched would fail.
        std::string got = "unchanged";
        EXPECT_EQ(host.FindMemberMobile(c.user, &got), c.found) << c.user;
        EXPECT_EQ(got, c.mobile) << c.user;
    }
}

}  // namespace
