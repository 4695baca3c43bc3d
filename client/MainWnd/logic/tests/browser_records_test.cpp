#include <gtest/gtest.h>

#include "MainWndLogic/BrowserRecords.h"

TEST(BrowserRecords, SelectUserRequest) {
    stSelectUserParam p;
    EXPECT_FALSE(ParseSelectUserRequest("veltis.getMyTelephone", &p));
    ASSERT_TRUE(ParseSelectUserRequest("Dialog.getSelectUser {}", &p));
    EXPECT_EQ(p.maxPeople, -1);
    EXPECT_EQ(p.optionBits, 526);
    EXPECT_EQ(p.meetingTitleSwitch, 0);
    ASSERT_NE(p.selection, nullptr);
    EXPECT_TRUE(p.selection->empty());
    ASSERT_TRUE(ParseSelectUserRequest(
        R"(Dialog.getSelectUser {"mode":1,"selected":[{"type":1,"name":"a@z"},{"type":"2","name":"b@z"},{"type":0,"name":"c"}],"filter":[{"name":"x"},{"name":3}]})",
        &p));
    EXPECT_EQ(*p.selection, (stSelection{{0, "c"}, {1, "a@z"}}));  // a string "type" is skipped
    EXPECT_EQ(p.filterNames, (std::vector<std::string>{"x"}));
    EXPECT_EQ(SelectionToJson(*p.selection), R"([{"name":"c","type":0},{"name":"a@z","type":1}])");
}
