/*
 * Checks the lucky-draw rules that need no window: turning form entries into a configuration,
 * sizing list pages, refusing files in a folder, and telling table answers from export answers.
 * The paging tests follow one protocol. Each request is remembered in order, answered() says whom
 * the oldest one belonged to, and after an ExportPage exportPageArrived() takes the members and
 * returns the next page to ask for, or 0 at the end. answered() is given nothing to identify an
 * answer, so the order of calls alone decides.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include "confera_classroom_logic/LuckDrawPaging.h"
#include "confera_classroom_logic/LuckDrawRules.h"

namespace {

// Names restart at m0 in every batch, which lets a test find where one page ends and the next
// begins.
Plenova::LuckyDrawMembers luckRulesMembers(int count) {
    Plenova::LuckyDrawMembers out(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        out[size_t(i)].name = "m" + std::to_string(i);
    return out;
}

// The whole text must be a decimal number: 12x and 0x10 give 0, not 12 or 16. A negative number is
// passed through unchanged.
TEST(LuckDrawRulesTest, PrizeCountIsADecimalNumberElseZero) {
    const struct {
        const char* text;
        int count;
    } cases[] = {{"3", 3}, {"abc", 0}, {"", 0}, {"12x", 0}, {"-2", -2}, {"0x10", 0}, {"007", 7}};
    for (const auto& c : cases)
        EXPECT_EQ(luckdraw::prizeCountOf(c.text), c.count) << c.text;
}

// Counts are compared as numbers, so 02 equals the current 2 and nothing is sent, while abc
// becomes 0 and counts as a change.
TEST(LuckDrawRulesTest, DrawSendsTheConfigurationOnlyWhenThePrizeChanged) {
    Plenova::LuckyDrawCfg current;
    current.listFlags = 2;
    current.cdTime = 1700000000;
    current.autoDraw = true;
    current.prizeName = "Tea cup";
    current.prizeCount = 2;
    const struct {
        const char* name;
        const char* count;
        bool sends;
        int sentCount;
    } cases[] = {
        {"Tea cup", "2", false, 0}, {"Tea cup", "02", false, 0}, {"Pen", "2", true, 2},
        {"Tea cup", "3", true, 3},  {"Tea cup", "abc", true, 0},
    };
    for (const auto& c : cases) {
        const auto cfg = luckdraw::cfgBeforeDraw(current, QString::fromUtf8(c.name), c.count);
        ASSERT_EQ(cfg.has_value(), c.sends) << c.name << " " << c.count;
        if (!cfg)
            continue;
        EXPECT_EQ(cfg->prizeName, c.name);
        EXPECT_EQ(cfg->prizeCount, c.sentCount);
        // The current configuration has automatic drawing on, so this shows that a manual draw
        // switches it off.
        EXPECT_FALSE(cfg->autoDraw);
        EXPECT_EQ(cfg->listFlags, 2u);  // the last reported lists and count-down, not the form's
        EXPECT_EQ(cfg->cdTime, 1700000000u);
    }
}

// The local list contributes 1 to the flags and the live list 2, so both together give 3. The
// chosen time is joined with the given day in local time and stored as seconds since the epoch.
TEST(LuckDrawRulesTest, SaveTakesTheFormAndTodayAtTheChosenTime) {
    const QDate today(2026, 3, 14);
    const struct {
        bool local, live;
        uint32_t flags;
    } lists[] = {{false, false, 0}, {true, false, 1}, {false, true, 2}, {true, true, 3}};
    for (const auto& l : lists) {
        const auto cfg = luckdraw::cfgFromForm(l.local, l.live, QTime(23, 50), today, true, "Prize", "abc");
        EXPECT_EQ(cfg.listFlags, l.flags);
        EXPECT_EQ(cfg.prizeCount, 0);
        EXPECT_TRUE(cfg.autoDraw);
        EXPECT_EQ(cfg.prizeName, "Prize");
        EXPECT_EQ(qint64(cfg.cdTime), QDateTime(today, QTime(23, 50), Qt::LocalTime).toSecsSinceEpoch());
        // Shown again on another day: the same time of day.
        EXPECT_EQ(luckdraw::timeOfDay(cfg.cdTime), QTime(23, 50));
    }
}

TEST(LuckDrawRulesTest, PagesAndTheirButtons) {
    EXPECT_EQ(luckdraw::pageSizeFor(330, 30, 0), 7);
    // However little room there is, a page holds at least one row.
    EXPECT_EQ(luckdraw::pageSizeFor(100, 30, 20), 1);
    EXPECT_EQ(luckdraw::pageSizeFor(20, 30, 0), 1);
    EXPECT_FALSE(luckdraw::pageUpEnabled(1));
    EXPECT_TRUE(luckdraw::pageUpEnabled(2));
    // The total isn't known to this rule: a full page of 7 may have a successor, while 3 of 7 must
    // be the last.
    EXPECT_TRUE(luckdraw::pageDownEnabled(7, 7));
    EXPECT_FALSE(luckdraw::pageDownEnabled(3, 7));
    EXPECT_FALSE(luckdraw::pageDownEnabled(0, 7));
}

// Only files directly in the folder count, so one in Sub is allowed. Paths are resolved before
// comparing, which is why Sub/../y.xlsx is still inside.
TEST(LuckDrawRulesTest, TheProgramFolderIsRefusedInAnyLetterCase) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("App/Sub"));
    const QString app = dir.filePath("App");
    const struct {
        QString file;
        bool inside;
    } cases[] = {
        {app + "/luckdraw.xlsx", true},
        {app + "/./x.xlsx", true},
        {dir.filePath("APP/luckdraw.xlsx"), true},
        {app + "/Sub/luckdraw.xlsx", false},
        {dir.filePath("luckdraw.xlsx"), false},
        {app + "/Sub/../y.xlsx", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(luckdraw::fileIsInFolder(c.file, app + "/"), c.inside) << c.file.toStdString();
    // With no folder given, nothing is refused.
    EXPECT_FALSE(luckdraw::fileIsInFolder(app + "/x.xlsx", QString()));
}

// Pages of 1000, 1000 and 500 arrive; the short one ends the export. Table requests slipped in
// between must come back as TablePage without disturbing the export's page numbers.
TEST(LuckDrawPagingTest, ExportOf2500AsksThreePagesInOrderAndTableAnswersStayApart) {
    luckdraw::Paging paging;
    paging.tableAsked();
    EXPECT_EQ(paging.startExport(), 1);
    EXPECT_TRUE(paging.exporting());
    // The table's answer comes first, then page 1.
    EXPECT_EQ(paging.answered(), luckdraw::Paging::TablePage);
    EXPECT_EQ(paging.answered(), luckdraw::Paging::ExportPage);
    EXPECT_EQ(paging.exportPageArrived(luckRulesMembers(1000)), 2);
    // A refresh while the export runs is the table's.
    paging.tableAsked();
    EXPECT_EQ(paging.answered(), luckdraw::Paging::ExportPage);
    EXPECT_EQ(paging.exportPageArrived(luckRulesMembers(1000)), 3);
    EXPECT_EQ(paging.answered(), luckdraw::Paging::TablePage);
    EXPECT_EQ(paging.answered(), luckdraw::Paging::ExportPage);
    EXPECT_EQ(paging.exportPageArrived(luckRulesMembers(500)), 0);
    EXPECT_FALSE(paging.exporting());
    EXPECT_EQ(paging.exportedCount(), 2500);
    // Index 1000 is the first member of the second page, so m0 there shows that pages are appended
    // in order.
    EXPECT_EQ(paging.members()[1000].name, "m0");
    EXPECT_EQ(paging.answered(), luckdraw::Paging::TablePage);
}

// With an exact multiple of 1000 the second page is full and can't be recognised as the last, so a
// third is requested and its empty answer ends the export.
TEST(LuckDrawPagingTest, ExportOf2000EndsWithAnEmptyThirdPage) {
    luckdraw::Paging paging;
    int page = paging.startExport();
    QList<int> asked{page};
    for (int size : {1000, 1000, 0}) {
        ASSERT_EQ(paging.answered(), luckdraw::Paging::ExportPage);
        page = paging.exportPageArrived(luckRulesMembers(size));
        if (page)
            asked << page;
    }
    EXPECT_EQ(asked, QList<int>({1, 2, 3}));
    EXPECT_EQ(paging.exportedCount(), 2000);
    EXPECT_FALSE(paging.exporting());
}

// Ending an export doesn't recall the request already sent. Its answer must still use up its place
// in the order, or the table's answer behind it would be taken for the export's.
TEST(LuckDrawPagingTest, PagesOfAnEndedExportAreIgnored) {
    luckdraw::Paging paging;
    paging.startExport();
    paging.tableAsked();
    paging.endExport();
    EXPECT_EQ(paging.answered(), luckdraw::Paging::Ignored);
    EXPECT_EQ(paging.answered(), luckdraw::Paging::TablePage);
    // A new export starts afresh.
    EXPECT_EQ(paging.startExport(), 1);
    EXPECT_EQ(paging.answered(), luckdraw::Paging::ExportPage);
    EXPECT_EQ(paging.exportPageArrived(luckRulesMembers(3)), 0);
    EXPECT_EQ(paging.exportedCount(), 3);
}

}  // namespace
