/*
 * Checks template numbers, including the fallback for 0 and 9, and comparisons that are equal,
 * decided by a letter or decided by length.
 */
#include <gtest/gtest.h>

#include "TreesLogic/OrgListOrder.h"

TEST(OrgListOrder, TemplatesAndCompare) {
    EXPECT_STREQ(OrgMemberItemTemplate(0), "companyMemInfoItem.xml");
    EXPECT_STREQ(OrgMemberItemTemplate(4), "schoolClassInfoItem.xml");
    EXPECT_STREQ(OrgMemberItemTemplate(9), "companyMemInfoItem.xml");
    EXPECT_EQ(CompareNoCase("abc", "ABC"), 0);
    EXPECT_EQ(CompareNoCase("abc", "abd"), -1);
    EXPECT_EQ(CompareNoCase("b", "A"), 1);
    EXPECT_EQ(CompareNoCase("ab", "abc"), -1);
}
