// What a chat page does with arrivals, echoes, history answers and SMS states, and the order of its
// member rows: tables of cases, without a window.
#include <gtest/gtest.h>

#include "ChatUILogic/ChatArrivalRules.h"

namespace {

TEST(ChatArrivalRulesTest, Arrivals) {
    const struct {
        int64_t sequence, maxShown;
        int contentType;
        bool historyOpen;
        ArrivalAction action;
    } cases[] = {
        {1, 0, 1, false, ArrivalAction::Show},   // the first message of a new conversation
        {6, 5, 1, false, ArrivalAction::Show},   // consecutive
        {5, 5, 1, false, ArrivalAction::Skip},   // repeated
        {5, 5, 15, false, ArrivalAction::Show},  // an answered application updates its element
        {6, 5, 1, true, ArrivalAction::Skip},    // the open history answer brings it
        {7, 5, 1, false, ArrivalAction::AskHistory},
        {20, 5, 1, false, ArrivalAction::AskHistory},
        {21, 5, 1, false, ArrivalAction::AskHistoryAndClear},
        {3, 5, 1, false, ArrivalAction::Skip},  // below the shown ones: never a count below 1
        {3, 5, 6, false, ArrivalAction::Skip},
        {3, 5, 15, false, ArrivalAction::Show},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            DecideArrival(c.sequence, c.maxShown, static_cast<ContentType>(c.contentType), c.historyOpen),
            c.action)
            << c.sequence << " after " << c.maxShown;
    EXPECT_EQ(DecideEcho(3, 5), ArrivalAction::Show);  // an older echo keeps its bubble
    EXPECT_EQ(DecideEcho(6, 5), ArrivalAction::Show);
    EXPECT_EQ(DecideEcho(8, 5), ArrivalAction::AskHistory);
    EXPECT_EQ(DecideEcho(30, 5), ArrivalAction::AskHistoryAndClear);
}

TEST(ChatArrivalRulesTest, BlankTextAndMemberOrder) {
    EXPECT_TRUE(IsBlankText(""));
    EXPECT_TRUE(IsBlankText(" \t\r\n"));
    EXPECT_FALSE(IsBlankText(" a "));
    EXPECT_EQ(CompareMemberRows(3, "z", 2, "a"), -1);
    EXPECT_EQ(CompareMemberRows(0, "a", 1, "z"), 1);
    // the digit rule holds for both keys: the order is consistent both ways
    EXPECT_EQ(CompareMemberRows(1, "3abc", 1, "2xyz"), 1);
    EXPECT_EQ(CompareMemberRows(1, "2xyz", 1, "3abc"), -1);
    EXPECT_EQ(CompareMemberRows(1, "5", 1, "alice"), -1);
    EXPECT_EQ(CompareMemberRows(1, "alice", 1, "5"), 1);
    EXPECT_EQ(CompareMemberRows(1, "Bob", 1, "alice"), 1);
    EXPECT_EQ(CompareMemberRows(1, "bob", 1, "BOB"), 0);
    EXPECT_EQ(CompareMemberRows(1, "9x", 1, "1y"), 1);  // 9 and 1 are outside 2 to 8
}

TEST(ChatArrivalRulesTest, MemberRanks) {
    EXPECT_EQ(MemberRowRank(true, 0), 1);
    EXPECT_EQ(MemberRowRank(false, 0), 0);  // known but unavailable keeps no older rank
    EXPECT_EQ(MemberRowRank(false, 3), 3);
    EXPECT_EQ(MemberRowRank(true, 4), 2);
    EXPECT_EQ(MemberRowRank(true, 1), 1);
}

std::shared_ptr<CMessageStruct> Numbered(int64_t sequence, int contentType = 1, int state = 0) {
    auto m = std::make_shared<CMessageStruct>();
    m->sequence = sequence;
    m->contentType = static_cast<ContentType>(contentType);
    m->state = static_cast<MessageState>(state);
    return m;
}

TEST(ChatArrivalRulesTest, TransferPanelAndCheckedSequences) {
    const struct {
        int contentType, state;
        bool panel, checked;
    } cases[] = {
        {3, 0, true, true},    {64, 0, true, false}, {3, 1, false, true},   {1, 0, false, true},
        {1, 2, false, false},  {1, 4, false, false}, {1, 6, false, false},  {1, 10, false, false},
        {1, 11, false, false}, {1, 3, false, true},  {64, 1, false, false}, {15, 1, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            LeftToTransferPanel(static_cast<ContentType>(c.contentType), static_cast<MessageState>(c.state)),
            c.panel)
            << c.contentType << "/" << c.state;
        EXPECT_EQ(
            SequenceChecked(static_cast<ContentType>(c.contentType), static_cast<MessageState>(c.state)),
            c.checked)
            << c.contentType << "/" << c.state;
    }
}

TEST(ChatArrivalRulesTest, SmsNotes) {
    const struct {
        int contentType, state;
        SmsNote note;
    } cases[] = {
        {4, 14, SmsNote::QuotaUsedUp}, {4, 3, SmsNote::Delivered}, {4, 1, SmsNote::None},
        {1, 14, SmsNote::None},        {1, 3, SmsNote::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SmsNoteOf(static_cast<ContentType>(c.contentType), static_cast<MessageState>(c.state)),
                  c.note)
            << c.contentType << "/" << c.state;
}

TEST(ChatArrivalRulesTest, HistoryAnswers) {
    // scenes 0 and 3 go above the shown ones, whatever the gap
    const MessageList gap = {Numbered(9), Numbered(8)};
    for (int scene : {0, 3}) {
        const stHistoryPlan plan = PlanHistoryAnswer(gap, scene, 2);
        EXPECT_TRUE(plan.prepend);
        EXPECT_FALSE(plan.askAgain);
        EXPECT_FALSE(plan.clearFirst);
        EXPECT_EQ(plan.scroll, scene == 0 ? HistoryScroll::KeepPlace : HistoryScroll::Top);
    }
    // the range right above the shown ones is shown at the bottom
    stHistoryPlan plan = PlanHistoryAnswer({Numbered(6), Numbered(5), Numbered(4), Numbered(3)}, 2, 2);
    EXPECT_FALSE(plan.prepend);
    EXPECT_FALSE(plan.askAgain);
    EXPECT_EQ(plan.scroll, HistoryScroll::Bottom);
    // a gap below the answer asks from its oldest numbered message
    plan = PlanHistoryAnswer({Numbered(9), Numbered(8), Numbered(0)}, 2, 2);
    EXPECT_TRUE(plan.askAgain);
    EXPECT_EQ(plan.askSequence, 8);
    EXPECT_EQ(plan.askCount, 6);
    // not before anything is shown, not for an unchecked oldest message
    EXPECT_FALSE(PlanHistoryAnswer(gap, 2, 0).askAgain);
    EXPECT_FALSE(PlanHistoryAnswer({Numbered(9), Numbered(8, 64, 1)}, 2, 2).askAgain);
    EXPECT_FALSE(PlanHistoryAnswer({Numbered(9), Numbered(8, 1, 2)}, 2, 2).askAgain);
    EXPECT_FALSE(PlanHistoryAnswer({nullptr, Numbered(0)}, 2, 2).askAgain);
    // more than 15 clear the list and are shown
    MessageList many;
    for (int64_t seq = 40; seq > 24; --seq)
        many.push_back(Numbered(seq));
    plan = PlanHistoryAnswer(many, 2, 2);
    EXPECT_TRUE(plan.clearFirst);
    EXPECT_FALSE(plan.askAgain);
    many.pop_back();
    plan = PlanHistoryAnswer(many, 2, 2);
    EXPECT_FALSE(plan.clearFirst);
    EXPECT_TRUE(plan.askAgain);
}

TEST(ChatArrivalRulesTest, MentionTips) {
    const struct {
        int64_t maxShown, atSequence;
        bool show;
        int64_t jump;
    } cases[] = {
        {10, 5, false, 5}, {11, 5, true, 5}, {104, 5, true, 5}, {105, 5, true, -1}, {5, 5, false, 5},
    };
    for (const auto& c : cases) {
        const stMentionTip tip = MentionTipOf(c.maxShown, c.atSequence);
        EXPECT_EQ(tip.show, c.show) << c.maxShown;
        EXPECT_EQ(tip.jumpSequence, c.jump) << c.maxShown;
    }
}

}  // namespace
