// The play list's modes and stop reasons, the media item's time texts, play button, volume, frames
// and tool bar places, and the play list file on disk.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "confera_live_logic/MediaListFile.h"
#include "confera_live_logic/MediaPlayRules.h"
#include "qtutil/IniFile.h"

using namespace confera;

TEST(MediaPlayRulesTest, NextRowByModeAndPlace) {
    struct Case {
        const char* what;
        int mode, current, rows, next;
    } cases[] = {
        {"single never follows", kMediaModeSingle, 0, 3, -1},
        {"single cycle repeats the row", kMediaModeSingleCycle, 1, 3, 1},
        {"list cycle goes on", kMediaModeListCycle, 0, 3, 1},
        {"list cycle wraps at the last row", kMediaModeListCycle, 2, 3, 0},
        {"order goes on", kMediaModeOrder, 1, 3, 2},
        {"order ends at the last row", kMediaModeOrder, 2, 3, -1},
        {"one row in list cycle", kMediaModeListCycle, 0, 1, 0},
        {"no current row", kMediaModeListCycle, -1, 3, -1},
        {"current row gone", kMediaModeSingleCycle, 3, 3, -1},
        {"unknown mode", 9, 0, 3, -1},
    };
    // The answer -1 means that nothing follows. List cycle wraps from row 2 of 3 to 0, where order
    // ends. The current row must lie within 0 to rows - 1 even for single cycle, so row 3 of 3 is
    // not repeated.
    for (const Case& c : cases)
        EXPECT_EQ(mediaNextRow(c.mode, c.current, c.rows), c.next) << c.what;
}

TEST(MediaPlayRulesTest, ModeNamesIconsAndStopReasons) {
    const char* names[] = {"Single", "Single cycle", "List cycle", "Order"};
    for (int mode = 0; mode < 4; ++mode) {
        // Text and number must convert both ways for each mode, since the names are also parsed
        // back into modes.
        EXPECT_EQ(mediaPlayModeText(mode), QLatin1String(names[mode]));
        EXPECT_EQ(mediaPlayModeFromText(QLatin1String(names[mode])), mode);
    }
    // Unknown modes and unknown names both fall back to single. Names match case sensitively, so
    // "single cycle" is not recognised and gives single too.
    EXPECT_EQ(mediaPlayModeText(7), "Single");
    EXPECT_EQ(mediaPlayModeFromText("single cycle"), kMediaModeSingle);
    // The second argument picks the gray icon over the green one, and a mode out of range gets the
    // single icon.
    EXPECT_EQ(mediaPlayModeIcon(2, false), ":/Res/Media/mode_lcycle_green.png");
    EXPECT_EQ(mediaPlayModeIcon(1, true), ":/Res/Media/mode_scycle_gray.png");
    EXPECT_EQ(mediaPlayModeIcon(-1, false), ":/Res/Media/mode_single_green.png");

    struct Case {
        int reason;
        const char* text;
        bool failure, advances;
    } cases[] = {
        {0, "Errcode:0", false, false},
        {1, "Errcode:1", false, true},
        {2, "Open the file failed!", true, false},
        {3, "Unsupported file format!", true, false},
        {4, "Unsupported file format!", true, false},
        {5, "Data anomalies!", true, false},
        {7, "Errcode:7", true, false},
        {-3, "Errcode:-3", true, false},
    };
    // Only reason 1 lets the list move on, and only 0 and 1 are not failures. Reasons without a
    // text of their own, negative ones included, show their number and count as failures.
    for (const Case& c : cases) {
        EXPECT_EQ(mediaStopReasonText(c.reason), QLatin1String(c.text)) << c.reason;
        EXPECT_EQ(mediaStopIsFailure(c.reason), c.failure) << c.reason;
        EXPECT_EQ(mediaStopAdvances(c.reason), c.advances) << c.reason;
    }
    EXPECT_EQ(mediaPlayFailedText("/m/a.mp4", 7), "Failed to play file:/m/a.mp4,reason:Errcode:7.");
}

TEST(MediaPlayRulesTest, TimesButtonsAndVolume) {
    struct TimeCase {
        qint64 seconds;
        const char* text;
    } times[] = {
        {0, "00:00:00"}, {59, "00:00:59"}, {3725, "01:02:05"}, {86399, "23:59:59"}, {360000, "100:00:00"}};
    // Hours do not wrap at a day and may grow past two digits: 360000 / 3600 = 100. For 3725 the
    // split is 3600 + 2 * 60 + 5.
    for (const TimeCase& c : times)
        EXPECT_EQ(mediaTimeText(c.seconds), QLatin1String(c.text)) << c.seconds;

    EXPECT_EQ(mediaPlayClickAction(kMediaStatePlaying), MediaPlayClick::Pause);
    EXPECT_EQ(mediaPlayClickAction(kMediaStatePaused), MediaPlayClick::Resume);
    EXPECT_EQ(mediaPlayClickAction(kMediaStateStopped), MediaPlayClick::Replay);
    // A state outside the three known ones must not trigger an action.
    EXPECT_EQ(mediaPlayClickAction(5), MediaPlayClick::Nothing);

    EXPECT_EQ(mediaVolumeForMute(true, 200), 0);
    EXPECT_EQ(mediaVolumeForMute(false, 200), 200);
    // Here -1 stands for no volume at all, unlike the 0 that muting gives above.
    EXPECT_EQ(mediaVolumeForBar(true, 120), -1);
    EXPECT_EQ(mediaVolumeForBar(false, 120), 120);
}

TEST(MediaPlayRulesTest, FramesShorterThanTheirPictureAreRefused) {
    struct Case {
        int bytes, width, height;
        bool complete;
    } cases[] = {
        {16 * 9 * 4, 16, 9, true},
        {16 * 9 * 4 + 8, 16, 9, true},
        {16 * 9 * 4 - 1, 16, 9, false},
        {0, 16, 9, false},
        {64, 0, 9, false},
        {64, 4, -4, false},
    };
    // A picture needs width * height * 4 bytes, here 576; extra bytes are accepted, one missing
    // byte is not. Sides of zero or less are refused on their own account: 4 * -4 * 4 is -64,
    // which a plain length comparison would let pass.
    for (const Case& c : cases)
        EXPECT_EQ(mediaFrameComplete(QByteArray(c.bytes, '\x7f'), c.width, c.height), c.complete)
            << c.bytes << " " << c.width << "x" << c.height;
    // Sizes whose product overflows an int are still refused.
    EXPECT_FALSE(mediaFrameComplete(QByteArray(64, 0), 65536, 65536));
}

TEST(MediaPlayRulesTest, ToolbarLeavesAStripWhenHidden) {
    // Shown, the bar sits flush with the bottom: 452 - 70 = 382. Hidden, its top is at 452 - 12 =
    // 440, which keeps 12 pixels in view for any bar height above that.
    EXPECT_EQ(mediaToolbarPos(true, 452, 70), QPoint(0, 382));
    EXPECT_EQ(mediaToolbarPos(false, 452, 70), QPoint(0, 440));
}

TEST(MediaListFileTest, ThreeRowsRoundTripInOrder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("MediaList.ini");
    // The paths are deliberately unsorted and include a space and a non-ASCII letter, so sorting
    // or a lossy encoding would show up.
    const QStringList paths = {"/m/c.mp4", "/m/a b.mkv", "/m/ü.mp3"};
    ASSERT_TRUE(saveMediaListFile(file, paths));
    // The file format is a count under "Amount" and the rows under keys counted from 0, all in the
    // section "Media".
    EXPECT_EQ(qtutil::getPrivateProfileStr("Media", "Amount", file), "3");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(qtutil::getPrivateProfileStr("Media", QString::number(i), file), paths.at(i));
    EXPECT_EQ(loadMediaListFile(file), paths);

    // A shorter list leaves no row of the longer one behind.
    ASSERT_TRUE(saveMediaListFile(file, {"/m/z.avi"}));
    EXPECT_EQ(loadMediaListFile(file), QStringList{"/m/z.avi"});
    // The key is read directly because loading stops at the count of 1 and would hide a leftover
    // row.
    EXPECT_TRUE(qtutil::getPrivateProfileStr("Media", "1", file).isEmpty());
}

TEST(MediaListFileTest, EmptyMissingAndRepeatedEntries) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("MediaList.ini");
    // A file that does not exist loads as an empty list.
    EXPECT_TRUE(loadMediaListFile(file).isEmpty());
    // Saving an empty list counts as success yet creates no file where there was none.
    EXPECT_TRUE(saveMediaListFile(file, {}));
    EXPECT_FALSE(QFile::exists(file));

    // The count covers keys 0 to 3. Key 1 is absent and is skipped without ending the load, and
    // key 2 repeats key 0 and is dropped, so two paths remain in first-seen order.
    qtutil::writePrivateProfileStr("Media", "Amount", "4", file);
    qtutil::writePrivateProfileStr("Media", "0", "/m/a.mp4", file);
    qtutil::writePrivateProfileStr("Media", "2", "/m/a.mp4", file);
    qtutil::writePrivateProfileStr("Media", "3", "/m/b.mp4", file);
    EXPECT_EQ(loadMediaListFile(file), (QStringList{"/m/a.mp4", "/m/b.mp4"}));
    // The rows are still in the file, but a count that is not a number yields no list.
    qtutil::writePrivateProfileStr("Media", "Amount", "x", file);
    EXPECT_TRUE(loadMediaListFile(file).isEmpty());

    // Saving does not create the parent folder; it reports failure instead.
    EXPECT_FALSE(saveMediaListFile(dir.filePath("missing/MediaList.ini"), {"/m/a.mp4"}));
}
