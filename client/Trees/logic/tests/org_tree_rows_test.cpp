// Texts, images and orders of the organisation tree rows.
#include <gtest/gtest.h>

#include "TreesLogic/OrgTreeRows.h"

namespace {

// The limit counts characters, not bytes: a Chinese character, several bytes long in UTF-8, weighs
// as much as a Latin letter. A text of exactly max characters stays whole, and the dots come on
// top of the limit, so seven characters at max 6 show as six plus "...".
TEST(OrgTreeRowsTest, NamesAreCutByCharacters) {
    const struct {
        const char* text;
        size_t max;
        const char* shown;
    } cases[] = {
        {"张三丰李四王", 6, "张三丰李四王"},
        {"张三丰李四王五", 6, "张三丰李四王..."},
        {"abcdef", 6, "abcdef"},
        {"abcdefg", 6, "abcdef..."},
        {"一二三四五六七八九十", 10, "一二三四五六七八九十"},
        {"一二三四五六七八九十甲", 10, "一二三四五六七八九十..."},
        {"", 6, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CutRowText(c.text, c.max), c.shown) << c.text;
}

// A negative count is never shown. Zero is shown on a new row but dropped on an updated one, so
// the same count of 0 gives two different texts.
TEST(OrgTreeRowsTest, DepartmentCountsOfNewAndUpdatedRows) {
    const struct {
        int count;
        bool updated;
        const char* shown;
    } cases[] = {
        {0, false, "教务处 ( 0 )"}, {0, true, "教务处"},        {-1, false, "教务处"},
        {-1, true, "教务处"},       {7, false, "教务处 ( 7 )"}, {7, true, "教务处 ( 7 )"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeptRowText("教务处", c.count, c.updated), c.shown) << c.count << " " << c.updated;
    // Only the name is cut, at ten characters; the count is added afterwards and stays readable.
    EXPECT_EQ(DeptRowText("一二三四五六七八九十甲", 3, false), "一二三四五六七八九十... ( 3 )");
}

TEST(OrgTreeRowsTest, OverlaysBadgesAndFading) {
    EXPECT_EQ(PresenceOverlayImage(0), "");
    EXPECT_EQ(PresenceOverlayImage(1), "file='status_leave.png' source='0,0,12,12' dest='20,17,32,29'");
    EXPECT_EQ(PresenceOverlayImage(2), "file='status_dnd.png' source='0,0,12,12' dest='20,17,32,29'");
    EXPECT_EQ(PresenceOverlayImage(3), "file='status_Andriod.png' source='0,0,12,12' dest='20,17,32,29'");
    EXPECT_EQ(PresenceOverlayImage(4), "file='status_IOS.png' source='0,0,12,12' dest='20,17,32,29'");
    EXPECT_EQ(PresenceOverlayImage(5), "");
    EXPECT_EQ(MemberFolderAttr("file='a.png'"),
              "enabled=\"false\" width=\"32\" disabledimage=\"file='a.png' dest='9,6,31,28'\"");
    // The argument shifts the 45 wide badge to the left: 90 - 16 = 74 and 135 - 16 = 119.
    EXPECT_EQ(InactiveBadgeImage(0), "file='unActive.png' dest='90,0,135,17'");
    EXPECT_EQ(InactiveBadgeImage(16), "file='unActive.png' dest='74,0,119,17'");

    // An empty result means that the image already has the wanted look, which lets a caller skip
    // setting it.
    const std::string faded = "file='a.png' fade='102' dest='9,6,31,28'";
    const std::string clear = "file='a.png' dest='9,6,31,28'";
    EXPECT_EQ(FadedImageChange(faded, true), clear);
    EXPECT_EQ(FadedImageChange(clear, false), clear + " fade='102'");
    EXPECT_EQ(FadedImageChange(faded, false), "") << "already faded";
    EXPECT_EQ(FadedImageChange(clear, true), "") << "already clear";
}

// The id is the run of digits at the start of the key. A key that starts otherwise, or whose
// number does not fit, gives 0.
TEST(OrgTreeRowsTest, ProfileIdsAtTheFrontOfKeys) {
    EXPECT_EQ(ProfileIdOfKey("1002"), 1002);
    EXPECT_EQ(ProfileIdOfKey("1002@z/pc_win"), 1002);
    EXPECT_EQ(ProfileIdOfKey("u1002@z"), 0);
    EXPECT_EQ(ProfileIdOfKey(""), 0);
    EXPECT_EQ(ProfileIdOfKey("99999999999999999999999@z"), 0) << "too long for an id";
}

TEST(OrgTreeRowsTest, OnlineMembersFirstEachGroupReversed) {
    // a, b, c with a and c online: c, a, b
    EXPECT_EQ(OnlineFirstOrder({true, false, true}), (std::vector<size_t>{2, 0, 1}));
    // The result lists old indexes in their new order: the online 1 first, then the offline 0, 2,
    // 3 from last to first.
    EXPECT_EQ(OnlineFirstOrder({false, true, false, false}), (std::vector<size_t>{1, 3, 2, 0}));
    EXPECT_EQ(OnlineFirstOrder({}), std::vector<size_t>{});
}

}  // namespace
