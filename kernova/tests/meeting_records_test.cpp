/*
 * Checks the values that newly constructed meeting records, members and infos start with, and how
 * the two types used as container keys compare.
 */
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "kernova/MeetingRecords.h"

namespace kernova_test {
namespace {

TEST(MeetingRecordsTest, DefaultsAndKeyOrders) {
    const CVT::MeetingRecord record;
    EXPECT_EQ(record.status, 2);
    EXPECT_EQ(record.relevance, 2);
    EXPECT_EQ(record.role, 0);
    EXPECT_EQ(record.flag, "0");
    EXPECT_EQ(record.startTime, 0);
    const CVT::MeetingMember member;
    EXPECT_EQ(member.role, 0);
    EXPECT_EQ(member.relevance, 2);
    EXPECT_EQ(member.enter_time, 0);
    EXPECT_EQ(member.is_phone_entered, 0);
    EXPECT_EQ(member.flag, "0");
    const CVT::MeetingInfo info;
    EXPECT_EQ(info.status, 2);
    EXPECT_TRUE(info.additionInfo.empty());

    std::set<CVT::UserCameraID> cameras{{"b", 1}, {"a", 2}, {"a", 1}};
    std::vector<CVT::UserCameraID> ordered(cameras.begin(), cameras.end());
    EXPECT_EQ(ordered, (std::vector<CVT::UserCameraID>{{"a", 1}, {"a", 2}, {"b", 1}}));

    // The first field alone decides the key, so {"139", 3} and {"139", 0} are one entry. The
    // second assignment changes the value to 2, but the map keeps the key object it inserted
    // first, so kind stays 3.
    std::map<CVT::Account, int> calls;
    calls[{"139", 3}] = 1;
    calls[{"139", 0}] = 2;
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls.begin()->first.kind, 3);
    EXPECT_EQ(calls.begin()->second, 2);
}

}  // namespace
}  // namespace kernova_test
