// The details window's sizes, the like count and the comment's checks and text.
#include <gtest/gtest.h>

#include "MomentsLogic/MomentDetails.h"

namespace {

// Each row pairs a picture count with the cell size, the columns and the grid height. Four
// pictures make two rows of 123 with 4 between them, which is 250. Five or six make two rows of 80
// plus 4, which is 164.
TEST(MomentDetailsTest, PicturesFilesAndLikesSizes) {
    struct Case {
        int count, picture, columns, height;
    } cases[] = {{0, 0, 0, 0},    {1, 250, 1, 250}, {2, 80, 0, 80},  {3, 80, 0, 80}, {4, 123, 2, 250},
                 {5, 80, 0, 164}, {6, 80, 0, 164},  {7, 80, 0, 250}, {9, 80, 0, 250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const stDetailGrid grid = DetailPictureGrid(c.count);
        EXPECT_EQ(grid.picture, c.picture);
        EXPECT_EQ(grid.columns, c.columns);
        EXPECT_EQ(grid.height, c.height);
    }
    EXPECT_EQ(DetailFileListHeight(0), 0);
    EXPECT_EQ(DetailFileListHeight(1), 60);
    // Three rows of 60 and 2 for the gaps make 182, so a single file stays at 60.
    EXPECT_EQ(DetailFileListHeight(3), 182);
    // the skin's first item counts: twelve likers are 13 items in two rows
    const int likes[][2] = {{0, 0}, {1, 0}, {2, 36}, {11, 36}, {12, 72}, {13, 72}, {23, 108}};
    // Counts of 0 and 1 give no height. The height moves in steps of 36: 11 still fits one step,
    // 12 needs two and 23 needs three.
    for (const auto& l : likes)
        EXPECT_EQ(LikesRowHeight(l[0]), l[1]) << l[0];
    EXPECT_EQ(DetailContentHeight(0, 0, 0, 0, 0), 99);
    // 99 is the fixed part. The text adds just its 41, while the others bring a margin: 30 becomes
    // 50, 250 becomes 254, 182 becomes 187 and 80 becomes 85, 716 in all.
    EXPECT_EQ(DetailContentHeight(41, 30, 250, 182, 80), 99 + 41 + 50 + 254 + 187 + 85);
    EXPECT_EQ(CommentTabHeight(72, 120), 247);
}

TEST(MomentDetailsTest, LikeCountAfterAClick) {
    EXPECT_EQ(LikeAfterClick(0, true).text, "1");
    EXPECT_EQ(LikeAfterClick(1, false).text, "赞");
    EXPECT_EQ(LikeAfterClick(1, false).count, 0);
    // Taking back a like at zero stays at zero, so the count can't go negative.
    EXPECT_EQ(LikeAfterClick(0, false).count, 0);
    EXPECT_EQ(LikeAfterClick(9, true).count, 10);
}

TEST(MomentDetailsTest, CommentChecksAndText) {
    const std::string prefix = "回复张三:";
    // Each character takes three bytes in UTF-8, so 500 of them are 1500 bytes. That this text
    // passes and 501 is refused shows the limit counts characters.
    std::string long500, long501;
    for (int i = 0; i < 500; ++i)
        long500 += "好";
    long501 = long500 + "好";
    struct Case {
        std::string typed, prefix, refusal;
    } cases[] = {
        {"说点什么", "", "输入不能为空"},
        {"说点什么 ", "", "输入不能为空"},
        {"回复张三:", prefix, "输入不能为空"},
        {"回复张三: ", prefix, "输入不能为空"},
        {"  \r\n", "", "输入不能为空"},
        {long501, "", "输入字符长度应小于500"},
        {long500, "", ""},
        {"回复张三:好的", prefix, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.substr(0, 20));
        // An accepted comment has no refusal, which value_or turns into the empty string of the
        // table.
        EXPECT_EQ(CommentRefusal(c.typed, c.prefix).value_or(""), c.refusal);
    }
    EXPECT_EQ(CommentToSend("回复张三:好的", prefix), "好的");
    EXPECT_EQ(CommentToSend("回复张三: 好的", prefix), "好的");
    EXPECT_EQ(CommentToSend("回复张三:好的:", prefix), "好的:");
    // only the prefix at the start goes
    EXPECT_EQ(CommentToSend("好的回复张三:", prefix), "好的回复张三:");
    // A vertical tab is sent as a carriage return. The literal is split because \x0b followed
    // directly by B would be read as one longer hex escape.
    EXPECT_EQ(CommentToSend("A\x0b"
                            "B",
                            ""),
              "A\rB");
}

TEST(MomentDetailsTest, FailedResults) {
    EXPECT_EQ(FailedResultBox(MomentAction::Comment, "0000409").value_or(""), "该内容已被删除，无法操作。");
    EXPECT_FALSE(FailedResultBox(MomentAction::Comment, "500"));
    EXPECT_EQ(FailedResultBox(MomentAction::DeleteComment, "500").value_or(""), "删除失败");
    EXPECT_EQ(FailedResultBox(MomentAction::Like, "").value_or(""), "操作失败");
    // The code for deleted content decides the text before the action does; other codes fall back
    // to the action's own text, or to no box for a comment.
    EXPECT_EQ(FailedResultBox(MomentAction::Like, "0000409").value_or(""), "该内容已被删除，无法操作。");
}

}  // namespace
