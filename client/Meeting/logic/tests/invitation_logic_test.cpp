// The invitation popup: when one shows, one at a time, accepting, its subject line, its place.
#include <gtest/gtest.h>

#include <set>

#include "MeetingLogic/InvitationLogic.h"

using namespace meeting_wnd;

TEST(InvitationLogicTest, WhoseCallsShow) {
    EXPECT_TRUE(ShouldShowInvitation("1002@z/pc_win", "1001@z/pc_win", false, "", "m1"));
    // Both ids have the bare part 1001@z and differ only after the slash, so a call from the
    // user's own other device shows nothing.
    EXPECT_FALSE(ShouldShowInvitation("1001@z/android", "1001@z/pc_win", false, "", "m1"));
    // Being in a meeting holds back just the invitation to that same meeting: m1 against m1 is
    // hidden, m1 while in m0 still shows.
    EXPECT_FALSE(ShouldShowInvitation("1002@z/pc_win", "1001@z/pc_win", true, "m1", "m1"));
    EXPECT_TRUE(ShouldShowInvitation("1002@z/pc_win", "1001@z/pc_win", true, "m0", "m1"));
    EXPECT_EQ(DecideAccept(true), AcceptStep::CloseMeetingWndThenEnter);
    EXPECT_EQ(DecideAccept(false), AcceptStep::Enter);
}

// The same meeting again is ignored; another replaces the open popup; closed windows are dropped.
TEST(InvitationLogicTest, OnePopupAtATime) {
    // Window handles are plain ints here, with 0 for no window, and the live set plays the part of
    // the window system.
    CInvitationList<int> list;
    std::set<int> live;
    auto isLive = [&](int h) { return live.count(h) > 0; };
    int toClose = 0;
    EXPECT_EQ(list.Decide("m1", isLive, &toClose), CInvitationList<int>::Create);
    list.Add("m1", 1);
    live.insert(1);
    EXPECT_EQ(list.Decide("m1", isLive, &toClose), CInvitationList<int>::Ignore);
    EXPECT_EQ(list.Decide("m2", isLive, &toClose), CInvitationList<int>::Replace);
    EXPECT_EQ(toClose, 1);
    // Replace only names the window to close. Closing it and adding the new entry is the caller's
    // work, done here by hand.
    live.erase(1);
    list.Add("m2", 2);
    live.insert(2);
    EXPECT_EQ(list.Find("m2", isLive, 0), 2);
    EXPECT_EQ(list.Find("m1", isLive, 0), 0);
    live.erase(2);
    // Window 2 has gone, so m2 counts as new instead of Ignore. Decide drops dead entries and adds
    // none itself, which leaves the list empty until Add.
    EXPECT_EQ(list.Decide("m2", isLive, &toClose), CInvitationList<int>::Create);
    EXPECT_TRUE(list.Entries().empty());
}

TEST(InvitationLogicTest, SubjectByMeetingKind) {
    // Kind 3 shows the meeting's own subject; kind 2 shows the creator's name and keeps the
    // creator's id without its resource.
    const stInvitationSubject big = InvitationSubject(3, "Weekly", "1002@z/pc", "Bob");
    EXPECT_FALSE(big.byCreator);
    EXPECT_EQ(big.text, "Weekly");
    const stInvitationSubject small = InvitationSubject(2, "Weekly", "1002@z/pc", "Bob");
    EXPECT_TRUE(small.byCreator);
    EXPECT_EQ(small.text, "Bob");
    EXPECT_EQ(small.subjectJid, "1002@z");
}

TEST(InvitationLogicTest, PlacedBesideThePanel) {
    const stRect screen{0, 0, 1920, 1080};
    const struct {
        const char* where;
        stRect available;
        // The side where the available area falls short of the screen tells where the panel is.
        // With the panel on the right, x is 1860 - 300 - 10 = 1550.
        int x, y;
    } cases[] = {
        {"no panel", {0, 0, 1920, 1080}, 1920 - 300 - 20, 1080 - 200},
        {"bottom", {0, 0, 1920, 1040}, 1920 - 300 - 20, 1040 - 200},
        {"top", {0, 40, 1920, 1080}, 1920 - 300 - 20, 40 + 10},
        {"right", {0, 0, 1860, 1080}, 1860 - 300 - 10, 1080 - 200 - 10},
        {"left", {60, 0, 1920, 1080}, 60 + 10, 1080 - 200 - 10},
    };
    for (const auto& c : cases) {
        // The height goes in by pointer and must come back as 200, since the popup fits in each of
        // these areas.
        int h = 200;
        const stPoint p = PlaceNearTray(300, &h, screen, c.available);
        EXPECT_EQ(p.x, c.x) << c.where;
        EXPECT_EQ(p.y, c.y) << c.where;
        EXPECT_EQ(h, 200) << c.where;
    }
}
