// The members who use mobile numbers, asked of the scripted organisation service through the
// client core: the numbers in one plain table with the columns asked, and the answer per number.
#include <gtest/gtest.h>

#include "GroupFixture.h"
#include "Records/ProfileMobileRecords.h"

namespace {

using namespace grouptest;

// Takes the answers of the number queries.
class MobileWnd : public RecorderWnd<std::shared_ptr<stProfileMobileAnswer>> {
public:
    LRESULT WindowProc(HWND, UINT msg, WPARAM w, LPARAM) override {
        if (msg == MSG_MEMBER_MOBILE)
            Record(
                std::shared_ptr<stProfileMobileAnswer>(TakeMessagePayload<MSG_MEMBER_MOBILE>(w).release()));
        return 0;
    }
    bool WaitFor(size_t n) {
        return vt::test::PumpUntil([&] {
            std::lock_guard lock(mutex);
            return seen.size() >= n;
        });
    }
};

constexpr char kColumns[] = "invalid,profile-id,name,avatar,mobile";

TEST_F(GroupTest, TheUsersOfMobileNumbersAreAnsweredWithTheirRegisteredFlag) {
    groups->AddProfile({{"profile-id", "6101"},
                        {"user-name", "6101"},
                        {"name", "Bob, the first"},
                        {"mobile", "13800006101"},
                        {"avatar", "http://a/6101.png"}});
    groups->AddProfile({{"profile-id", "6102"},
                        {"user-name", "6102"},
                        {"name", "新人"},
                        {"mobile", "58123456"},
                        {"invalid", "1"}});
    SignIn();
    MobileWnd asker;
    Group().GetProfileMobile(asker.hwnd, {}, kColumns);  // nothing is sent
    Group().GetProfileMobile(asker.hwnd, {"13800006101", "58123456", "13800009999", "13800006101"}, kColumns);
    ASSERT_TRUE(asker.WaitFor(1));
    const auto requests = groups->RequestsOf("get-profile-mobile");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].app, "profile");
    EXPECT_EQ(requests[0].columns, kColumns);
    ASSERT_EQ(requests[0].plainRows.size(), 4u);
    EXPECT_EQ(requests[0].plainRows[1].at("mobile"), "58123456");

    std::shared_ptr<stProfileMobileAnswer> answer;
    {
        std::lock_guard lock(asker.mutex);
        answer = asker.seen[0];
    }
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->numbers.size(), 2u);
    const auto& bob = answer->numbers.at("13800006101");
    EXPECT_EQ(bob->profileid, 6101);
    EXPECT_EQ(bob->name, "Bob, the first");
    EXPECT_EQ(bob->avatar, "http://a/6101.png");
    EXPECT_TRUE(bob->registered);
    const auto& unsigned_ = answer->numbers.at("58123456");
    EXPECT_EQ(unsigned_->profileid, 6102);
    EXPECT_FALSE(unsigned_->registered);
    EXPECT_FALSE(answer->numbers.count("13800009999"));
}

}  // namespace
