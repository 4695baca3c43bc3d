// The member panel's lists, item texts, switches and the host's menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MeetingLogic/MemberLists.h"

using namespace meeting_wnd;

namespace {

CVT::MeetingMember App(const std::string& jid, int relevance, int role = 0) {
    CVT::MeetingMember m;
    m.jid = jid;
    m.resource = "pc_win";
    m.relevance = relevance;
    m.role = static_cast<uint8_t>(role);
    return m;
}

CVT::MeetingMember Phone(const std::string& number, const std::string& jid = {}) {
    CVT::MeetingMember m;
    m.jid = jid;
    m.phone = number;
    m.is_phone_entered = 1;
    m.relevance = 0;
    return m;
}

std::vector<std::string> Names(const CMemberLists::Items& items) {
    std::vector<std::string> out;
    for (const stMemberItem& i : items)
        out.push_back(i.name + ":" + std::to_string(i.state));
    return out;
}

using V = std::vector<std::string>;

}  // namespace

// The load puts the host on top, invitees called by a host who started the meeting, else
// unanswered; a second load doubles nothing.
TEST(MemberListsTest, LoadSortsTheHostFirstAndInviteesByHowTheMeetingWasOpened) {
    const CVT::MeetingMemberVector all{App("1002@z", 0), App("1001@z", 0, 1), App("1003@z", 1)};
    struct {
        bool host, entering;
        int invitee;
    } cases[] = {{true, false, kCalling}, {true, true, kUnanswered}, {false, false, kUnanswered}};
    for (const auto& c : cases) {
        CMemberLists lists;
        lists.Load(all, c.host, c.entering);
        lists.Load(all, c.host, c.entering);
        EXPECT_EQ(Names(lists.Joined()), (V{"1001@z:0", "1002@z:0"}));
        EXPECT_EQ(Names(lists.NotJoined()), (V{"1003@z:" + std::to_string(c.invitee)}));
        EXPECT_EQ(lists.Joined()[0].userData, "1001@z/pc_win");
        EXPECT_TRUE(lists.Joined()[0].host);
    }
}

// Enter, leave, removal and replacement move the items between the lists; a member who joined by
// telephone and then from the computer keeps one item.
TEST(MemberListsTest, MembersEnterLeaveAreRemovedAndReplaced) {
    CMemberLists lists;
    lists.Load({App("1001@z", 0, 1), App("1002@z", 1), App("1003@z", 1)}, true, false);
    lists.Enter(App("1002@z", 0));
    EXPECT_EQ(Names(lists.Joined()), (V{"1001@z:0", "1002@z:0"}));
    EXPECT_EQ(Names(lists.NotJoined()), (V{"1003@z:1"}));
    lists.Left(App("1002@z", 1));
    EXPECT_EQ(Names(lists.Joined()), (V{"1001@z:0"}));
    EXPECT_EQ(Names(lists.NotJoined()), (V{"1003@z:1", "1002@z:2"}));
    // the kicked-out member's joined item goes, the invitees stay
    lists.Enter(App("1002@z", 0));
    lists.Kickout(App("1002@z", 0));
    EXPECT_EQ(Names(lists.Joined()), (V{"1001@z:0"}));
    EXPECT_EQ(Names(lists.NotJoined()), (V{"1003@z:1"}));
    // by telephone, then from the computer
    lists.Enter(Phone("13900001111", "1003@z"));
    EXPECT_EQ(Names(lists.Joined()), (V{"1001@z:0", "13900001111:0"}));
    CVT::MeetingMember app = App("1003@z", 0);
    app.phone = "13900001111";
    lists.Replaced(Phone("13900001111", "1003@z"), app);
    EXPECT_EQ(Names(lists.Joined()), (V{"1001@z:0", "1003@z:0"}));
    EXPECT_TRUE(lists.NotJoined().empty());
}

// The host moves to the top and the old top takes his place; rejections and time-outs end only a
// call in progress; a re-dial calls again.
TEST(MemberListsTest, HostMovesAndCallsEnd) {
    CMemberLists lists;
    lists.Load({App("1001@z", 0, 1), App("1002@z", 0), App("1003@z", 0), App("1004@z", 1)}, true, false);
    EXPECT_TRUE(lists.HostMoved("1003@z"));
    EXPECT_EQ(Names(lists.Joined()), (V{"1003@z:0", "1002@z:0", "1001@z:0"}));
    EXPECT_TRUE(lists.Joined()[0].host);
    EXPECT_FALSE(lists.Joined()[2].host);
    EXPECT_FALSE(lists.HostMoved("1003@z"));
    EXPECT_FALSE(lists.HostMoved("1009@z"));
    EXPECT_TRUE(lists.CallEnded("1004@z"));
    EXPECT_FALSE(lists.CallEnded("1004@z"));
    EXPECT_TRUE(lists.Recalled("1004@z"));
    EXPECT_EQ(lists.FindNotJoinedItem("1004@z")->state, kCalling);
}

TEST(MemberListsTest, ItemTextsAndCounts) {
    struct {
        std::string name;
        bool self, host;
        int state;
        bool first;
        std::string text;
    } apps[] = {
        {"", false, false, 0, true, "名称加载中..."},    {"Bob", false, false, 0, true, "Bob"},
        {"Alice", true, true, 0, true, "主持人:我"},     {"Bob", false, false, 1, true, "Bob (接听中)"},
        {"Bob", false, false, 1, false, "Bob (接通中)"}, {"Bob", false, true, 2, false, "主持人:Bob"},
    };
    for (const auto& c : apps)
        EXPECT_EQ(AppItemText(c.name, c.self, c.host, c.state, c.first), c.text) << c.text;
    EXPECT_EQ(PhoneItemText("13800138000", 0), "138****8000");
    EXPECT_EQ(PhoneItemText("008613800138000", 1), "138****8000 (接通中)");
    EXPECT_EQ(PhoneItemText("12", 0), "12");
    EXPECT_EQ(JoinedCountText(0), "已接入");
    EXPECT_EQ(JoinedCountText(3), "已接入（3人）");
    EXPECT_EQ(NotJoinedCountText(1), "未接入（1人）");
}

TEST(MemberListsTest, SwitchesAndTheHostsMenu) {
    struct {
        int status;
        bool may, selected, enabled;
    } switches[] = {{3, true, true, true},
                    {2, true, false, true},
                    {0, true, false, false},
                    {1, true, false, false},
                    {3, false, true, false}};
    for (const auto& c : switches) {
        const stSwitchState s = SwitchState(c.status, c.may);
        EXPECT_EQ(s.selected, c.selected) << c.status;
        EXPECT_EQ(s.enabled, c.enabled) << c.status;
    }
    struct {
        bool host, main, phone, video;
        int kind;
        std::vector<int> commands;
    } menus[] = {
        {true, false, false, true, 1, {kShowAsMainVideo}},
        {true, true, false, true, 0, {}},
        {false, false, false, false, 2, {kMakeHost, kRemoveMember}},
        {false, true, false, true, 2, {kMakeHost, kRemoveMember}},
        {false, false, false, true, 3, {kShowAsMainVideo, kMakeHost, kRemoveMember}},
        {false, false, true, false, 4, {kRemoveMember}},
    };
    for (const auto& c : menus) {
        EXPECT_EQ(MemberMenuKind(c.host, c.main, c.phone, c.video), c.kind);
        EXPECT_EQ(MemberMenuCommands(c.kind), c.commands) << c.kind;
    }
}

// The core's list of the meeting's members: a deleted invitee goes, a member not in the meeting
// leaves the joined list for the invitees (being called when the local user hosts, unless already
// invited), a member in the meeting joins; a telephone member takes the place of the same person's
// application item and the other way round.
TEST(MemberListsTest, TheCoresMemberListRebuildsBothLists) {
    CMemberLists lists;
    lists.Load({App("1001@z", 0, 1), App("1002@z", 0), App("1003@z", 1), App("1004@z", 1)}, true, true);
    EXPECT_EQ(Names(lists.NotJoined()), (V{"1003@z:2", "1004@z:2"}));
    CVT::MeetingMember deleted = App("1004@z", 1);
    deleted.flag = "2";
    CVT::MeetingMember telephone = Phone("13800000005", "1005@z");
    telephone.relevance = 1;
    lists.Update({App("1002@z", 1), App("1003@z", 0), deleted, telephone}, true);
    EXPECT_EQ(Names(lists.Joined()), (V{"1001@z:0", "1003@z:0"}));
    EXPECT_EQ(Names(lists.NotJoined()), (V{"1002@z:1", "13800000005:1"}));
    // the telephone member enters by the application: its telephone invitee goes
    CVT::MeetingMember app = App("1005@z", 0);
    app.phone = "13800000005";
    lists.Update({app}, false);
    EXPECT_EQ(Names(lists.NotJoined()), (V{"1002@z:1"}));
    EXPECT_EQ(Names(lists.Joined()), (V{"1001@z:0", "1003@z:0", "1005@z:0"}));
    // an invitee already listed keeps its state
    lists.Update({App("1002@z", 1)}, false);
    EXPECT_EQ(Names(lists.NotJoined()), (V{"1002@z:1"}));
}
