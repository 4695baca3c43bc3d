// The shell's entries of a member menu: bridge entries for the host, the nickname entry on the
// user's own row, reached through the member-menu service.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "MeetingWindowsFixture.h"
#include "confera_services/MemberMenuActions.h"
#include "confera_windows/ActionMgr.h"
#include "confera_windows/MemberMenuActions.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"
#include "plenova/VMeetingBridge.h"

using meetingwindowstest::MeetingWindowsTest;

namespace {

// Checks which entries fillMemberMenuActions puts into a member menu, reached through the
// registered filler. A test sets the local member, adds bridge members and compares the filled
// menu as one line of text. Actions, filler, members and bridges sit in shared instances, so SetUp
// builds the actions before it registers the filler, and TearDown empties what a later test could
// otherwise see.
class MemberMenuActionsTest : public MeetingWindowsTest {
protected:
    void SetUp() override {
        MeetingWindowsTest::SetUp();
        ActionMgr::instance()->buildAllActions();
        setMemberMenuFiller(&fillMemberMenuActions);
    }
    void TearDown() override {
        setMemberMenuFiller(nullptr);
        getBridgeInstance()->clearBridges();
        getMemberInstance()->clearMembers();
        getMemberInstance()->setMyself(Plenova::Contact(), 0);
        MeetingWindowsTest::TearDown();
    }
    // A bridge takes two records under one id: the member with its "bridgeType" property and the
    // BridgeInfo with its output state.
    static void bridgeMember(short id, const char* type, int outType, bool hidden) {
        MemberLocalData data;
        data.member.termID = id;
        data.member.termType = 1;
        data.member.name = "Bridge";
        data.member.props["bridgeType"] = type;
        getMemberInstance()->addMember(data, 0);
        Plenova::BridgeInfo info;
        info.outType = outType;
        info.floatMainVideoHidden = hidden;
        getBridgeInstance()->setBridge(id, info);
    }
    // "29*" a checked entry, "-" a separator.
    static QString menuText(short memberId) {
        QMenu menu;
        addMemberMenuActions(&menu, memberId);
        QStringList parts;
        for (QAction* a : menu.actions())
            parts << (a->isSeparator() ? QString("-") : a->data().toString() + (a->isChecked() ? "*" : ""));
        return parts.join(' ');
    }
};

}  // namespace

// A "monitor" bridge gets entry 29 alone; a "meeting" bridge gets the others too. outType 4 with
// hidden true checks 27 and 30, outType 0 with hidden false checks 28, and the unknown id 99
// leaves the menu empty.
TEST_F(MemberMenuActionsTest, HostGetsBridgeEntriesByBridgeType) {
    makeLocalMember(1, CMemberMgr::kHost);
    bridgeMember(7, "monitor", 0, false);
    bridgeMember(8, "meeting", 4, true);
    bridgeMember(9, "meeting", 0, false);
    EXPECT_EQ(menuText(7), "29 -");
    EXPECT_EQ(menuText(8), "29 28 27* - 30* -");
    EXPECT_EQ(menuText(9), "29 28* 27 - 30 -");
    EXPECT_EQ(menuText(99), "");
    MemberLocalData plain;
    plain.member.props["bridgeType"] = "meeting";
    EXPECT_TRUE(isBridgeMember(plain.member));
    // Starts as true so that the false below proves the call wrote it.
    bool found = true;
    EXPECT_EQ(memberAttribute(plain.member, "absent", &found), "");
    EXPECT_FALSE(found);
}

TEST_F(MemberMenuActionsTest, AttendeeGetsNoBridgeEntriesAndOwnRowGetsTheNickname) {
    makeLocalMember(1, 0);
    bridgeMember(8, "meeting", 4, true);
    EXPECT_EQ(menuText(8), "");
    EXPECT_EQ(menuText(1), "19");
}
