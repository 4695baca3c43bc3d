// The announcement's character limit, counter, play times and the rules for publishing and taking
// over a received announcement.
#include <gtest/gtest.h>

#include "confera_classroom_logic/NoticeRules.h"

// Traces the middle paste: 140 characters plus 30 make 170, which is 20 too many. With the cursor
// at 100, characters 80 to 99 go, so the first ten pasted ones stay and the cursor lands at 80.
TEST(NoticeRulesTest, TextOverTheLimitLosesTheCharactersEndingAtTheCursor) {
    const QString full150(150, QLatin1Char('a'));
    // The halves use different letters, so a cut that reached into the text around the paste would
    // show.
    const QString text140 = QString(70, QLatin1Char('a')) + QString(70, QLatin1Char('z'));
    const QString pasted = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRST");
    struct Case {
        const char* what;
        QString text;
        int cursor;
        QString expected;
        int expectedCursor;
        bool cut;
    } cases[] = {
        {"at the limit", full150, 150, full150, 150, false},
        {"151st typed at the end", full150 + "b", 151, full150, 150, true},
        {"151st typed at the start", "b" + full150, 1, full150, 0, true},
        {"30 pasted into the middle of 140", text140.left(70) + pasted + text140.mid(70), 100,
         text140.left(70) + pasted.left(10) + text140.mid(70), 80, true},
        {"30 pasted at the end of 140", text140 + pasted, 170, text140 + pasted.left(10), 150, true},
        {"cursor before the excess", "bb" + full150, 0, full150, 0, true},
        {"empty", QString(), 0, QString(), 0, false},
    };
    for (const Case& c : cases) {
        const confera::NoticeCut result = confera::cutNoticeText(c.text, c.cursor);
        EXPECT_EQ(result.text, c.expected) << c.what;
        EXPECT_EQ(result.cursor, c.expectedCursor) << c.what;
        EXPECT_EQ(result.cut, c.cut) << c.what;
        EXPECT_LE(result.text.size(), confera::kNoticeMaxChars) << c.what;
    }
}

// Play times that aren't a number or are negative count as 0, leading zeros are accepted, and
// 99999 shows that large values aren't capped at that point.
TEST(NoticeRulesTest, CounterAndPlayTimes) {
    EXPECT_EQ(confera::noticeCharsLeftText(0), "You can still enter 150 words!");
    EXPECT_EQ(confera::noticeCharsLeftText(140), "You can still enter 10 words!");
    EXPECT_EQ(confera::noticeCharsLeftText(150), "You can still enter 0 words!");
    struct Case {
        const char* text;
        int times;
    } cases[] = {{"", 0}, {"0", 0}, {"3", 3}, {"99999", 99999}, {"007", 7}, {"x", 0}, {"-2", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(confera::noticePlayTimes(QString::fromLatin1(c.text)), c.times) << c.text;
}

// The two rules differ on a single space. It is too blank to publish, yet it counts as typed, so a
// received announcement must not replace it. Spaces around real words don't prevent publishing.
TEST(NoticeRulesTest, BlankContentIsRefusedAndTypedTextIsNeverOverwritten) {
    for (const char* blank : {"", " ", "  \n\t\n ", "\r\n"})
        EXPECT_FALSE(confera::noticeContentPublishable(QString::fromLatin1(blank))) << blank;
    EXPECT_TRUE(confera::noticeContentPublishable(QStringLiteral(" class at 9 ")));
    EXPECT_EQ(confera::noticeEmptyContentText(), "Please enter valid information!");
    EXPECT_TRUE(confera::noticeTakesReceived(QString()));
    EXPECT_FALSE(confera::noticeTakesReceived(QStringLiteral(" ")));
    EXPECT_FALSE(confera::noticeTakesReceived(QStringLiteral("half-written")));
}
