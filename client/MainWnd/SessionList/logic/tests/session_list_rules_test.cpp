// The session list's decisions without a window: badges, drafts, the order of sessions, which
// records the list shows and when one alerts.
#include <gtest/gtest.h>

#include <iterator>

#include "SessionListLogic/SessionListRules.h"

namespace {

TEST(SessionListRulesTest, ShownUnreadCount) {
    // The rows sit around both limits: -1 and 0 give 0, 98 and 99 pass unchanged, and 120 is cut
    // to 99.
    const struct {
        int count;
        unsigned shown;
    } cases[] = {{-1, 0}, {0, 0}, {9, 9}, {10, 10}, {98, 98}, {99, 99}, {120, 99}};
    for (const auto& c : cases)
        EXPECT_EQ(ShownUnreadCount(c.count), c.shown) << c.count;
}

TEST(SessionListRulesTest, DraftMarkupEscapesTheTextOnly) {
    EXPECT_EQ(DraftPreviewMarkup("a\nb", ContentType::Sms), std::string(kDraftMarker) + kSmsMarker + "ab");
    // A marker typed by the user comes out with its opening brace doubled, so it is shown as text
    // and does not colour the preview.
    EXPECT_EQ(DraftPreviewMarkup("{c #FF0000}x<b>", ContentType::Text),
              std::string(kDraftMarker) + "{{c #FF0000}x<<b>");
}

// Builds a record with just the two fields SplitSessionOrder reads, the conversation and the
// weight.
std::shared_ptr<CSessionStruct> Rec(const std::string& jid, int weight) {
    auto s = std::make_shared<CSessionStruct>();
    s->conversation = CJid(jid);
    s->weight = weight;
    return s;
}

TEST(SessionListRulesTest, SplitSessionOrderKeepsOrderWithoutRepeats) {
    // Both groups hold a repeat, and pinned and unpinned records are mixed, so the test covers
    // grouping, order and repeats at once. Weights 3 and 1 both count as pinned, and the larger
    // one gains no earlier place.
    const SessionList records = {Rec("a@z", 3), Rec("b@z", 0), Rec("a@z", 3),
                                 Rec("c@z", 1), Rec("b@z", 0), Rec("d@z", 0)};
    const stSessionOrder order = SplitSessionOrder(records);
    EXPECT_EQ(order.pinned, (std::vector<std::string>{"a@z", "c@z"}));
    EXPECT_EQ(order.unpinned, (std::vector<std::string>{"b@z", "d@z"}));
}

TEST(SessionListRulesTest, UnpinTarget) {
    // indexes 0-1 pinned (the unpinned session at 0), then times 90, 50, 0 (unknown), 10
    const std::vector<int64_t> times = {0, 0, 90, 50, 0, 10};
    EXPECT_EQ(UnpinTargetIndex(times, 2, 100), 1);  // newer than all: right below the pinned block
    // 90 is not older than 60, but 50 at index 3 is, so the target is 3 - 1 = 2.
    EXPECT_EQ(UnpinTargetIndex(times, 2, 60), 2);
    // The 0 at index 4 would be older than 5 by number alone; it is passed over as unknown, and 10
    // is not older either.
    EXPECT_EQ(UnpinTargetIndex(times, 2, 5), 5);  // older than all: last
}

TEST(SessionListRulesTest, OfflineFileStatesStayOutOfTheList) {
    // Runs through all states from 0 to 14, so a state wrongly added to or dropped from the filter
    // fails here. The ordinary file type is checked with the same states to show that the filter
    // depends on the content type too.
    for (int state = 0; state <= 14; ++state) {
        const bool out = state == 5 || state == 6 || state == 8 || state == 9 || state == 12;
        EXPECT_EQ(ShowsInSessionList(ContentType::PeerFile, static_cast<MessageState>(state)), !out) << state;
        EXPECT_TRUE(ShowsInSessionList(ContentType::File, static_cast<MessageState>(state))) << state;
    }
}

TEST(SessionListRulesTest, Alerts) {
    // Each row changes few inputs from its neighbours, so a failure points to one branch. The
    // offers rows use state 3 and no unread messages, which rules out the first branch.
    const struct {
        int state, unread;
        bool self, visible;
        int offers;
        bool alert;
    } cases[] = {
        {0, 2, false, true, -1, true},   // unread of another conversation
        {3, 2, false, true, -1, false},  // read elsewhere
        {0, 0, false, true, -1, false},
        {0, 2, true, true, -1, false},  // the own conversation while the window shows
        {0, 0, true, false, -1, true},  // ... and while it is hidden
        {3, 0, false, true, 2, true},   // the sender's waiting file offers
        {3, 0, false, true, 0, false},
    };
    for (const auto& c : cases) {
        CSessionStruct s;
        s.state = static_cast<MessageState>(c.state);
        s.unreadCount = c.unread;
        EXPECT_EQ(WantsAlert(s, c.self, c.visible, c.offers), c.alert)
            << c.state << " " << c.unread << " " << c.self << " " << c.visible << " " << c.offers;
    }
}

TEST(SessionListRulesTest, PhoneShowsIt) {
    using R = std::map<std::string, int>;
    // Page 4 on a phone counts only together with page 2 on "pc_win": the same phone page with the
    // computer at 0 gives false, and so does the computer's 2 without a phone.
    const struct {
        R resources;
        bool shows;
    } cases[] = {
        {R{}, false},
        {R{{"android", 0}}, true},
        {R{{"iOS", 1}}, true},
        {R{{"android", 2}}, false},
        {R{{"android", 4}, {"pc_win", 2}}, true},
        {R{{"iOS", 4}, {"pc_win", 2}}, true},
        {R{{"android", 4}, {"pc_win", 0}}, false},
        {R{{"pc_win", 2}}, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(PhoneShowsIt(cases[i].resources), cases[i].shows) << i;
}

TEST(SessionListRulesTest, OnlyPersonsRowsShowAPresence) {
    // "3003@z" appears with kinds 1, 64 and 2, which shows that the kind can rule a row out
    // although the id is a person's. The last four rows have kind 1 and are ruled out by the id.
    const struct {
        const char* id;
        int kind;
        bool shows;
    } cases[] = {
        {"3003@z", 1, true},
        {"3003@z", 64, true},
        {"ab12@conference.z", 4, false},
        {"3003@z", 2, false},
        {"sec.z", 1, false},
        {"news@service.z", 1, false},
        {"7001@schnotice.z", 1, false},
        {"relnotice.z", 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShowsPersonPresence(c.id, static_cast<ConversationKind>(c.kind)), c.shows)
            << c.id << " " << c.kind;
}

TEST(SessionListRules, ARoomListDropsSessionsOfGoneRoomsAndKeepsTheMeetingIcon) {
    stMUCRoomInfo room;
    room.subject = "群";
    room.noticemode = 0;
    EXPECT_TRUE(RoomSessionRowOf(nullptr, "x.png", "file='y'").drop);
    // The avatar handed in is ignored here because the row shows the bare icon name.
    const stRoomSessionRow kept = RoomSessionRowOf(&room, kMeetingIcon, "file='y'");
    EXPECT_FALSE(kept.drop);
    EXPECT_EQ(kept.avatar, "");
    EXPECT_EQ(kept.name, "群");
    EXPECT_EQ(kept.presencePage, 5);
    room.noticemode = 1;
    // The comparison is exact: the same picture written as "file='meetingicon.png'" does not count
    // as the meeting icon and is replaced.
    const stRoomSessionRow changed = RoomSessionRowOf(&room, "file='meetingicon.png'", "file='y'");
    EXPECT_EQ(changed.avatar, "file='y'");
    EXPECT_EQ(changed.presencePage, 0);
}

}  // namespace
