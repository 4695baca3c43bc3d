// What the windows show of a user's presence: the tab page, availability and the computer's away
// and busy states, for the resources a user may be present on.
#include <gtest/gtest.h>

#include "Services/PresenceStatus.h"

namespace {

// One row of the table: a presence map and the four answers expected for it. The page is written
// as a plain number, so the rows also pin the values of the page constants.
struct Case {
    const char* what;
    PresenceMap presence;
    int page;
    bool available;
    // Both computer flags follow the pc_win entry alone: a mac of type 2 gives page 1, yet away
    // stays false.
    bool away;
    bool dnd;
};

TEST(PresenceStatusTest, PagesAvailabilityAndComputerStates) {
    // The rows vary one condition at a time. With pc_win 5 and iOS 2 the page is 4, because a
    // phone's own away type does not change its page. With pc_win, android and iOS at 5, 5 and 0
    // the page is 0, although the user counts as available.
    const Case cases[] = {
        {"nothing known", {}, 0, false, false, false},
        {"computer available", {{"pc_win", 0}}, 0, true, false, false},
        {"computer chat", {{"pc_win", 1}}, 0, true, false, false},
        {"computer away", {{"pc_win", 2}}, 1, true, true, false},
        {"computer extended away", {{"pc_win", 4}}, 1, true, true, false},
        {"computer busy", {{"pc_win", 3}}, 2, true, false, true},
        {"mac away", {{"mac", 2}}, 1, true, false, false},
        {"pc_win decides over mac", {{"pc_win", 3}, {"mac", 2}}, 2, true, false, true},
        {"computer away, android available", {{"pc_win", 2}, {"android", 0}}, 1, true, true, false},
        {"computer away, iOS available", {{"pc_win", 2}, {"iOS", 0}}, 1, true, true, false},
        {"computer gone, android available", {{"pc_win", 5}, {"android", 0}}, 3, true, false, false},
        {"android only", {{"android", 1}}, 3, true, false, false},
        {"iOS only", {{"iOS", 0}}, 4, true, false, false},
        {"computer and android gone, iOS available",
         {{"pc_win", 5}, {"android", 5}, {"iOS", 0}},
         0,
         true,
         false,
         false},
        {"computer gone, iOS available", {{"pc_win", 5}, {"iOS", 2}}, 4, true, false, false},
        {"everything gone", {{"pc_win", 5}, {"mac", 5}, {"android", 5}, {"iOS", 5}}, 0, false, false, false},
        {"an unknown resource only", {{"web", 0}}, 0, true, false, false},
    };
    for (const Case& c : cases) {
        // Adds the row's description to failures in this pass; EXPECT checks do not stop the test,
        // so one row can report several.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GetPresenceStatusOfResources(c.presence), c.page);
        EXPECT_EQ(IsAnyResourceAvailable(c.presence), c.available);
        EXPECT_EQ(IsPcResourceAway(c.presence), c.away);
        EXPECT_EQ(IsPcResourceDnd(c.presence), c.dnd);
    }
}

}  // namespace

// Checks two functions on the same maps: onComputer is true in exactly the rows whose expected
// resource is pc_win or mac. With pc_win 5 and mac 2 both functions must move on to mac.
TEST(PresenceStatusTest, APeerFileGoesToAnAvailableComputerFirst) {
    const struct {
        PresenceMap presence;
        bool onComputer;
        const char* resource;
    } cases[] = {
        {{}, false, ""},
        {{{"pc_win", 0}, {"mac", 0}}, true, "pc_win"},
        {{{"pc_win", 5}, {"mac", 2}}, true, "mac"},
        {{{"mac", 4}}, true, "mac"},
        {{{"pc_win", 5}, {"mac", 5}}, false, ""},
        {{{"android", 0}, {"pc_win", 5}}, false, "android"},
        {{{"iOS", 1}, {"android", 5}}, false, "iOS"},
        {{{"pc_win", 3}}, true, "pc_win"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsOnlineOnComputer(c.presence), c.onComputer) << c.resource;
        // The function returns a std::string, so this compares the text and not the pointers.
        EXPECT_EQ(PickOnlineResource(c.presence), c.resource);
    }
}
