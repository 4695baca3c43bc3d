/*
 * Pins what the operation page offers and does for a question's state and the request still
 * pending. The state table turns each view into a string of button letters, so one comparison
 * covers both the buttons that must show and those that must not. The other tests cover the
 * question asked on closing, the release of the lock and the choice between reply and modify.
 */
#include "confera_answer_logic/QuesOperRules.h"

#include <gtest/gtest.h>

namespace {

// Letters of the buttons shown: a answer, p publish, u unpublish, m modify, s submit, S submit and
// publish (close always shows).
QString quesViewLetters(const confera::QuesOperView& view) {
    // The order of the appends fixes the order of the letters, so the table must write "um" and
    // not "mu".
    QString text;
    text += view.answer ? "a" : "";
    text += view.publish ? "p" : "";
    text += view.unpublish ? "u" : "";
    text += view.modify ? "m" : "";
    text += view.submit ? "s" : "";
    text += view.submitPublish ? "S" : "";
    return text;
}

TEST(QuesOperRules, StateTable) {
    using namespace confera;
    // State alone doesn't decide the view: state 1 with nothing pending is editable with both
    // submit buttons, while the detail view of state 1 with a lock pending is read-only and has
    // none. A pending request keeps the buttons but disables them, as "pm" shows for state 2 with
    // and without a pending publish.
    const struct {
        const char* situation;
        int state;
        int pending;
        bool detail;
        bool readOnly;
        const char* buttons;
        bool enabled;
    } cases[] = {
        {"lock requested", 0, QuesPendingLock, false, true, "a", false},
        {"lock granted", 1, QuesPendingNone, false, false, "sS", true},
        {"lock held by another", 1, QuesPendingLock, true, true, "", false},
        {"answer submitted", 1, QuesPendingReply, false, false, "sS", false},
        {"modify", kQuesStateEditing, QuesPendingNone, false, false, "s", true},
        {"detail, not answered", 0, QuesPendingNone, true, true, "a", true},
        {"detail, answered", 2, QuesPendingNone, true, true, "pm", true},
        {"detail, published", 3, QuesPendingNone, true, true, "um", true},
        {"detail, deleted", 4, QuesPendingNone, true, true, "", true},
        {"publishing", 2, QuesPendingPublish, false, true, "pm", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        const QuesOperView view =
            c.detail ? quesDetailView(c.state, c.pending) : quesOperView(c.state, c.pending);
        EXPECT_EQ(view.readOnly, c.readOnly);
        EXPECT_EQ(quesViewLetters(view), QString::fromLatin1(c.buttons));
        EXPECT_EQ(view.buttonsEnabled, c.enabled);
        EXPECT_TRUE(view.close);
    }
}

// Closing asks whenever the two texts differ, so emptying an old answer counts as a change just as
// typing a new one does.
TEST(QuesOperRules, ClosingAsksForUnsentTextAndReleasesAHeldOrAskedLock) {
    using namespace confera;
    EXPECT_FALSE(quesCloseAsks("", ""));
    EXPECT_FALSE(quesCloseAsks("sent", "sent"));
    EXPECT_TRUE(quesCloseAsks("typed", ""));
    EXPECT_TRUE(quesCloseAsks("", "old answer"));
    // The lock is released in answer mode when it is held (state 1) or still asked for (lock
    // pending, even in state 0). Modify and detail mode leave it alone, even in state 1.
    const struct {
        int mode;
        int pending;
        int state;
        bool releases;
    } cases[] = {{QuesModeAnswer, QuesPendingLock, 0, true},  {QuesModeAnswer, QuesPendingNone, 1, true},
                 {QuesModeAnswer, QuesPendingLock, 1, true},  {QuesModeAnswer, QuesPendingNone, 2, false},
                 {QuesModeModify, QuesPendingNone, 1, false}, {QuesModeDetail, QuesPendingLock, 1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(quesCloseReleasesLock(c.mode, c.pending, c.state), c.releases)
            << c.mode << c.pending << c.state;
}

// State 1 sends a first reply; the editing state and state 2 both send a modification.
TEST(QuesOperRules, SubmitRepliesUnderTheLockElseModifies) {
    EXPECT_EQ(confera::quesSubmitRequest(1), confera::QuesPendingReply);
    EXPECT_EQ(confera::quesSubmitRequest(confera::kQuesStateEditing), confera::QuesPendingModify);
    EXPECT_EQ(confera::quesSubmitRequest(2), confera::QuesPendingModify);
}

}  // namespace
