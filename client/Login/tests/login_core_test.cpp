// The login window's core adapter hands what the window asks to the account service and the
// upgrade check to its callback.
#include <gtest/gtest.h>

#include "Login/LoginWnd.h"
#include "testing/FakeServices.h"

namespace {

TEST(ClientLoginCoreTest, ForwardsToTheAccountService) {
    FakeAccountService account;
    account.loggedIn["13800000001"] = true;
    account.lookupStarts = false;
    int checks = 0;
    CClientLoginCore core(account, [&] { ++checks; });

    core.LoginWithAccount("13800000002", "pw", 3);
    ASSERT_EQ(account.logins.size(), 1u);
    EXPECT_EQ(account.logins[0], std::make_tuple(std::string("13800000002"), std::string("pw"), 3));
    EXPECT_TRUE(core.Login());
    EXPECT_EQ(account.relogins, 1);
    EXPECT_FALSE(core.ApplyLoginServer());
    EXPECT_EQ(account.lookups, 1);
    EXPECT_TRUE(core.IsAccountLoggedIn("13800000001"));
    EXPECT_FALSE(core.IsAccountLoggedIn("13800000002"));
    core.CheckUpgrade();
    EXPECT_EQ(checks, 1);
}

TEST(ClientLoginCoreTest, AnUpgradeCheckWithoutCallbackDoesNothing) {
    FakeAccountService account;
    CClientLoginCore core(account, nullptr);
    core.CheckUpgrade();
    EXPECT_EQ(account.relogins + account.lookups, 0);
}

}  // namespace
