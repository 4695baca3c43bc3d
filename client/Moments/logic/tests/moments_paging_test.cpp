// The paging of the feed and the message list: requests in flight, older pages, the end row and
// the steps an answer takes over the shown items.
#include <gtest/gtest.h>

#include "MomentsLogic/MomentsPaging.h"

namespace {

stMoment M(const std::string& id, int opt = 0) {
    stMoment m;
    m.momentId = id;
    m.opt = opt;
    return m;
}

std::shared_ptr<CMomentsMessage> Msg(int64_t id, int flag = 1, int type = 1, int64_t next = 1) {
    auto m = std::make_shared<CMomentsMessage>();
    m->messageId = id;
    m->flag = flag;
    m->type = type;
    m->nextId = next;
    return m;
}

// The ids after applying the plan to shown, and the no-more rows.
std::vector<std::string> Apply(const stListPlan& plan, std::vector<std::string> shown) {
    if (plan.clear)
        shown.clear();
    for (const stListStep& s : plan.steps) {
        switch (s.step) {
        case ListStep::Append: shown.push_back(s.id); break;
        case ListStep::InsertTop: shown.insert(shown.begin(), s.id); break;
        case ListStep::Remove: shown.erase(std::find(shown.begin(), shown.end(), s.id)); break;
        case ListStep::AppendNoMore: shown.push_back("nomore"); break;
        default: break;
        }
    }
    return shown;
}

TEST(MomentsPagingTest, RefreshOneAtATime) {
    CListPaging paging;
    EXPECT_TRUE(paging.BeginRefresh());
    EXPECT_FALSE(paging.BeginRefresh());
    paging.EndRefresh();
    EXPECT_TRUE(paging.BeginRefresh());
}

TEST(MomentsPagingTest, OlderPageOncePerAnchorAndNeverAfterTheEnd) {
    CListPaging paging;
    EXPECT_TRUE(paging.BeginOlder("30"));
    EXPECT_FALSE(paging.BeginOlder("30"));
    EXPECT_TRUE(paging.BeginOlder("20"));
    // an empty older page ends the list with one row
    const stListPlan plan = PlanMoments(paging, 1, {}, {"30", "20"});
    EXPECT_EQ(Apply(plan, {"30", "20"}), (std::vector<std::string>{"30", "20", "nomore"}));
    EXPECT_FALSE(paging.BeginOlder("10"));
    const stListPlan again = PlanMoments(paging, 1, {}, {"30", "20"});
    EXPECT_TRUE(again.steps.empty());
    // a cleared list pages again
    paging.Cleared();
    EXPECT_TRUE(paging.BeginOlder("10"));
}

TEST(MomentsPagingTest, FirstAnswerWithItemsTakesTheLoadingRow) {
    CListPaging paging;
    EXPECT_FALSE(PlanMoments(paging, 1, {}, {}).clear);
    const stListPlan first = PlanMoments(paging, 1, {M("9"), M("8")}, {});
    EXPECT_TRUE(first.clear);
    EXPECT_EQ(Apply(first, {}), (std::vector<std::string>{"9", "8"}));
    EXPECT_FALSE(PlanMoments(paging, 1, {M("7")}, {"9", "8"}).clear);
}

TEST(MomentsPagingTest, RefreshedMomentsInListOrderAtTheTop) {
    CListPaging paging;
    PlanMoments(paging, 1, {M("5")}, {});
    const stListPlan plan = PlanMoments(paging, 2, {M("8"), M("7"), M("6")}, {"5"});
    EXPECT_EQ(Apply(plan, {"5"}), (std::vector<std::string>{"8", "7", "6", "5"}));
}

TEST(MomentsPagingTest, RefreshedChangesAndDeletions) {
    CListPaging paging;
    const std::vector<std::string> shown = {"50", "40", "30"};
    PlanMoments(paging, 1, {M("50"), M("40"), M("30")}, {});
    // shown: counters; unshown older than the first: skipped; unshown newer: inserted; deleted: removed
    const stListPlan plan =
        PlanMoments(paging, 2, {M("60", 1), M("45", 1), M("40", 1), M("30", 2), M("20", 2)}, shown);
    EXPECT_EQ(Apply(plan, shown), (std::vector<std::string>{"60", "50", "40"}));
    ASSERT_EQ(plan.steps.size(), 3u);
    EXPECT_EQ(plan.steps[0].step, ListStep::Remove);
    EXPECT_EQ(plan.steps[1].step, ListStep::Counters);
    EXPECT_EQ(plan.steps[1].record, 2u);
    EXPECT_EQ(plan.steps[2].step, ListStep::InsertTop);
    EXPECT_EQ(plan.steps[2].id, "60");
    EXPECT_FALSE(plan.loadingToNoMore);
    // an empty refresh turns a loading row into "no more"
    EXPECT_TRUE(PlanMoments(paging, 2, {}, shown).loadingToNoMore);
}

TEST(MomentsPagingTest, FreshListReplacesTheShownOnes) {
    CListPaging paging;
    PlanMoments(paging, 1, {M("50")}, {});
    const stListPlan plan = PlanMoments(paging, 3, {M("9"), M("8")}, {"50"});
    EXPECT_TRUE(plan.clear);
    EXPECT_EQ(Apply(plan, {"50"}), (std::vector<std::string>{"9", "8"}));
}

TEST(MomentsPagingTest, MessagesPagesRefreshesAndWithdrawals) {
    CListPaging paging;
    // a page whose last message is the oldest ends the list once
    const stListPlan page = PlanMessages(paging, false, {Msg(30), Msg(20, 1, 2, 0)}, {});
    EXPECT_EQ(Apply(page, {}), (std::vector<std::string>{"30", "20", "nomore"}));
    const std::vector<std::string> shown = {"30", "20"};
    EXPECT_TRUE(PlanMessages(paging, false, {Msg(10, 1, 1, 0)}, shown).steps.size() == 1);
    // refresh: newer at the top in list order, a withdrawn comment marked, a withdrawn like removed
    const stListPlan fresh =
        PlanMessages(paging, true, {Msg(50), Msg(40), Msg(30, 0, 1), Msg(20, 0, 2)}, shown);
    EXPECT_EQ(Apply(fresh, shown), (std::vector<std::string>{"50", "40", "30"}));
    ASSERT_EQ(fresh.steps.size(), 4u);
    EXPECT_EQ(fresh.steps[1].step, ListStep::Withdrawn);
    EXPECT_EQ(fresh.steps[1].id, "30");
    // a page withdraws comments too
    const stListPlan older = PlanMessages(paging, false, {Msg(30, 0, 1)}, {"30"});
    ASSERT_EQ(older.steps.size(), 1u);
    EXPECT_EQ(older.steps[0].step, ListStep::Remove);
    EXPECT_TRUE(PlanMessages(paging, true, {}, {"30"}).loadingToNoMore);
}

TEST(MomentsPagingTest, APictureIsHandedOverOncePerBatch) {
    CPictureQueue queue;
    queue.Queue("a");
    queue.Queue("b");
    queue.Queue("a");
    EXPECT_EQ(queue.TakeBatch(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(queue.TakeBatch().empty());
    int x = 0, y = 0, z = 0;
    CWaitingPictures<int> feed;
    feed.Wait("a", &x);
    feed.Wait("a", &y);
    feed.Wait("b", &z);
    EXPECT_EQ(feed.Waiting("a").size(), 2u);
    feed.Forget(&y);
    EXPECT_EQ(feed.Waiting("a"), (std::vector<int*>{&x}));
    feed.Done("a");
    EXPECT_TRUE(feed.Waiting("a").empty());
    EXPECT_EQ(feed.Count(), 1u);
}

}  // namespace
