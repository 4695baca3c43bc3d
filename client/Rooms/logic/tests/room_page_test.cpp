/*
 * Checks the room page's decisions, mostly through case tables, and the room table's copying and
 * invite memory. The tables write types and roles as numbers: type 0 is a discussion group, 1 an
 * organisation group and 2 a self-built one; role 2 is a plain member, 3 the owner and 4 an
 * administrator. A change to those constants makes the rows mean something else.
 */
#include <gtest/gtest.h>

#include "RoomsLogic/RoomPage.h"

namespace {

// Builds a member list from pairs of JID and role, with a separate record for each member as
// OwnRole expects pointers.
stMUCRoomMembers Members(std::vector<std::pair<std::string, int>> list) {
    stMUCRoomMembers out;
    out.roomJid = "r@conference.z";
    for (auto& [jid, role] : list) {
        auto m = std::make_shared<stMUCRoomMember>();
        m->jid = jid;
        m->affiliation = role;
        out.members.push_back(m);
    }
    return out;
}

TEST(RoomPageTest, TheQrCodeIsCoveredForLargeDiscussionGroupsAndHiddenForOrganisationGroups) {
    // 49 and 50 members stand on both sides of the covering limit. The rows of type 2 show that
    // size never covers a self-built group's code.
    struct Case {
        int type;
        unsigned members;
        bool shown, covered;
        int tip;
    } cases[] = {
        {0, 49, true, false, 0},  {0, 50, true, true, 0},   {2, 50, true, false, 1},
        {2, 500, true, false, 1}, {1, 10, false, false, 0},
    };
    for (const Case& c : cases) {
        const stRoomQr qr = RoomQrOf(c.type, c.members);
        // The streamed type and member count name the failing row, as all rows share these lines.
        EXPECT_EQ(qr.shown, c.shown) << c.type << "/" << c.members;
        EXPECT_EQ(qr.covered, c.covered) << c.type << "/" << c.members;
        EXPECT_EQ(qr.tipPage, c.tip) << c.type << "/" << c.members;
    }
    EXPECT_EQ(RoomQrText("g1@conference.z"), "VTGroup" + std::string("g1@conference.z"));
}

TEST(RoomPageTest, TheOwnRoleDecidesTheControlsAndAnOrganisationGroupGivesNobodyManagement) {
    // The administrator is listed with a resource and the owner is asked for with one below, so
    // both sides of the comparison have to drop it.
    const stMUCRoomMembers list = Members({{"owner@z", 3}, {"admin@z/pc_win", 4}, {"member@z", 2}});
    EXPECT_EQ(OwnRole(list, "admin@z"), 4);
    EXPECT_EQ(OwnRole(list, "owner@z/pc_win"), 3);
    // An account that is not listed gets role 0, which grants no management.
    EXPECT_EQ(OwnRole(list, "stranger@z"), 0);
    // bar is the page the member-action bar shows before the call. The fourth row repeats the
    // first with bar 1, and only buttonsPage changes, from 3 to -1.
    struct Case {
        int type, role, bar;
        bool manage;
        int action, complete;
        bool buttons;
        int buttonsPage;
        bool discussion, audit, manager, share;
    } cases[] = {
        // a self-built group: owner, administrator, member, and remove mode kept
        {2, 3, 0, true, 2, 3, true, 3, false, true, true, true},
        {2, 4, 0, true, 3, 4, true, 4, false, true, true, true},
        {2, 2, 0, false, 3, 4, true, 5, false, false, false, true},
        {2, 3, 1, true, 2, 3, true, -1, false, true, true, true},
        // a discussion group
        {0, 4, 0, true, 1, 4, true, -1, true, false, true, false},
        {0, 2, 0, false, 1, 4, false, -1, false, false, false, false},
        // an organisation group: not even its owner manages
        {1, 3, 0, false, 0, 4, false, -1, false, false, false, false},
    };
    for (const Case& c : cases) {
        // The struct is computed once per row and each field compared on its own, so one wrong
        // control does not hide the others.
        const stRoomControls k = RoomControlsOf(c.type, c.role, c.bar);
        const std::string at = std::to_string(c.type) + "/" + std::to_string(c.role);
        EXPECT_EQ(k.mayManage, c.manage) << at;
        EXPECT_EQ(k.actionPage, c.action) << at;
        EXPECT_EQ(k.completeTag, c.complete) << at;
        EXPECT_EQ(k.buttonsShown, c.buttons) << at;
        EXPECT_EQ(k.buttonsPage, c.buttonsPage) << at;
        EXPECT_EQ(k.discussionSettings, c.discussion) << at;
        EXPECT_EQ(k.auditSettings, c.audit) << at;
        EXPECT_EQ(k.managerSettings, c.manager) << at;
        EXPECT_EQ(k.shareShown, c.share) << at;
    }
}

TEST(RoomPageTest, MarksShowRolesAndRemoveButtonsOnlyOnMembersTheUserMayRemove) {
    // member is the role of the row being drawn, own the role of the account looking at it. The
    // same row can therefore give different pages: member 4 gives 5 for an administrator and 1 for
    // the owner.
    struct Case {
        int type, member, own;
        bool removing;
        int page;
    } cases[] = {
        {2, 3, 2, false, 4},
        {2, 4, 2, false, 5},
        {2, 2, 2, false, 0},
        {0, 3, 2, false, 0},
        // removing: an administrator removes plain members only, the owner administrators too
        {2, 2, 4, true, 1},
        {2, 4, 4, true, 5},
        {2, 4, 3, true, 1},
        {2, 3, 3, true, 4},
        {0, 2, 4, true, 1},
        {1, 2, 3, true, 0},
        {2, 2, 2, true, 0},
    };
    // The last two rows ask for remove mode without the right to manage, once through the room
    // type and once through the role, and the button must stay away both times.
    for (const Case& c : cases)
        EXPECT_EQ(MemberMarkPage(c.type, c.member, c.own, c.removing), c.page)
            << c.type << "/" << c.member << "/" << c.own << "/" << c.removing;
}

TEST(RoomPageTest, TheSettingsRecordTurnsTheConfigurationsInviteOver) {
    stMUCRoomInfo room;
    room.jid = "g1@conference.z";
    room.subject = "演示群";
    room.type = 2;
    room.noticemode = 0;
    // The configuration's 1, everybody may invite, has to arrive as 0 in the record; the two calls
    // below cover 0 and the unknown -1.
    const stMUCAttr everybody = SettingsAttrOf(room, "file='a.png'", 1, 3);
    EXPECT_EQ(everybody.invite, 0);
    EXPECT_EQ(SettingsAttrOf(room, "", 0, 3).invite, 1);
    EXPECT_EQ(SettingsAttrOf(room, "", -1, 3).invite, -1);
    // The room has no name yet, so the subject stands in for it.
    EXPECT_EQ(everybody.name, "演示群");
    EXPECT_EQ(everybody.notice, 0);
    EXPECT_TRUE(everybody.mayManage);
    EXPECT_EQ(everybody.avatar, "file='a.png'");
    room.name = "名字";
    // The role stays 3, the owner, so the lost right to manage comes from the room type alone.
    room.type = 1;
    const stMUCAttr org = SettingsAttrOf(room, "", 1, 3);
    EXPECT_EQ(org.name, "名字");
    EXPECT_FALSE(org.mayManage);
}

TEST(RoomPageTest, TheRoomTableIsReplacedByEachListALaterRecordWinning) {
    stMUCRoomInfo room;
    room.subject = "群";
    CRoomTable table;
    auto a = std::make_shared<stMUCRoomInfo>(room);
    a->jid = "a@conference.z";
    auto later = std::make_shared<stMUCRoomInfo>(*a);
    later->subject = "later";
    // Null entries are skipped, and two records with one JID leave a single room, the later one.
    table.Replace({a, nullptr, later});
    EXPECT_EQ(table.Size(), 1u);
    EXPECT_EQ(table.Find("a@conference.z")->subject, "later");
    // The caller's record changes after Replace; the table must still give the old subject, which
    // proves that it holds a copy.
    later->subject = "changed outside";
    EXPECT_EQ(table.Find("a@conference.z")->subject, "later");
    table.SetInvite("a@conference.z", 0);
    // An unknown value after a known one must leave the 0 in place.
    table.SetInvite("a@conference.z", -1);
    EXPECT_EQ(table.Invite("a@conference.z"), 0);
    // A room without any stored value reads as -1, which differs from a stored 0.
    EXPECT_EQ(table.Invite("b@conference.z"), -1);
}

TEST(RoomPageTest, AConfigurationWithOnlyANewAvatarChangesOnlyTheAvatar) {
    // Only JID, subject and avatar are set here, so the test also relies on invite and privacy
    // starting at -1, the mark for unchanged.
    stMUCRoomConfig config;
    config.roomJid = "a@conference.z";
    config.subject = "info_not_change";
    config.avatar = "http://files/a.png";
    const stRoomConfigChange c = RoomConfigChangeOf(config);
    EXPECT_TRUE(c.avatar);
    EXPECT_FALSE(c.subject);
    EXPECT_FALSE(c.invite);
    EXPECT_FALSE(c.privacy);
    config.avatar = "info_not_change";
    // 0 is a real setting, administrators only, and has to count as a change; only -1 does not.
    config.invite = 0;
    EXPECT_FALSE(RoomConfigChangeOf(config).avatar);
    EXPECT_TRUE(RoomConfigChangeOf(config).invite);
}

TEST(RoomPageTest, DepartmentIdOfARoom) {
    // The expected id is the part before the at sign without its first two and last two
    // characters: ab1234cd gives 1234 and ab5cd gives 5.
    EXPECT_EQ(RoomDepartmentId("ab1234cd@conference.z", "z"), "1234");
    EXPECT_EQ(RoomDepartmentId("ab5cd@conference.z", "z"), "5");
    // With four characters or fewer nothing is left between the ends, so the id is empty.
    EXPECT_EQ(RoomDepartmentId("abcd@conference.z", "z"), "");
    EXPECT_EQ(RoomDepartmentId("abc@conference.z", "z"), "");
    EXPECT_EQ(RoomDepartmentId("a@conference.z", "z"), "");
    // Same room part as in the first case, but the domain does not belong to the given server, so
    // no id comes out.
    EXPECT_EQ(RoomDepartmentId("ab1234cd@conference.other", "z"), "");
    EXPECT_EQ(RoomDepartmentId("", "z"), "");
}

}  // namespace
