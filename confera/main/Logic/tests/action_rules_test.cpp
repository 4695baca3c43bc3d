/*
 * Checks the rules that decide whether a member or meeting action is visible, enabled and checked,
 * and the definitions that give actions their text and icon. The large tests are tables: a row
 * starts from plain facts, changes a few fields in its setup function and names the expected
 * flags. Visible and enabled are compared separately, so a hidden action may still be expected to
 * be enabled. Further tests cover ids outside the known ranges, the state outside a meeting, page
 * actions and custom words.
 */
#include "confera_logic/ActionRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

#include "qtutil/CustomTextTable.h"

using namespace confera;

namespace {

// The local member's standings the tables use.
enum RulesRole { kAsAttendee, kAsHost, kAsPresenter, kAsAssistant };

// Sets exactly one of the three flags, or none for kAsAssistant: an assistant is represented as
// someone who is neither host, presenter nor ordinary attendee. Combined roles have to be set by
// hand.
LocalStanding rulesStanding(RulesRole role) {
    LocalStanding me;
    me.host = role == kAsHost;
    me.presenter = role == kAsPresenter;
    me.ordinary = role == kAsAttendee;
    return me;
}

// One row: setup changes the plain facts for action id, and the two flags are what
// memberActionState must return. The text in what is printed when a check fails, so it should tell
// rows with the same id apart.
struct MemberRuleCase {
    const char* what;
    int id;
    std::function<void(MemberFacts&)> setup;
    bool visible;
    bool enabled;
};

// A computer member, not the local one, without roles; the local member an attendee.
MemberFacts plainMemberFacts() {
    MemberFacts f;
    f.me = rulesStanding(kAsAttendee);
    // Type 1 is the base for the rows; those about telephones overwrite it with 2.
    f.termType = 1;
    return f;
}

struct MeetRuleCase {
    const char* what;
    int id;
    std::function<void(MeetFacts&)> setup;
    bool visible;
    bool enabled;
};

// In a meeting as an attendee, every page condition off.
MeetFacts plainMeetFacts() {
    MeetFacts f;
    // A non-zero id puts the local member in a meeting. The test for the state outside a meeting
    // uses 0.
    f.myTermId = 3;
    f.me = rulesStanding(kAsAttendee);
    return f;
}

}  // namespace

TEST(ActionRules, MemberActions) {
    // Rows are grouped by action id, usually with one case that allows the action followed by near
    // misses that change a single fact. When a rule changes, both kinds of row need a look.
    const MemberRuleCase cases[] = {
        {"own, closed microphone asks to speak", 0,
         [](MemberFacts& f) {
             // Action 0 needs both facts: the next two rows take away ownership, then change the
             // status to 4, and each expects it to disappear.
             f.own = true;
             f.audio = 2;
         },
         true, true},
        {"not own never asks", 0, [](MemberFacts& f) { f.audio = 2; }, false, false},
        {"own, asking cancels", 0,
         [](MemberFacts& f) {
             f.own = true;
             f.audio = 4;
         },
         false, false},
        {"own cancels at 4", 1,
         [](MemberFacts& f) {
             // Status 4 is where action 0 is gone and action 1 takes its place. The two rows after
             // this one show that 5 also counts for cancelling and 3 does not.
             f.own = true;
             f.audio = 4;
         },
         true, true},
        {"own cancels at 5", 1,
         [](MemberFacts& f) {
             f.own = true;
             f.audio = 5;
         },
         true, true},
        {"own at 3 has nothing to cancel", 1,
         [](MemberFacts& f) {
             f.own = true;
             f.audio = 3;
         },
         false, false},
        {"own stops at 3", 2,
         [](MemberFacts& f) {
             f.own = true;
             f.audio = 3;
         },
         true, true},
        {"host stops another at 5", 2,
         [](MemberFacts& f) {
             // Stopping another member takes a role as well as a status: a host may do it at 5,
             // while the next row refuses an attendee at 3.
             f.me = rulesStanding(kAsHost);
             f.audio = 5;
         },
         true, true},
        {"attendee cannot stop another", 2, [](MemberFacts& f) { f.audio = 3; }, false, false},
        {"host stops nothing at 4", 2,
         [](MemberFacts& f) {
             // At 4 a host gets allow and refuse (actions 3 and 4) in place of stop.
             f.me = rulesStanding(kAsHost);
             f.audio = 4;
         },
         false, false},
        {"host allows at 4", 3,
         [](MemberFacts& f) {
             f.me = rulesStanding(kAsHost);
             f.audio = 4;
         },
         true, true},
        {"presenter allows at 2", 3,
         [](MemberFacts& f) {
             // Allowing works at 2 as well as at 4, whereas refusing is expected at 4 but not at
             // 2.
             f.me = rulesStanding(kAsPresenter);
             f.audio = 2;
         },
         true, true},
        {"host never allows himself", 3,
         [](MemberFacts& f) {
             // Ownership outweighs the role here: with own unset, the same facts are the "host
             // allows at 4" row and expect true.
             f.me = rulesStanding(kAsHost);
             f.own = true;
             f.audio = 4;
         },
         false, false},
        {"host refuses at 4", 4,
         [](MemberFacts& f) {
             f.me = rulesStanding(kAsHost);
             f.audio = 4;
         },
         true, true},
        {"host refuses nothing at 2", 4,
         [](MemberFacts& f) {
             f.me = rulesStanding(kAsHost);
             f.audio = 2;
         },
         false, false},
        {"own closed camera opens", 5,
         [](MemberFacts& f) {
             f.own = true;
             f.video = 2;
         },
         true, true},
        {"another's camera is not opened", 5, [](MemberFacts& f) { f.video = 2; }, false, false},
        {"own open camera closes", 6,
         [](MemberFacts& f) {
             f.own = true;
             f.video = 3;
         },
         true, true},
        {"own camera at 4 is not closed here", 6,
         [](MemberFacts& f) {
             // Closing is tied to the exact status 3, not to any status above 2.
             f.own = true;
             f.video = 4;
         },
         false, false},
        {"presenter sets the primary video", 7, [](MemberFacts& f) { f.me = rulesStanding(kAsPresenter); },
         true, true},
        {"attendee does not", 7, [](MemberFacts&) {}, false, false},
        {"own non-host becomes host", 8, [](MemberFacts& f) { f.own = true; }, true, true},
        {"own host does not", 8,
         [](MemberFacts& f) {
             // Being host already removes action 8, though the row before shows that own alone is
             // enough for it.
             f.own = true;
             f.me = rulesStanding(kAsHost);
         },
         false, false},
        {"host sets a presenter", 9, [](MemberFacts& f) { f.me = rulesStanding(kAsHost); }, true, true},
        {"host, member already presenter", 9,
         [](MemberFacts& f) {
             // The action stays visible but disabled, unlike most refusals in this table, which
             // hide it.
             f.me = rulesStanding(kAsHost);
             f.roles = 1;
         },
         true, false},
        {"presenting host does not set", 9,
         [](MemberFacts& f) {
             // Set by hand because rulesStanding gives one role at a time. The expected pair is
             // hidden yet enabled: the local member's roles decide visibility, while the other
             // member's presenter bit decides enabling.
             f.me.host = true;
             f.me.presenter = true;
         },
         false, true},
        {"presenter transfers to a computer", 10, [](MemberFacts& f) { f.me = rulesStanding(kAsPresenter); },
         true, true},
        {"presenter does not transfer to a telephone", 10,
         [](MemberFacts& f) {
             // The same standing with type 1 allows the transfer in the row above, so the type
             // alone makes the difference.
             f.me = rulesStanding(kAsPresenter);
             f.termType = 2;
         },
         false, false},
        {"attendee applies", 11, [](MemberFacts&) {}, true, true},
        {"attendee, member presenting", 11, [](MemberFacts& f) { f.roles = 1; }, true, false},
        {"host does not apply", 11, [](MemberFacts& f) { f.me = rulesStanding(kAsHost); }, false, true},
        {"host transfers host", 12, [](MemberFacts& f) { f.me = rulesStanding(kAsHost); }, true, true},
        {"host does not transfer to himself", 12,
         [](MemberFacts& f) {
             f.me = rulesStanding(kAsHost);
             f.own = true;
         },
         false, false},
        {"host sets an assistant", 13, [](MemberFacts& f) { f.me = rulesStanding(kAsHost); }, true, true},
        {"not on a presenter", 13,
         [](MemberFacts& f) {
             // Roles is a set of bits that belongs to the member being looked at, not to the local
             // one, whose standing is in me. Bit 1 marks the presenter.
             f.me = rulesStanding(kAsHost);
             f.roles = 1;
         },
         false, false},
        {"not on a telephone", 13,
         [](MemberFacts& f) {
             f.me = rulesStanding(kAsHost);
             f.termType = 2;
         },
         false, false},
        {"host takes back an assistant", 14,
         [](MemberFacts& f) {
             f.me = rulesStanding(kAsHost);
             f.roles = 8;
         },
         true, true},
        {"assistant bit is 8, not 4", 14,
         [](MemberFacts& f) {
             // Guards against testing the wrong bit: 8 must offer the take-back and 4 must not.
             f.me = rulesStanding(kAsHost);
             f.roles = 4;
         },
         false, false},
        {"private chat with right 10", 15, [](MemberFacts& f) { f.me.rightChat = true; }, true, true},
        {"no private chat without it", 15, [](MemberFacts&) {}, false, false},
        {"no private chat with oneself", 15,
         [](MemberFacts& f) {
             // The chat right is present, so ownership alone has to hide the action.
             f.own = true;
             f.me.rightChat = true;
         },
         false, false},
        {"assistant forbids chat", 16, [](MemberFacts& f) { f.me = rulesStanding(kAsAssistant); }, true,
         true},
        {"not a forbidden member", 16,
         [](MemberFacts& f) {
             // Actions 16 and 17 exclude each other through chatForbidden: these same facts hide
             // 16 here and show 17 below.
             f.me = rulesStanding(kAsAssistant);
             f.chatForbidden = true;
         },
         false, false},
        {"attendee never forbids", 16, [](MemberFacts&) {}, false, false},
        {"assistant allows a forbidden member", 17,
         [](MemberFacts& f) {
             f.me = rulesStanding(kAsAssistant);
             f.chatForbidden = true;
         },
         true, true},
        {"host invites out", 18, [](MemberFacts& f) { f.me = rulesStanding(kAsHost); }, true, true},
        {"presenter does not", 18, [](MemberFacts& f) { f.me = rulesStanding(kAsPresenter); }, false, false},
        {"own rename, no right", 19, [](MemberFacts& f) { f.own = true; }, true, false},
        {"own rename with right 12", 19,
         [](MemberFacts& f) {
             // For action 19 ownership makes it visible and rightRename makes it enabled. Own
             // without the right gives visible and disabled; the right without ownership gives
             // hidden and enabled.
             f.own = true;
             f.me.rightRename = true;
         },
         true, true},
        {"attendee renames nobody else", 19, [](MemberFacts& f) { f.me.rightRename = true; }, false, true},
        {"hidden by the product", 19,
         [](MemberFacts& f) {
             // Compared with the plain own row, renameHidden changes just the visible flag;
             // enabled is false in both for lack of the right.
             f.own = true;
             f.renameHidden = true;
         },
         false, false},
        {"own computer switches to telephone", 20, [](MemberFacts& f) { f.own = true; }, true, true},
        {"not when bound already", 20,
         [](MemberFacts& f) {
             // Any bound telephone should do; 9 is just a non-zero example. The same fact that
             // hides action 20 is what action 21 needs below.
             f.own = true;
             f.boundPhone = 9;
         },
         false, false},
        {"not for the brand", 20,
         [](MemberFacts& f) {
             // Differs from the visible row for action 20 by this flag alone.
             f.own = true;
             f.phoneBrand = true;
         },
         false, false},
        {"attendee not for another", 20, [](MemberFacts&) {}, false, false},
        {"host hangs up a bound member", 21,
         [](MemberFacts& f) {
             // The host acts on another member here. The row after it shows that ownership without
             // a bound telephone offers nothing.
             f.me = rulesStanding(kAsHost);
             f.boundPhone = 9;
         },
         true, true},
        {"nothing to hang up", 21, [](MemberFacts& f) { f.own = true; }, false, false},
        {"hang-up of the telephone stays hidden", 22, [](MemberFacts& f) { f.me = rulesStanding(kAsHost); },
         false, true},
        {"permission for non-attendees", 23, [](MemberFacts& f) { f.me = rulesStanding(kAsAssistant); }, true,
         true},
        {"no permission for attendees", 23, [](MemberFacts&) {}, false, false},
        {"remote settings for another", 24, [](MemberFacts& f) { f.me = rulesStanding(kAsHost); }, true,
         true},
        {"no remote settings for oneself", 24,
         [](MemberFacts& f) {
             // The host role alone shows action 24 in the row before; ownership takes it away.
             f.me = rulesStanding(kAsHost);
             f.own = true;
         },
         false, false},
        {"own system status", 25, [](MemberFacts& f) { f.own = true; }, true, true},
        {"not another's as my status", 25, [](MemberFacts&) {}, false, false},
        {"user's status for the host", 26, [](MemberFacts& f) { f.me = rulesStanding(kAsHost); }, true, true},
        {"no user's status for attendees", 26, [](MemberFacts&) {}, false, false},
        {"bridge watch always", 27, [](MemberFacts&) {}, true, true},
        {"bridge output always", 28, [](MemberFacts&) {}, true, true},
        {"bridge share always", 29, [](MemberFacts&) {}, true, true},
        {"float video always", 30, [](MemberFacts&) {}, true, true},
    };
    for (const auto& c : cases) {
        // Facts are built anew for each row, so no setup can leak into the next one.
        MemberFacts f = plainMemberFacts();
        c.setup(f);
        const ActionState s = memberActionState(c.id, f);
        EXPECT_TRUE(s.handled) << c.what;
        EXPECT_EQ(s.visible, c.visible) << c.id << ": " << c.what;
        EXPECT_EQ(s.enabled, c.enabled) << c.id << ": " << c.what;
        // Member actions carry no check state, which is reported as -1, distinct from 0 for
        // unchecked.
        EXPECT_EQ(s.checked, -1) << c.what;
    }
}

TEST(ActionRules, MemberActionEdgeCases) {
    // A host looking at another member asking to speak: allow and refuse, not stop.
    MemberFacts asking = plainMemberFacts();
    // Looks at the three actions side by side for one set of facts, which the table checks in
    // separate rows.
    asking.me = rulesStanding(kAsHost);
    asking.audio = 4;
    EXPECT_TRUE(memberActionState(MEMACT_ALLOW_SPEAK, asking).visible);
    EXPECT_TRUE(memberActionState(MEMACT_REFUSE_REQUEST, asking).visible);
    EXPECT_FALSE(memberActionState(MEMACT_STOP_SPEAK, asking).visible);

    // Without an audio record the status counts as 1: nothing about speaking applies.
    MemberFacts noVoice = plainMemberFacts();
    // The audio field is left as constructed. Ownership is set so that a missing status, and not a
    // missing right, is what hides the actions.
    noVoice.own = true;
    for (int id = MEMACT_REQUEST_SPEAK; id <= MEMACT_REFUSE_REQUEST; ++id)
        EXPECT_FALSE(memberActionState(id, noVoice).visible) << id;

    // Ids out of the member range have no rule.
    EXPECT_FALSE(memberActionState(31, plainMemberFacts()).handled);
    // 31 is the first id past the member actions and already belongs to the meeting actions, so
    // the two functions must not answer for each other's ids.
    EXPECT_FALSE(memberActionState(-1, plainMemberFacts()).handled);
}

TEST(ActionRules, MeetingActionsInAMeeting) {
    // Same scheme as the member table, but for ids handled by meetActionState. Several rows expect
    // visible with disabled, where a member may see an action that needs another role or right.
    const MeetRuleCase cases[] = {
        {"host mutes all", 31, [](MeetFacts& f) { f.me = rulesStanding(kAsHost); }, true, true},
        {"attendee does not", 31, [](MeetFacts&) {}, false, false},
        {"assistant options", 32, [](MeetFacts& f) { f.me = rulesStanding(kAsAssistant); }, true, true},
        {"assistant permission", 33, [](MeetFacts& f) { f.me = rulesStanding(kAsAssistant); }, true, true},
        {"presenter roll call", 34, [](MeetFacts& f) { f.me = rulesStanding(kAsPresenter); }, true, true},
        {"assistant sees announce, disabled", 35, [](MeetFacts& f) { f.me = rulesStanding(kAsAssistant); },
         true, false},
        {"host announces", 35, [](MeetFacts& f) { f.me = rulesStanding(kAsHost); }, true, true},
        {"host invites", 36, [](MeetFacts& f) { f.me = rulesStanding(kAsHost); }, true, true},
        {"chat shield", 37, [](MeetFacts& f) { f.me = rulesStanding(kAsHost); }, true, true},
        {"show virtual when hidden", 38,
         [](MeetFacts& f) {
             // Action 38 needs virtualOn set, virtualShown unset and a role above attendee; the
             // three rows after this one break one condition each.
             f.me = rulesStanding(kAsHost);
             f.virtualOn = true;
         },
         true, true},
        {"no show when shown", 38,
         [](MeetFacts& f) {
             f.me = rulesStanding(kAsHost);
             f.virtualOn = true;
             f.virtualShown = true;
         },
         false, false},
        {"no show without virtual members", 38, [](MeetFacts& f) { f.me = rulesStanding(kAsHost); }, false,
         false},
        {"attendee never shows", 38, [](MeetFacts& f) { f.virtualOn = true; }, false, false},
        {"hide when shown", 39,
         [](MeetFacts& f) {
             // Mirrors action 38: the same facts that hide "show" must offer "hide", so the two
             // are not offered together.
             f.me = rulesStanding(kAsHost);
             f.virtualOn = true;
             f.virtualShown = true;
         },
         true, true},
        {"no hide when hidden", 39,
         [](MeetFacts& f) {
             // Virtual members are on but not shown, which is the case where action 38 is offered.
             f.me = rulesStanding(kAsHost);
             f.virtualOn = true;
         },
         false, false},
        {"voice settings", 40, [](MeetFacts&) {}, true, true},
        {"local video on never", 42, [](MeetFacts& f) { f.me = rulesStanding(kAsHost); }, false, false},
        {"local video off never", 43, [](MeetFacts& f) { f.me = rulesStanding(kAsHost); }, false, false},
        {"whiteboard without right 18", 46, [](MeetFacts&) {}, true, false},
        {"whiteboard with right 18", 46, [](MeetFacts& f) { f.me.rightDocuments = true; }, true, true},
        {"netdisk document with right 18", 52, [](MeetFacts& f) { f.me.rightDocuments = true; }, true, true},
        {"screen sharing for the presenter", 53, [](MeetFacts& f) { f.me = rulesStanding(kAsPresenter); },
         true, true},
        {"vote for the host only shown", 54, [](MeetFacts& f) { f.me = rulesStanding(kAsHost); }, true,
         false},
        {"follow while not following", 55, [](MeetFacts& f) { f.uiFollowing = false; }, true, true},
        {"follow while following", 55, [](MeetFacts&) {}, true, false},
        {"presenter does not follow", 55,
         [](MeetFacts& f) {
             // The attendee row with the same uiFollowing value expects the action, so the
             // presenter role is what removes it.
             f.me = rulesStanding(kAsPresenter);
             f.uiFollowing = false;
         },
         false, false},
        {"attendee sees sync force", 56, [](MeetFacts&) {}, true, false},
        {"presenter sets sync free", 57, [](MeetFacts& f) { f.me = rulesStanding(kAsPresenter); }, true,
         true},
        {"host sets main video", 58, [](MeetFacts& f) { f.me = rulesStanding(kAsHost); }, true, true},
        {"attendee sees main video", 58, [](MeetFacts&) {}, true, false},
        {"main video page", 59, [](MeetFacts&) {}, true, true},
        {"hide for screenshots", 61, [](MeetFacts&) {}, true, true},
        {"applause for assistant, disabled", 62, [](MeetFacts& f) { f.me = rulesStanding(kAsAssistant); },
         true, false},
        {"save documents", 74, [](MeetFacts&) {}, true, true},
        {"leave", 75, [](MeetFacts&) {}, true, true},
        {"background music", 76, [](MeetFacts& f) { f.me = rulesStanding(kAsAssistant); }, true, true},
        {"end for the host", 77, [](MeetFacts& f) { f.me = rulesStanding(kAsHost); }, true, true},
        {"end shown to an assistant", 77, [](MeetFacts& f) { f.me = rulesStanding(kAsAssistant); }, true,
         false},
        {"end hidden from attendees", 77, [](MeetFacts&) {}, false, false},
        {"lock an open room", 79, [](MeetFacts& f) { f.me = rulesStanding(kAsHost); }, true, true},
        {"no lock of a locked room", 79,
         [](MeetFacts& f) {
             // The lock state decides visibility and the host role decides enabling, hence hidden
             // but still enabled. Action 80 below is visible under the opposite lock state.
             f.me = rulesStanding(kAsHost);
             f.locked = true;
         },
         false, true},
        {"unlock a locked room", 80,
         [](MeetFacts& f) {
             f.me = rulesStanding(kAsHost);
             f.locked = true;
         },
         true, true},
        {"unlock shown, not the host", 80, [](MeetFacts& f) { f.locked = true; }, true, false},
        {"recording without right 17", 81, [](MeetFacts&) {}, true, false},
        {"recording with right 17", 81, [](MeetFacts& f) { f.me.rightRecord = true; }, true, true},
        {"change UI style", 89, [](MeetFacts&) {}, true, true},
    };
    for (const auto& c : cases) {
        MeetFacts f = plainMeetFacts();
        // Row setups run on a fresh copy of the plain facts. The check state is not compared here
        // because it differs for the two sync actions, which have their own test.
        c.setup(f);
        const ActionState s = meetActionState(c.id, f);
        EXPECT_TRUE(s.handled) << c.what;
        EXPECT_EQ(s.visible, c.visible) << c.id << ": " << c.what;
        EXPECT_EQ(s.enabled, c.enabled) << c.id << ": " << c.what;
    }
}

TEST(ActionRules, OutsideAMeetingOnlyTheSettingsRemain) {
    MeetFacts out;
    // Host rights and one page condition are switched on deliberately, to show that neither brings
    // an action back once myTermId is 0.
    out.me = rulesStanding(kAsHost);
    out.myTermId = 0;
    out.pageOn[0] = true;
    // These ids must be both visible and enabled outside a meeting, and every other id in the
    // range neither. A new action that should work without a meeting has to be added here.
    const int always[] = {40, 41, 44, 45, 59, 60, 78, 82, 83, 84, 85, 86, 87, 88, 89};
    for (int id = kFirstMeetAction; id <= kLastMeetAction; ++id) {
        // One value serves for both flags, as outside a meeting no action may be visible but
        // disabled or the reverse.
        const bool on = std::find(std::begin(always), std::end(always), id) != std::end(always);
        const ActionState s = meetActionState(id, out);
        EXPECT_TRUE(s.handled) << id;
        EXPECT_EQ(s.visible, on) << id;
        EXPECT_EQ(s.enabled, on) << id;
    }
    EXPECT_TRUE(meetActionState(MEETACT_VOICE_SETTINGS, out).visible);
    EXPECT_FALSE(meetActionState(MEETACT_MUTE_ALL, out).enabled);
    // Outside a meeting the sync actions keep their check state.
    EXPECT_EQ(meetActionState(MEETACT_SYNC_FORCE, out).checked, -1);
}

TEST(ActionRules, SyncModeDecidesTheCheckedSyncAction) {
    // Mode 0 checks the force action; the other modes tried, including the negative one, check the
    // free action. Exactly one of the two is checked in each row.
    const struct {
        int mode;
        int forceChecked;
        int freeChecked;
    } cases[] = {{0, 1, 0}, {1, 0, 1}, {2, 0, 1}, {-1, 0, 1}};
    for (const auto& c : cases) {
        MeetFacts f = plainMeetFacts();
        f.syncMode = c.mode;
        EXPECT_EQ(meetActionState(MEETACT_SYNC_FORCE, f).checked, c.forceChecked) << c.mode;
        EXPECT_EQ(meetActionState(MEETACT_SYNC_FREE, f).checked, c.freeChecked) << c.mode;
    }
}

TEST(ActionRules, PageActionsFollowTheirConditionAndTheWindowKind) {
    // With every page condition on, the checks that follow depend only on the window kind and
    // freeTabs.
    MeetFacts f = plainMeetFacts();
    for (bool& on : f.pageOn)
        on = true;
    // Kind 8 is not the whiteboard's number, which is 2 in the feature table below, so that page
    // must be disabled.
    f.uiKind = 8;
    f.freeTabs = false;
    EXPECT_TRUE(meetActionState(MEETACT_PAGE_VIDEOS, f).enabled);
    EXPECT_FALSE(meetActionState(MEETACT_PAGE_WHITEBOARD, f).enabled);
    for (int id : {MEETACT_PAGE_WDTXD, MEETACT_PAGE_NETDISK, MEETACT_PAGE_ANSWERS, MEETACT_PAGE_INFO,
                   MEETACT_PAGE_LIVE}) {
        EXPECT_TRUE(meetActionState(id, f).enabled) << id;
        // These five pages are enabled whatever the window kind. The kind is switched to 0 and
        // then back, so that each pass starts from 8.
        f.uiKind = 0;
        EXPECT_TRUE(meetActionState(id, f).enabled) << id;
        f.uiKind = 8;
    }
    // A window of kind 0 matches no page; free tabs enable every page.
    f.uiKind = 0;
    for (int id = MEETACT_PAGE_WHITEBOARD; id <= MEETACT_PAGE_VOTE; ++id) {
        // The one page in this range that is enabled without a matching kind, as the loop above
        // has shown.
        if (id != MEETACT_PAGE_WDTXD) {
            EXPECT_FALSE(meetActionState(id, f).enabled) << id;
        }
    }
    // The kind is still 0 here, so freeTabs alone must enable the pages.
    f.freeTabs = true;
    for (int id = MEETACT_PAGE_WHITEBOARD; id <= MEETACT_PAGE_LIVE; ++id)
        EXPECT_TRUE(meetActionState(id, f).enabled) << id;
    // Each page's own kind enables it.
    f.freeTabs = false;
    for (int id = MEETACT_PAGE_WHITEBOARD; id <= MEETACT_PAGE_LIVE; ++id) {
        // Ties the enabling rule to actionFeatureOf: a window whose kind equals the page's feature
        // number enables that page.
        f.uiKind = actionFeatureOf(id);
        EXPECT_TRUE(meetActionState(id, f).enabled) << id;
    }
    // Visibility is the page condition only.
    for (int id = MEETACT_PAGE_WHITEBOARD; id <= MEETACT_PAGE_LIVE; ++id) {
        MeetFacts one = plainMeetFacts();
        // The array runs parallel to the page ids, starting at MEETACT_PAGE_WHITEBOARD, so
        // inserting a page id shifts the conditions of those after it.
        one.pageOn[id - MEETACT_PAGE_WHITEBOARD] = true;
        EXPECT_TRUE(meetActionState(id, one).visible) << id;
        one.pageOn[id - MEETACT_PAGE_WHITEBOARD] = false;
        EXPECT_FALSE(meetActionState(id, one).visible) << id;
    }
}

TEST(ActionRules, FeatureNumbersOfThePages) {
    // In the order of the page ids. The numbers do not rise steadily, so a feature number cannot
    // be worked out from the id.
    const int expected[] = {2, 4, 6, 7, 8, 12, 9, 10, 11, 1, 13};
    for (int id = MEETACT_PAGE_WHITEBOARD; id <= MEETACT_PAGE_LIVE; ++id)
        EXPECT_EQ(actionFeatureOf(id), expected[id - MEETACT_PAGE_WHITEBOARD]) << id;
    // 14 is the answer for ids that are no page. The samples include 62 and 74, the direct
    // neighbours of the page range, as well as -1 and 90.
    for (int id : {-1, 0, 30, 31, 62, 74, 89, 90})
        EXPECT_EQ(actionFeatureOf(id), 14) << id;
}

TEST(ActionRules, CheckableActions) {
    for (int id = 0; id < ACTION_COUNT; ++id) {
        // Two sync actions, ids 61 and 62, and the eleven pages from 63 to 73. Only the sync
        // actions also form a group, which the next check confirms for each id.
        const bool checkable = id == 56 || id == 57 || id == 61 || id == 62 || (id >= 63 && id <= 73);
        EXPECT_EQ(actionCheckable(id), checkable) << id;
        EXPECT_EQ(actionInSyncGroup(id), id == 56 || id == 57) << id;
    }
}

TEST(ActionRules, UnknownMeetingIdsHaveNoRule) {
    // 30 is the last member action and 90 lies just past the last one in the meeting table.
    EXPECT_FALSE(meetActionState(30, plainMeetFacts()).handled);
    EXPECT_FALSE(meetActionState(90, plainMeetFacts()).handled);
    // Default-constructed facts check that the unknown id is turned down here too.
    MeetFacts out;
    EXPECT_FALSE(meetActionState(30, out).handled);
}

TEST(ActionRules, DefinitionsCarryTextIconAndRoleWords) {
    // The text table is a singleton shared by all tests in the process, so it is set before the
    // definitions are read; otherwise the result would depend on which test ran before.
    qtutil::CustomTextTable::instance().initFromText("en_US", "");
    int count = 0;
    for (int id = 0; id < ACTION_COUNT; ++id) {
        const ActionDefinition def = actionDefinition(id);
        // An id inside the range may have no definition, as with MEETACT_PAGE_WDTXD below. The
        // count afterwards makes sure that no others are skipped.
        if (!def.valid)
            continue;
        ++count;
        EXPECT_EQ(def.id, id);
        EXPECT_FALSE(def.text.isEmpty()) << id;
        // A percent sign left in a text would mean that a placeholder for a word such as the
        // meeting or the host was not filled in.
        EXPECT_FALSE(def.text.contains('%')) << id;
        EXPECT_FALSE(def.tooltip.contains('%')) << id;
    }
    EXPECT_EQ(count, 89);
    EXPECT_FALSE(actionDefinition(MEETACT_PAGE_WDTXD).valid);
    EXPECT_FALSE(actionDefinition(90).valid);

    // Texts are compared character for character, including the trailing blank of id 52. An empty
    // icon or tooltip means that the definition must have none.
    const struct {
        int id;
        const char* text;
        const char* icon;
        const char* tooltip;
    } rows[] = {
        {0, "Request to speak", ":/Res/mic_ask.png", ""},
        {8, "Become a Host", ":/Res/becomeHost32.png", ""},
        {10, "Transfer as Presenter", ":/Res/becomeDemo.png", ""},
        {13, "Set to Assistant", ":/Res/Assistant.png", ""},
        {16, "Forbid chat and delete records", "", ""},
        {18, "Iinvite out the Live", "", ""},
        {20, "Switch to telephone voice", ":/Res/usePhone.png",
         "Live switch to telephone voice automatically"},
        {36, "Invite Others", ":/Res/invite32.png", "Invite the other to join the Live by call or message"},
        {52, "Open netdisk document ", ":/Res/netdisk_small.png", ""},
        {56, "UI follows", ":/Res/syncForce_32.png", "Keep all attendees' UI the same with Presenter"},
        {72, "Info.", ":/Res/meetInfo.png", "Live information"},
        {75, "Leave the Live", ":/Res/exit32.png", ""},
        {80, "Unlock Door", ":/Res/unlockMeet32.png", "Allow others to jion the Live"},
        {89, "Change UI Style", ":/Res/change_ui_style.png", "Change UI Style"},
    };
    for (const auto& r : rows) {
        const ActionDefinition def = actionDefinition(r.id);
        EXPECT_EQ(def.text, QString::fromLatin1(r.text)) << r.id;
        EXPECT_EQ(def.icon, QString::fromLatin1(r.icon)) << r.id;
        EXPECT_EQ(def.tooltip, QString::fromLatin1(r.tooltip)) << r.id;
    }

    // Replaces the words for meeting and host. The definitions must pick them up on the next call,
    // so a version of actionDefinition that cached its texts would fail here.
    qtutil::CustomTextTable::instance().initFromText("en_US", "MEETING=@:Class|HOST=@:Teacher");
    EXPECT_EQ(actionDefinition(MEETACT_END).text, "End the Class");
    EXPECT_EQ(actionDefinition(MEMACT_TRANSFER_HOST).text, "Transfer as Teacher");
    // Puts the default words back for later tests. The EXPECT checks above do not end the test
    // when they fail, so this line is still reached.
    qtutil::CustomTextTable::instance().initFromText("en_US", "");
}
