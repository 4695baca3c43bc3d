// Sizes of feed items, the unread badge, pictures centred in their box and the download speed.
#include <gtest/gtest.h>

#include "MomentsLogic/MomentsLayout.h"

namespace {

// The height covers the tile alone and PictureBlockHeight adds 10 below it, but nothing when there
// are no pictures. Four pictures are two cells of 123 plus 4, so the tile is 250 and the block
// 260.
TEST(MomentsLayoutTest, PictureTilesByCount) {
    struct Case {
        int count, height, cell, columns;
    } cases[] = {
        {0, 0, 0, 0},    {1, 250, 250, 1}, {2, 90, 80, 0},  {3, 90, 80, 0},  {4, 250, 123, 2},
        {5, 164, 80, 0}, {6, 164, 80, 0},  {7, 250, 80, 0}, {9, 250, 80, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const stPictureTile tile = PictureTile(c.count);
        EXPECT_EQ(tile.height, c.height);
        EXPECT_EQ(tile.cell, c.cell);
        EXPECT_EQ(tile.columns, c.columns);
        EXPECT_EQ(PictureBlockHeight(c.count), c.count ? c.height + 10 : 0);
    }
}

TEST(MomentsLayoutTest, ContentAndItemHeights) {
    // text, two pictures, two files and a link
    EXPECT_EQ(ContentHeight(40, 2, 2, true), 40 + 100 + 132 + 90);
    // The content is 362: text 40, pictures 90 plus 10, two files at 61 each plus 10, and 90 for
    // the link. The item adds a fixed 104, giving 466.
    EXPECT_EQ(ItemHeight(ContentHeight(40, 2, 2, true)), 40 + 100 + 132 + 90 + 104);
    // parts left out add nothing
    EXPECT_EQ(ContentHeight(0, 0, 0, false), 0);
    EXPECT_EQ(ContentHeight(0, 1, 0, false), 260);
    EXPECT_EQ(ContentHeight(0, 0, 1, false), 71);
    EXPECT_EQ(TextBoxHeight(10), 26);
    EXPECT_EQ(TextBoxHeight(24), 26);
    // The switch lies between 24 and 25: up to 24 the box is 26 high, from 25 on the text's own
    // height is used, so 25 comes out lower than 24 does.
    EXPECT_EQ(TextBoxHeight(25), 25);
    EXPECT_EQ(TextBoxHeight(60), 60);
}

TEST(MomentsLayoutTest, CounterTexts) {
    // Zero and negative counts show the button's word instead of a number.
    EXPECT_EQ(CommentButtonText(-1), "评论");
    EXPECT_EQ(CommentButtonText(0), "评论");
    EXPECT_EQ(CommentButtonText(3), "3");
    EXPECT_EQ(LikeButtonText(0), "赞");
    EXPECT_EQ(LikeButtonText(12), "12");
}

TEST(MomentsLayoutTest, UnreadBadgeByCount) {
    // The badge changes twice. At 10 it takes the wider image, 25 instead of 15, and from 100 the
    // text stays at 99+ with that same width.
    struct Case {
        int count;
        bool visible;
        const char *image, *text;
        int width;
    } cases[] = {
        {0, false, "", "", 0},
        {-3, false, "", "", 0},
        {1, true, "file='unreadmsgcount.png'", "1", 15},
        {9, true, "file='unreadmsgcount.png'", "9", 15},
        {10, true, "file='unreadmsgcount_1.png'", "10", 25},
        {99, true, "file='unreadmsgcount_1.png'", "99", 25},
        {100, true, "file='unreadmsgcount_1.png'", "99+", 25},
        {250, true, "file='unreadmsgcount_1.png'", "99+", 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const stUnreadBadge badge = UnreadBadge(c.count);
        EXPECT_EQ(badge.visible, c.visible);
        EXPECT_EQ(badge.image, c.image);
        EXPECT_EQ(badge.text, c.text);
        EXPECT_EQ(badge.width, c.width);
    }
}

TEST(MomentsLayoutTest, PictureCentredInItsBox) {
    // For a 100 by 60 picture in a 250 box, left is (250 - 100) / 2 = 75 and top (250 - 60) / 2 =
    // 95. Each side is cut to the box on its own, so 300 by 100 fills the width and keeps its
    // height. Without a box or a size the attribute comes back unchanged.
    struct Case {
        int box, w, h;
        const char* attr;
    } cases[] = {
        {250, 100, 60, "a dest='75,95,175,155'"},
        {250, 500, 300, "a dest='0,0,250,250'"},  // larger than the box
        {250, 300, 100, "a dest='0,75,250,175'"},
        {250, 0, 60, "a"},  // no size known
        {0, 100, 60, "a"},  // no box
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attr);
        EXPECT_EQ(AttrWithDest("a", c.box, c.box, c.w, c.h), c.attr);
    }
}

TEST(MomentsLayoutTest, SpeedOncePerSecond) {
    EXPECT_EQ(SpeedText(2048, 1000), "2.00KB/S");
    EXPECT_EQ(SpeedText(512, 1000), "512B/S");
    EXPECT_EQ(SpeedText(1536, 1000), "1.50KB/S");
    // 4096 bytes in 2000 ms are 2048 a second.
    EXPECT_EQ(SpeedText(4096, 2000), "2.00KB/S");
    // Below a full second there is no text, so the caller leaves the old one standing and goes on
    // counting.
    EXPECT_EQ(SpeedText(2048, 300), std::nullopt);
    EXPECT_EQ(SpeedText(2048, 999), std::nullopt);
}

TEST(MomentsLayoutTest, HeaderAddressPieces) {
    // Pieces are split at @ and /, and each one kept is followed by two spaces. The fourth piece,
    // the street, is left out; doubled separators in the next case add no empty pieces.
    EXPECT_EQ(HeaderAddress("广东省@广州市/天河区@体育西路"), "广东省  广州市  天河区  ");
    EXPECT_EQ(HeaderAddress("@@北京市//朝阳区"), "北京市  朝阳区  ");
    EXPECT_EQ(HeaderAddress(""), "");
}

TEST(MomentsLayoutTest, PublishMenuChoices) {
    EXPECT_EQ(PublishMenuChoice("all"), 0u);
    EXPECT_EQ(PublishMenuChoice("choice"), 1u);
    // An unknown name must differ from 0, which is the valid choice for "all".
    EXPECT_EQ(PublishMenuChoice("other"), std::nullopt);
    EXPECT_EQ(PublishMenuChoice(""), std::nullopt);
}

}  // namespace
