// A call to a member against the fake organisation, account and call services.
#include <gtest/gtest.h>

#include "CallsLogic/CallUp.h"
#include "Services/ClientWindows.h"
#include "testing/FakeServices.h"
#include "testing/FakeWindows.h"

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

namespace {

// The window factory's outgoing-call window, recorded.
class CallWindows : public CFakeClientWindows {
public:
    void CallMember(HWND owner, const stCallingViewInfo& call) override {
        owners.push_back(owner);
        calls.push_back(call.calledNumber);
    }
    std::vector<HWND> owners;
    std::vector<std::string> calls;
};

// The one road of the pages that ring a member: what each plan shows, over whom.
TEST(CallUpTest, EachPlanShowsItsBoxOrTheOutgoingCallWindow) {
    FakeOrgService org;
    FakeAccountService account;
    FakeCallService calls;
    CallWindows windows;
    account.loginName = "13800000001";
    auto member = std::make_shared<stMemberSummary>();
    member->profileid = 6001;
    member->mobile = "13900000000";
    org.members["6001"] = member;
    ClientServices services;
    services.org = &org;
    services.account = &account;
    services.calls = &calls;
    services.windows = &windows;
    std::vector<std::string> shown;
    const HWND owner = reinterpret_cast<HWND>(0x10);
    const HWND active = reinterpret_cast<HWND>(0x20);
    stCallBoxes boxes{[&](HWND parent, const std::string& text, const std::string& caption) {
                          shown.push_back((parent == active ? "active " : "owner ") + caption + " " + text);
                      },
                      [&](HWND parent, const std::string& text, const std::string& caption) {
                          shown.push_back((parent == active ? "active " : "owner ") + caption + " " + text);
                      }};
    const struct {
        const char* user;
        bool accepted;
        std::vector<std::string> shown;
        size_t windows;
    } cases[] = {
        {"", true, {}, 0},
        {"6999", true, {"owner 提示 抱歉，拨打电话失败"}, 0},
        {"6001", false, {"owner 提醒 你尚未选择默认支出账户，请点击“去设置”按钮设置。"}, 0},
        {"6001", true, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        shown.clear();
        windows.calls.clear();
        calls.callAccepted = c.accepted;
        CallUp(c.user, services, owner, boxes);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(windows.calls.size(), c.windows);
    }
    ASSERT_EQ(windows.owners.back(), owner);
    EXPECT_EQ(windows.calls.back(), "13900000000");

    // the call page's plans: offline over the active window, an invalid number over the owner
    shown.clear();
    stCallUpPlan offline;
    offline.box = stCallUpPlan::Box::Offline;
    ShowCallUpPlan(offline, &windows, owner, boxes, active);
    stCallUpPlan invalid;
    invalid.box = stCallUpPlan::Box::InvalidNumber;
    ShowCallUpPlan(invalid, nullptr, owner, boxes, active);
    EXPECT_EQ(shown, (std::vector<std::string>{"active 提示 " + std::string(kCallOfflineText),
                                               "owner 提示 无效号码"}));

    // without a call service nothing is asked
    services.calls = nullptr;
    CallUp("6001", services, owner, boxes);
    EXPECT_EQ(calls.calls.size(), 2u);
}

// A phone contact's plain number: the service asked with the login name as the caller.
TEST(CallUpTest, APlainNumberIsRungAsItIs) {
    FakeAccountService account;
    FakeCallService calls;
    account.loginName = "13800000001";
    const stCallUpPlan call = PlanPlainNumberCall("58123456", "", account, calls, nullptr);
    EXPECT_TRUE(call.openWindow);
    EXPECT_EQ(call.box, stCallUpPlan::Box::None);
    EXPECT_EQ(call.call.calledNumber, "58123456");
    EXPECT_EQ(call.call.callingNumber, "13800000001");
    calls.callAccepted = false;
    const stCallUpPlan refused = PlanPlainNumberCall("58123456", "", account, calls, nullptr);
    EXPECT_FALSE(refused.openWindow);
    EXPECT_EQ(refused.box, stCallUpPlan::Box::NoPayingAccount);
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"58123456", "58123456"}));
}

}  // namespace
