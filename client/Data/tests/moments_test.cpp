/*
 * Checks how moments, their comments and likes, and the notices about them are stored, updated,
 * paged and deleted. The tests write through the Moments store, with likes going through the
 * manager itself, then compare raw rows or the objects read back. Steps build on the rows of
 * earlier ones, so the expected counts hold only in the written order.
 */
#include <gtest/gtest.h>

#include "DataMgrTestUtil.h"
#include "Records/MomentRecords.h"
#include "Records/MomentsMessage.h"

namespace {

using datatest::Rows;

class MomentsTest : public datatest::DataMgrTest {
protected:
    void SetUp() override { ASSERT_TRUE(Mgr()->Init("mom")); }
    std::vector<std::vector<std::string>> Q(const std::string& sql) { return Rows(AccountDb("mom"), sql); }
    static stMoment M(const std::string& id, int source, const std::string& publisher = "p@z") {
        stMoment m;
        m.momentId = id;
        m.source = source;
        m.publisherJid = publisher;
        m.content = "c" + id;
        m.commentCount = 2;
        m.likeCount = 3;
        return m;
    }
};

TEST_F(MomentsTest, CountersFollowRepliesAndSourcesAreSeparate) {
    auto m = M("5120", 0);
    ASSERT_TRUE(Mgr()->Moments().AddOrUpdateMoment(&m));
    // Same id and source, so this updates the row: the content stays "c5120", -1 leaves the
    // comment count at 2, and 7 replaces the like count 3.
    auto again = M("5120", 0);
    again.content = "changed";
    again.commentCount = -1;
    again.likeCount = 7;
    ASSERT_TRUE(Mgr()->Moments().AddOrUpdateMoment(&again));
    EXPECT_EQ(Q("select content, commentCnt, likeCnt from moments")[0],
              (std::vector<std::string>{"c5120", "2", "7"}));
    // Source is part of a moment's identity: the same id under source 1 gets a second row, while
    // DeleteMoment removes both.
    auto own = M("5120", 1);
    ASSERT_TRUE(Mgr()->Moments().AddOrUpdateMoment(&own));
    EXPECT_EQ(Q("select count(*) from moments")[0][0], "2");
    ASSERT_TRUE(Mgr()->Moments().DeleteMoment("5120"));
    EXPECT_EQ(Q("select count(*) from moments")[0][0], "0");

    for (auto id : {"4", "5", "6", "5119", "5121"}) {
        auto feed = M(id, 0), mine = M(id, 1, "me@z");
        ASSERT_TRUE(Mgr()->Moments().AddOrUpdateMoment(&feed));
        ASSERT_TRUE(Mgr()->Moments().AddOrUpdateMoment(&mine));
    }
    // An empty publisher reads source 0 only, and the id is an upper bound: "5121" and "6" sort
    // above "5120" and stay out.
    std::unique_ptr<std::vector<stMoment>> page(Mgr()->Moments().GetMoments("5120", "", 3));
    ASSERT_EQ(page->size(), 3u);  // ids sort as texts: "5119", "5", "4"
    EXPECT_EQ((*page)[0].momentId, "5119");
    EXPECT_EQ((*page)[1].momentId, "5");
    EXPECT_EQ((*page)[0].source, 0);
    std::unique_ptr<std::vector<stMoment>> mine(Mgr()->Moments().GetMoments("", "me@z", 10));
    EXPECT_EQ(mine->size(), 5u);
    EXPECT_EQ((*mine)[0].source, 1);
    // The empty condition clears the five source 0 rows, not the whole table; the others go once
    // their publisher is named.
    ASSERT_TRUE(Mgr()->Moments().DeleteMomentsByCondition(""));
    EXPECT_EQ(Q("select count(*) from moments")[0][0], "5");
    ASSERT_TRUE(Mgr()->Moments().DeleteMomentsByCondition("me@z"));
    EXPECT_EQ(Q("select count(*) from moments")[0][0], "0");
}

TEST_F(MomentsTest, DetailWithCommentsAndLikes) {
    auto m = M("m'1", 0);
    m.myLike = 1;
    ASSERT_TRUE(Mgr()->Moments().AddOrUpdateMoment(&m));
    for (int i = 12; i >= 1; --i) {
        stMomentComment c;
        c.commentId = "c" + std::to_string(i);
        c.momentId = "m'1";
        c.createTime = 1000 + i;
        c.content = "x";
        ASSERT_TRUE(Mgr()->Moments().AddOrUpdateMomentComment(&c));
    }
    stMomentComment replaced;
    replaced.commentId = "c1";
    replaced.momentId = "m'1";
    replaced.content = "new";
    replaced.createTime = 1001;
    ASSERT_TRUE(Mgr()->Moments().AddOrUpdateMomentComment(&replaced));
    EXPECT_EQ(Q("select count(*) from momentComment")[0][0], "12");

    stMomentLike likes;
    likes.momentId = "m'1";
    // 1 adds a row even if the jid already has one, -1 removes the jid's row: a, b, a, then minus
    // b leaves a twice.
    for (auto [op, jid] : {std::pair{1, "a@z"}, {1, "b@z"}, {1, "a@z"}, {-1, "b@z"}})
        likes.likes.push_back({op, jid, 50});
    ASSERT_TRUE(Mgr()->SetMomentLike(&likes));
    EXPECT_EQ(Q("select likejid from momentLike"), (std::vector<std::vector<std::string>>{{"a@z"}, {"a@z"}}));

    std::unique_ptr<stMoment> got(Mgr()->Moments().GetMoment("m'1"));
    ASSERT_TRUE(got);
    ASSERT_EQ(got->comments->size(), 10u);
    EXPECT_EQ(got->comments->front().content, "new");  // oldest first
    ASSERT_EQ(got->likes->likes.size(), 2u);
    EXPECT_EQ(got->likes->likes[0].etag, 0);
    // myLike was given as 1 but reads back as -1, and the comment count is the moment's stored 2,
    // not the twelve comment rows.
    EXPECT_EQ(got->myLike, -1);
    EXPECT_EQ(got->commentCount, 2);
    // The second argument is a page number, not a row offset: page 1 of size 10 skips ten of the
    // twelve comments and leaves two.
    std::unique_ptr<std::vector<stMomentComment>> page2(Mgr()->Moments().GetMomentComments("m'1", 1, 10));
    EXPECT_EQ(page2->size(), 2u);
    ASSERT_TRUE(Mgr()->Moments().DeleteMomentComments("m'1"));
    EXPECT_FALSE(Mgr()->Moments().GetMomentComments("m'1", 0, 10));
    EXPECT_FALSE(Mgr()->Moments().DeleteMomentComments(""));
    EXPECT_FALSE(Mgr()->Moments().GetMoment("m"));
}

TEST_F(MomentsTest, NoticesKeepOneRowPerNextId) {
    for (int i = 1; i <= 25; ++i) {
        CMomentsMessage n;
        n.momentId = "m";
        n.messageId = i;
        n.nextId = 100 + i;
        n.from = CJid("a@z/pc");
        n.flag = i == 3 ? 0 : 1;
        ASSERT_TRUE(Mgr()->Moments().AddOrUpdateMomentMessage(&n));
    }
    // nextId 103 names the row written for i = 3. Its messageId is not overwritten, otherwise the
    // maximum would be 999 instead of 25.
    CMomentsMessage change;
    change.nextId = 103;
    change.messageId = 999;
    change.flag = 1;
    ASSERT_TRUE(Mgr()->Moments().AddOrUpdateMomentMessage(&change));
    EXPECT_EQ(Q("select count(*), max(messageid) from moments_message")[0],
              (std::vector<std::string>{"25", "25"}));
    std::unique_ptr<std::vector<std::shared_ptr<CMomentsMessage>>> page(
        Mgr()->Moments().GetMomentMessages("", 20));
    ASSERT_EQ(page->size(), 20u);
    EXPECT_EQ(page->front()->messageId, 25);
    EXPECT_EQ(page->front()->from.bare(), "a@z");
    // The bound compares messageId as a number: 1 to 4 lie below 5, while as texts "10" to "25"
    // would too.
    std::unique_ptr<std::vector<std::shared_ptr<CMomentsMessage>>> older(
        Mgr()->Moments().GetMomentMessages("5", 20));
    EXPECT_EQ(older->size(), 4u);
}

}  // namespace
