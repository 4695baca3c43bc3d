#include <gtest/gtest.h>

#include "AuxWindowsLogic/MemberMenuLayout.h"

TEST(MemberMenuLayout, ByRoomKindAndRoles) {
    const struct {
        const char* name;
        int kind, own, member;
        bool me, mayRemove;
        int admins;
        bool sendMsg, removeMem, setAdmin, setAdminEnabled, cancelAdmin, removeFromGroup;
        int height;
    } cases[] = {
        {"owner on an administrator", 2, 3, 4, false, true, 1, true, false, false, true, true, true, 96},
        {"owner on own entry", 2, 3, 4, true, true, 1, false, false, false, true, true, true, 72},
        {"owner on a member, room full of admins", 2, 3, 2, false, true, 5, true, false, true, false, false,
         true, 96},
        {"admin on a member", 2, 4, 2, false, true, 0, true, false, false, true, false, true, 72},
        {"member on a member", 2, 2, 2, false, false, 0, true, false, false, true, false, false, 48},
        {"ordinary room", 0, 2, 2, false, true, 0, true, true, false, true, false, false, 72},
        {"kind 1 room", 1, 2, 2, false, true, 0, true, false, false, true, false, false, 48},
        {"unknown kind", 9, 2, 2, false, true, 0, true, true, true, true, true, true, -1},
    };
    for (const auto& c : cases) {
        stMemberMenuLayout l = LayoutMemberMenu(c.kind, c.own, c.member, c.me, c.mayRemove, c.admins);
        EXPECT_EQ(l.sendMsgVisible, c.sendMsg) << c.name;
        EXPECT_EQ(l.removeMemVisible, c.removeMem) << c.name;
        EXPECT_EQ(l.setAdminVisible, c.setAdmin) << c.name;
        EXPECT_EQ(l.setAdminEnabled, c.setAdminEnabled) << c.name;
        EXPECT_EQ(l.cancelAdminVisible, c.cancelAdmin) << c.name;
        EXPECT_EQ(l.removeFromGroupVisible, c.removeFromGroup) << c.name;
        EXPECT_EQ(l.height, c.height) << c.name;
    }
    EXPECT_FALSE(LayoutMemberMenu(0, 2, 2, true, true, 0).removeMemEnabled);
    EXPECT_FALSE(LayoutMemberMenu(0, 2, 2, false, false, 0).removeMemEnabled);
}
