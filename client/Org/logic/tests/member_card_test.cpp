// The member card's texts and choices.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OrgLogic/MemberCard.h"
#include "OrgTestRecords.h"

namespace {

TEST(MemberCardTest, AddressesSplitIntoAreaAndAddress) {
    struct Case {
        std::string path, area, address;
    } cases[] = {
        {"北京市@朝阳区@建国路", "北京市 朝阳区 ", "建国路"},
        {"香港/九龙", "香港", "九龙"},
        {"钓鱼岛", "钓鱼岛", ""},
        {"广东省@广州市@天河区@体育西路@1号", "广东省 广州市 天河区 ", "体育西路"},
        {"上海市", "上海市 ", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const stCardAddress got = CardAddress(c.path);
        EXPECT_EQ(got.area, c.area);
        EXPECT_EQ(got.address, c.address);
    }
    // empty parts are skipped
    EXPECT_EQ(HometownText("湖南省@/长沙市"), "湖南省 长沙市 ");
    EXPECT_EQ(SplitRegion("a/b@c/d/e").size(), 4u);
}

TEST(MemberCardTest, AgeAndSex) {
    EXPECT_EQ(AgeText(""), "0岁");
    for (int gender : {0, 2, 5})
        EXPECT_EQ(SexImage(gender), "file='info/female.png' source='0,0,20,19'");
    EXPECT_EQ(SexImage(1), "file='info/male.png' source='0,0,20,19'");
}

TEST(MemberCardTest, ItemTemplatesFollowTheOrganisationTypeAndIdentity) {
    struct Case {
        int type;
        std::string identity;
        OrgItemKind kind;
    } cases[] = {
        {0, "", OrgItemKind::Company},
        {6, "老师", OrgItemKind::Company},
        {1, "班主任老师", OrgItemKind::Teacher},
        {1, "老师,家长", OrgItemKind::Teacher},
        {1, "学生家长", OrgItemKind::Parent},
        {1, "学生", OrgItemKind::Other},
        {2, "", OrgItemKind::Family},
        {3, "", OrgItemKind::Other},
        {9, "家长", OrgItemKind::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SCOPED_TRACE(c.identity);
        EXPECT_EQ(ItemKindOf(c.type, c.identity), c.kind);
    }
}

TEST(MemberCardTest, ParentsNumberIsMaskedOnlyForAnotherParent) {
    stMemberOrg parent;
    parent.profileid = 6001;
    parent.identityname = "家长";
    parent.telnumber = "13812345678";
    stMemberOrg ownParent;
    ownParent.identityname = "学生家长";
    stMemberOrg ownTeacher;
    ownTeacher.identityname = "老师";
    EXPECT_EQ(OfficeTelText(parent, "5001", &ownParent), "1381234****");
    EXPECT_EQ(OfficeTelText(parent, "5001", &ownTeacher), "13812345678");
    EXPECT_EQ(OfficeTelText(parent, "6001", &ownParent), "13812345678");  // the parent's own card
    EXPECT_EQ(OfficeTelText(parent, "5001", nullptr), "13812345678");
    parent.identityname = "家长,老师";
    EXPECT_EQ(OfficeTelText(parent, "5001", &ownParent), "13812345678");
    EXPECT_EQ(MaskTail("123"), "****");
    EXPECT_EQ(MaskTail("1234"), "****");
}

TEST(MemberCardTest, ALinkOfTypeZeroIsListedFirst) {
    const auto ordered =
        OrderedDeptLinks({orgtest::DeptLink(7, 1, "教务处"), orgtest::DeptLink(8, 0, "other"),
                          orgtest::DeptLink(7, 0, "校长室")},
                         7);
    ASSERT_EQ(ordered.size(), 2u);
    EXPECT_EQ(ordered[0]->pathName, "校长室");
    EXPECT_EQ(ordered[1]->pathName, "教务处");
}

TEST(MemberCardTest, PersonOfAProfileAndTheAddFriendButton) {
    stDetailMembers detail;
    EXPECT_EQ(ProfileIdOfDetail(detail), "");
    detail.memberDepts.push_back(std::make_shared<stMemberDept>());
    detail.memberDepts[0]->profileid = 3;
    EXPECT_EQ(ProfileIdOfDetail(detail), "3");
    detail.memberOrgs.push_back(std::make_shared<stMemberOrg>());
    detail.memberOrgs[0]->profileid = 2;
    EXPECT_EQ(ProfileIdOfDetail(detail), "2");
    detail.member = std::make_shared<stMemberDetailInfo>();
    detail.member->profileid = 1;
    EXPECT_EQ(ProfileIdOfDetail(detail), "1");

    EXPECT_FALSE(AddFriendButtonFor("sec.z", "0", false, "z", false).visible);
    EXPECT_FALSE(AddFriendButtonFor("6001@z", "6001", true, "z", false).visible);
    const stAddFriendButton requested = AddFriendButtonFor("6001@z", "6001", false, "z", true);
    EXPECT_TRUE(requested.visible);
    EXPECT_TRUE(requested.pending);
    EXPECT_EQ(requested.userData, "6001@z");
    EXPECT_FALSE(AddFriendButtonFor("6002@z", "6002", false, "z", false).pending);
}

}  // namespace
