// The caption editor's rules, the central page's choices and the watch page's picture place.
#include <gtest/gtest.h>

#include "confera_live_logic/CaptionEditRules.h"
#include "confera_live_logic/LivePageRules.h"

using namespace confera;

TEST(CaptionEditRulesTest, TextsAndFamilies) {
    struct Case {
        const char* text;
        bool accepted;
    } cases[] = {{"", false}, {"   ", false}, {"\t\n ", false}, {"  left", true}, {"x", true}, {"a  ", true}};
    // Acceptance needs at least one non-blank character: spaces, tabs and newlines alone count as
    // empty, while blanks before or after real text do no harm.
    for (const Case& c : cases)
        EXPECT_EQ(captionTextAccepted(QString::fromLatin1(c.text)), c.accepted) << '"' << c.text << '"';
    EXPECT_EQ(captionEmptyText(), "Text is empty");

    EXPECT_EQ(captionFontFamilies(),
              (QStringList{"Simsun", "Microsoft yahei", "STCaiyun", "ShuTi founder", "STLiti", "Arial"}));
    // The index is the place in the list above. The match is case sensitive, and an unknown family
    // gives 0, so "arial" selects Simsun rather than Arial.
    EXPECT_EQ(captionFamilyIndex("Arial"), 5);
    EXPECT_EQ(captionFamilyIndex("STCaiyun"), 2);
    EXPECT_EQ(captionFamilyIndex("Comic Sans"), 0);
    EXPECT_EQ(captionFamilyIndex("arial"), 0);
    EXPECT_EQ(captionDefaultColor(), QColor(255, 83, 83));
    EXPECT_EQ(captionSwatchStyle(QColor(1, 20, 255)), "#wCurColor{background:rgb(1,20,255);}");
}

TEST(LivePageRulesTest, CentralPageChoices) {
    EXPECT_EQ(centralPageIndex(true), kCentralHostPage);
    EXPECT_EQ(centralPageIndex(false), kCentralWatchPage);
    // The expected width is 60% of the first argument and the height 9/16 of that width plus the
    // second: 1920 gives 1152, then 648 + 60 = 708. Fractions are dropped at each step: 819.6
    // becomes 819, and 819 * 9 / 16 = 460.
    EXPECT_EQ(centralPageFixedSize(1920, 60), QSize(1152, 708));
    EXPECT_EQ(centralPageFixedSize(1366, 0), QSize(819, 460));

    struct Case {
        const char* what;
        bool cacheNull;
        QSize cache, page;
        bool stale;
    } cases[] = {
        {"first paint", true, QSize(), QSize(800, 450), true},
        {"same size", false, QSize(800, 450), QSize(800, 450), false},
        {"wider", false, QSize(800, 450), QSize(801, 450), true},
        {"taller", false, QSize(800, 450), QSize(800, 451), true},
    };
    // A null cache is stale whatever its size; otherwise one pixel of difference in either
    // direction is enough.
    for (const Case& c : cases)
        EXPECT_EQ(centralBackgroundStale(c.cacheNull, c.cache, c.page), c.stale) << c.what;
}

TEST(LivePageRulesTest, WatchPicturePlaces) {
    struct Case {
        const char* what;
        QSize page, picture;
        int mode;
        QRect rect;
    } cases[] = {
        {"null picture", QSize(400, 300), QSize(), 1, QRect(0, 0, 0, 0)},
        {"fit, wide picture", QSize(400, 300), QSize(1600, 900), 1, QRect(0, 37, 400, 225)},
        {"fit, tall picture", QSize(400, 300), QSize(300, 600), 1, QRect(125, 0, 150, 300)},
        {"own size inside", QSize(400, 300), QSize(100, 50), 0, QRect(150, 125, 100, 50)},
        {"own size too wide is fitted", QSize(400, 300), QSize(800, 200), 0, QRect(0, 100, 400, 100)},
        {"fit, small picture grows", QSize(400, 300), QSize(100, 50), 1, QRect(0, 50, 400, 200)},
    };
    // Fitting takes the smaller of the two side ratios and centres the result: 1600x900 scales by
    // 0.25 to 400x225, and the top of 37.5 is cut to 37. Mode 0 keeps a picture's own size unless
    // it exceeds the page.
    for (const Case& c : cases)
        EXPECT_EQ(watchPictureRect(c.page, c.picture, c.mode), c.rect) << c.what;
}
