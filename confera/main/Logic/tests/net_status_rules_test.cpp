// The network status window's texts, list limits, scroll rule and placement.
#include <gtest/gtest.h>

#include <QDateTime>

#include "confera_logic/NetStatusRules.h"

using namespace confera;

// The usable values end at 10: 11 is not treated as great but falls back to unusable, like 4 and
// -3. Wired or wireless matters only for the advice on poor and unusable networks; from 7 to 10
// both get the same text. The third argument is the word for the meeting that the advice contains.
TEST(NetStatusRules, VerdictsAndAdviceOfStateValues) {
    const QString wired = "Please check your network";
    const QString wifi = "Please connect net by wired,Don't use wireless WIFI";
    const struct {
        int state;
        const char* verdict;
        QString adviceWired;
        QString adviceWireless;
    } cases[] = {
        {-3, "Network is unusable", wired, wifi},
        {4, "Network is unusable", wired, wifi},
        {5, "Network is poor", wired, wifi},
        {6, "Network is poor", wired, wifi},
        {7, "Network is midding", "Please improve network bandwidth", "Please improve network bandwidth"},
        {8, "Network is midding", "Please improve network bandwidth", "Please improve network bandwidth"},
        {9, "Network is good", "The Live can be used normally", "The Live can be used normally"},
        {10, "Network is great", "The Live can be used normally", "The Live can be used normally"},
        {11, "Network is unusable", wired, wifi},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(netVerdict(c.state), c.verdict) << c.state;
        EXPECT_EQ(netAdvice(c.state, false, "Live"), c.adviceWired) << c.state;
        EXPECT_EQ(netAdvice(c.state, true, "Live"), c.adviceWireless) << c.state;
    }
}

// Any negative delay is a timeout. Delays from 0 to 16 share the "<10ms" text, and 17 is the first
// to be shown as a number.
TEST(NetStatusRules, ProbeRowsByDelay) {
    const uint32_t answered = 1700000000u;
    // Built with the same local conversion as a row needs, so that the machine's time zone does
    // not matter.
    const QString t = QDateTime::fromSecsSinceEpoch(answered).toLocalTime().toString("hh:mm:ss");
    const struct {
        int32_t delay;
        QString row;
    } cases[] = {
        {-1, t + " time out!"},       {-500, t + " time out!"}, {0, t + " delay <10ms"},
        {10, t + " delay <10ms"},     {16, t + " delay <10ms"}, {17, t + " delay =17ms"},
        {2500, t + " delay =2500ms"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(probeRowText(answered, c.delay), c.row) << c.delay;
}

// The count is taken before a new row is added, so the drop leaves 99 rows and room for one: 101
// rows lose 2.
TEST(NetStatusRules, TheListKeepsAHundredRowsOldestOut) {
    const struct {
        int rows;
        int drop;
    } cases[] = {{0, 0}, {50, 0}, {99, 0}, {100, 1}, {101, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(probeRowsToDrop(c.rows), c.drop) << c.rows;
}

// The old position is kept only when it is more than 2 short of the maximum: 7 of 10 stays, 8 of
// 10 does not. A position of -1 is never kept.
TEST(NetStatusRules, AViewScrolledUpByMoreThanTwoStepsStays) {
    const struct {
        int old;
        int maximum;
        bool keep;
    } cases[] = {{-1, 10, false}, {0, 0, false}, {8, 10, false},
                 {7, 10, true},   {0, 40, true}, {10, 10, false}};
    for (const auto& c : cases)
        EXPECT_EQ(keepProbeScroll(c.old, c.maximum), c.keep) << c.old << " of " << c.maximum;
    // -1 marks a scroll bar that has not been touched, while 0 is a real position at the top.
    EXPECT_FALSE(probeScrollTouched(-1));
    EXPECT_TRUE(probeScrollTouched(0));
}

// Only protocol value 2 reads as TCP; 1 and 0 both read as UDP. The last number is printed as
// given, sign included.
TEST(NetStatusRules, NetworkTypeLine) {
    EXPECT_EQ(networkTypeLine(true, 2, 17), "Networking:WIFI,TCP,17");
    EXPECT_EQ(networkTypeLine(false, 1, 0), "Networking:Wired,UDP,0");
    EXPECT_EQ(networkTypeLine(false, 0, -4), "Networking:Wired,UDP,-4");
}

// Each direction is decided on its own. If the dialog would pass the right edge, its right side is
// aligned with that of the icon: 1000 + 30 - 316 = 714.
TEST(NetStatusRules, TheWindowOpensInsideTheMainWindowEdges) {
    const QSize icon(30, 20);
    // If it would pass the bottom edge, it moves up by its own height and the icon's: 700 - 554 -
    // 20 = 126. From 560 that would be -14, above the top, so it stays where it was.
    const QSize dialog(316, 554);
    const struct {
        QPoint at;
        QSize main;
        QPoint expected;
    } cases[] = {
        {{100, 40}, {1200, 800}, {100, 40}},    // room to the right and below
        {{1000, 40}, {1200, 800}, {714, 40}},   // right edges aligned
        {{884, 40}, {1200, 800}, {884, 40}},    // exactly fits: 884 + 316 = 1200
        {{100, 700}, {1200, 800}, {100, 126}},  // above the icon
        {{100, 560}, {1200, 800}, {100, 560}},  // would go above the top: stays
        {{1000, 700}, {1200, 800}, {714, 126}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(netDialogPosition(c.at, icon, dialog, c.main), c.expected) << c.at.x() << "," << c.at.y();
}
