// The document panel's page fetches: order, one at a time, failures moving on, runs.
#include <gtest/gtest.h>

#include <vector>

#include "MeetingLogic/PageFetchQueue.h"

using namespace meeting_wnd;

namespace {

// Answers every request at once and lists the pages in the order asked.
std::vector<int> Drain(CPageFetchQueue& queue) {
    std::vector<int> asked;
    while (auto request = queue.Next()) {
        asked.push_back(request->page);
        EXPECT_TRUE(queue.Answered(*request));
    }
    return asked;
}

}  // namespace

TEST(PageFetchQueue, APriorityPageGoesRightAfterTheOutstandingOne) {
    CPageFetchQueue queue;
    queue.Start();
    queue.Enqueue(3, false);
    const auto first = queue.Next();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->page, 3);
    queue.Enqueue(4, false);
    queue.Enqueue(5, false);
    EXPECT_FALSE(queue.Next());  // one request at a time
    queue.Enqueue(5, true);
    queue.Enqueue(4, false);  // queued already: no change
    EXPECT_TRUE(queue.Answered(*first));
    EXPECT_EQ(Drain(queue), (std::vector<int>{5, 4}));
}

TEST(PageFetchQueue, EachPageOnceAndPriorityFirst) {
    CPageFetchQueue queue;
    queue.Start();
    for (int page : {1, 2, 3, 2, 1})
        queue.Enqueue(page, false);
    queue.Enqueue(7, true);
    queue.Enqueue(3, true);
    EXPECT_EQ(queue.Pages(), (std::deque<int>{3, 7, 1, 2}));
    EXPECT_EQ(Drain(queue), (std::vector<int>{3, 7, 1, 2}));
    // without a demonstration shown nothing is asked and the page waits
    queue.Enqueue(8, false);
    EXPECT_FALSE(queue.Next(false));
    EXPECT_EQ(queue.Next()->page, 8);
}

TEST(PageFetchQueue, AFailedPageLeavesTheQueueAndTheNextGoes) {
    CPageFetchQueue queue;
    queue.Start();
    queue.Enqueue(0, false);
    queue.Enqueue(1, false);
    const auto failed = queue.Next();
    EXPECT_TRUE(queue.Answered(*failed));  // a failure finishes the page the same way
    EXPECT_EQ(queue.Next()->page, 1);
    EXPECT_EQ(queue.Pages(), (std::deque<int>{1}));
}

TEST(PageFetchQueue, AnAnswerFromBeforeAStopOrAnEarlierStartIsDropped) {
    CPageFetchQueue queue;
    EXPECT_FALSE(queue.Next());  // stopped at construction
    queue.Start();
    queue.Enqueue(2, false);
    const auto stale = queue.Next();
    ASSERT_TRUE(stale);
    queue.Stop();
    EXPECT_FALSE(queue.Answered(*stale));
    queue.Start();
    EXPECT_TRUE(queue.Pages().empty());
    queue.Enqueue(2, false);
    const auto fresh = queue.Next();
    ASSERT_TRUE(fresh);
    EXPECT_FALSE(queue.Answered(*stale));  // same page, earlier run: the new busy flag stays
    EXPECT_TRUE(queue.Busy());
    EXPECT_TRUE(queue.Answered(*fresh));
    EXPECT_FALSE(queue.Answered(*fresh));  // once
    queue.Start();                         // a second Start is a new run too
    queue.Enqueue(4, false);
    const auto before = queue.Next();
    queue.Start();
    EXPECT_FALSE(queue.Answered(*before));
}
