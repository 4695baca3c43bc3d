// A call to a member against the fake organisation, account and call services.
#include <gtest/gtest.h>

#include "CallsLogic/CallUp.h"
#include "testing/FakeServices.h"

namespace {

TEST(CallUpTest, TheMemberAndThePayingAccountDecideTheCall) {
    FakeOrgService org;
    FakeAccountService account;
    FakeCallService calls;
    account.loginName = "13800000001";
    auto member = std::make_shared<stMemberSummary>();
    member->profileid = 6001;
    member->name = "钱工";
    org.members["6001"] = member;
    org.avatars["6001"] = "file='6001.png'";

    // no name: nothing; an unknown member: the reminder box, nothing asked
    EXPECT_EQ(PlanCallUp("", org, account, calls, nullptr).box, stCallUpPlan::Box::None);
    const stCallUpPlan unknown = PlanCallUp("6999", org, account, calls, nullptr);
    EXPECT_EQ(unknown.box, stCallUpPlan::Box::Failed);
    EXPECT_FALSE(unknown.openWindow);
    EXPECT_TRUE(calls.calls.empty());

    // no paying account: the service refuses, the warning box and no window; an empty mobile is
    // still asked for
    calls.callAccepted = false;
    const stCallUpPlan refused = PlanCallUp("6001", org, account, calls, nullptr);
    EXPECT_EQ(refused.box, stCallUpPlan::Box::NoPayingAccount);
    EXPECT_FALSE(refused.openWindow);
    ASSERT_EQ(calls.calls.size(), 1u);
    EXPECT_EQ(calls.calls[0], "");

    member->mobile = "13900000000";
    calls.callAccepted = true;
    const stCallUpPlan call = PlanCallUp("6001", org, account, calls, nullptr);
    EXPECT_EQ(call.box, stCallUpPlan::Box::None);
    EXPECT_TRUE(call.openWindow);
    EXPECT_EQ(call.call.name, "钱工");
    EXPECT_EQ(call.call.avatar, "file='6001.png'");
    EXPECT_EQ(call.call.calledNumber, "13900000000");
    EXPECT_EQ(call.call.callingNumber, "13800000001");
    EXPECT_EQ(calls.calls.back(), "13900000000");
}

}  // namespace
