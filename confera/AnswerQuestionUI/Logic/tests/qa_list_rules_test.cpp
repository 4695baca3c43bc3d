/*
 * Pins the rules behind the question list: which stored filter is accepted, what a notice does to
 * a row under each filter, how new questions are counted and how the filter buttons are labelled.
 * The tests pass plain values to free functions and compare the results, so no table or dialog is
 * needed.
 */
#include "confera_answer_logic/QaListRules.h"

#include <gtest/gtest.h>

namespace {

// Values 0 to 3 come back unchanged; the tried values outside that range, such as 7 and -1, fall
// back to 0.
TEST(QaListRules, StoredFilterRestores) {
    const struct {
        int stored;
        int filter;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {5, 0}, {7, 0}, {-1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(confera::restoredQaFilter(c.stored), c.filter) << c.stored;
}

// A deleted question keeps its row, marked, under the All filter and loses it under the other
// three. A publish updates the row under Answered but removes it under Unanswered and Published.
TEST(QaListRules, WhatEachFilterDoesWithNotices) {
    using confera::QaRowEffect;
    const struct {
        int filter;
        int state;
        bool addsArrival;
        QaRowEffect reply;
        QaRowEffect publish;
        QaRowEffect remove;
    } cases[] = {
        {confera::QaFilterAll, -1, true, QaRowEffect::Update, QaRowEffect::Update, QaRowEffect::MarkDeleted},
        {confera::QaFilterUnanswered, 0, true, QaRowEffect::Remove, QaRowEffect::Remove, QaRowEffect::Remove},
        {confera::QaFilterAnswered, 2, false, QaRowEffect::Remove, QaRowEffect::Update, QaRowEffect::Remove},
        {confera::QaFilterPublished, 3, false, QaRowEffect::Remove, QaRowEffect::Remove, QaRowEffect::Remove},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(confera::qaFilterState(c.filter), c.state);
        EXPECT_EQ(confera::qaFilterAddsArrival(c.filter), c.addsArrival);
        EXPECT_EQ(confera::qaReplyRowEffect(c.filter), c.reply);
        EXPECT_EQ(confera::qaPublishRowEffect(c.filter), c.publish);
        EXPECT_EQ(confera::qaDeleteRowEffect(c.filter), c.remove);
    }
}

// Ids are compared one by one, so gaps don't count: above seen id 2 the list 1, 2, 3, 7 holds two
// new questions, 3 and 7, although 7 is five higher.
TEST(QaListRules, NewQuestionsAreThoseAboveTheSeenId) {
    EXPECT_EQ(confera::countNewQuestions({}, 0), 0);
    EXPECT_EQ(confera::countNewQuestions({1, 2, 3}, 0), 3);
    EXPECT_EQ(confera::countNewQuestions({1, 2, 3, 7}, 2), 2);
    EXPECT_EQ(confera::countNewQuestions({1, 2, 3}, 3), 0);
}

TEST(QaListRules, NewCountIsZeroWhileVisible) {
    // A visible list publishes 0, and the seen id is stored if it is also not negative: 3
    // questions with seen id 9 give 3 while hidden, but 0 and a store while visible; seen id -1
    // stores nothing.
    const struct {
        int count;
        int seen;
        bool visible;
        int published;
        bool store;
    } cases[] = {{3, -1, false, 3, false},
                 {3, 9, false, 3, false},
                 {3, 9, true, 0, true},
                 {0, 0, true, 0, true},
                 {2, -1, true, 0, false}};
    for (const auto& c : cases) {
        const confera::QaNewCount result = confera::qaNewCount(c.count, c.seen, c.visible);
        EXPECT_EQ(result.count, c.published);
        EXPECT_EQ(result.storeSeen, c.store);
    }
}

TEST(QaListRules, FilterButtonTexts) {
    EXPECT_EQ(confera::qaFilterButtonText(confera::QaFilterAll, 0), "All(0)");
    EXPECT_EQ(confera::qaFilterButtonText(confera::QaFilterUnanswered, 4), "Unanswered(4)");
    EXPECT_EQ(confera::qaFilterButtonText(confera::QaFilterAnswered, 12), "Answered(12)");
    EXPECT_EQ(confera::qaFilterButtonText(confera::QaFilterPublished, 1), "Published(1)");
}

}  // namespace
