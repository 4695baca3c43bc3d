// The live control bar's rules: role groups, the live time, the microphone icon, the share entries
// with their configurations and window plans, the caption size and the camera balloon.
#include <gtest/gtest.h>

#include <QMap>

#include "confera_share_logic/ControlBarRules.h"

using namespace confera;

TEST(ControlBarRulesTest, OnlyTheHostSeesTheBroadcastGroups) {
    // The argument says whether the user is the host. Sources, live switch and microphone depend
    // on it, while the share group is there for both roles.
    const ControlBarParts host = controlBarParts(true);
    EXPECT_TRUE(host.sources && host.liveSwitch && host.mic && host.shareGroup && host.share);
    const ControlBarParts other = controlBarParts(false);
    // Joined with ||, so a single part that is wrongly visible fails the check.
    EXPECT_FALSE(other.sources || other.liveSwitch || other.mic);
    EXPECT_TRUE(other.shareGroup && other.share);

    // Start and stop exclude each other, and the time is shown and its timer runs only together
    // with stop.
    const LiveSwitchState live = liveSwitchState(true);
    EXPECT_TRUE(live.stopVisible && live.timeVisible && live.timerRunning);
    EXPECT_FALSE(live.startVisible);
    const LiveSwitchState off = liveSwitchState(false);
    EXPECT_TRUE(off.startVisible);
    EXPECT_FALSE(off.stopVisible || off.timeVisible || off.timerRunning);
}

TEST(ControlBarRulesTest, LiveTimeCountsFromTheEngineBaseAcrossATickWrap) {
    // Ticks and base are milliseconds. Elapsed time and base are added before rounding down to
    // seconds: 999 + 3900001 = 3901000 gives 01:05:01, where rounding each part first would lose
    // that second. In the wrapped row the unsigned difference 500 - 0xFFFFFC18 is 1500 ms, hence
    // one second. Hours are not cut to two digits, as the 100 hour row shows.
    const struct {
        quint32 tick, start;
        int base;
        const char* text;
    } cases[] = {
        {1000, 1000, 0, "00:00:00"},
        {1999, 1000, 0, "00:00:00"},
        {2000, 1000, 0, "00:00:01"},
        {5000, 5000, 65 * 60000, "01:05:00"},
        {5999, 5000, 65 * 60000 + 1, "01:05:01"},
        {500, 0xFFFFFC18u, 0, "00:00:01"},  // the tick count wrapped 1000 ms after the start
        {0, 0, 100 * 3600 * 1000, "100:00:00"},
        {0, 0, 3599999, "00:59:59"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(liveTimeText(liveSeconds(c.tick, c.start, c.base)), c.text) << c.tick << " " << c.base;
}

TEST(ControlBarRulesTest, MicrophoneFollowsTheLocalRowAndItsBoundTerminal) {
    // The first number must equal the second, or the third when the third is not 0.
    EXPECT_TRUE(micFollows(4, 4, 0));
    EXPECT_TRUE(micFollows(9, 4, 9));
    EXPECT_FALSE(micFollows(9, 4, 0));
    EXPECT_FALSE(micFollows(0, 4, 0)) << "no bound terminal is not terminal 0";
    EXPECT_FALSE(micFollows(7, 4, 9));

    // States 5, 8, 9 and 10 have icons of their own. The other numbers tried here, 0 and 23 among
    // them, fall back to the closed microphone, so an unexpected state does not look open.
    const QMap<int, QString> icons{{5, ":/Res/title_mic_open.png"},    {8, ":/Res/title_mic_speak.png"},
                                   {9, ":/Res/title_mic_speak_2.png"}, {10, ":/Res/title_mic_speak_3.png"},
                                   {6, ":/Res/title_mic_close.png"},   {7, ":/Res/title_mic_close.png"},
                                   {11, ":/Res/title_mic_close.png"},  {0, ":/Res/title_mic_close.png"},
                                   {23, ":/Res/title_mic_close.png"}};
    for (auto it = icons.cbegin(); it != icons.cend(); ++it)
        EXPECT_EQ(micIconForState(it.key()), it.value()) << it.key();
}

TEST(ControlBarRulesTest, EachShareEntryFillsTheConfigurationItsWay) {
    // The caption is also the way back to the entry, so each text must be distinct and survive the
    // round trip; a text that is no entry's gives an empty result.
    for (ShareEntry entry : {ShareEntry::Screen, ShareEntry::Application, ShareEntry::Area})
        EXPECT_EQ(shareEntryOfText(shareEntryText(entry)), entry);
    EXPECT_EQ(shareEntryText(ShareEntry::Area), "Area sharing");
    EXPECT_FALSE(shareEntryOfText("Stop sharing").has_value());

    // The proposal is the middle third of the screen in each direction, with integer division. For
    // the second screen 1280 / 3 = 426 and 1024 / 3 = 341, and the left edge is 1920 + 426 = 2346,
    // so the screen's own offset has to be added.
    EXPECT_EQ(shareAreaProposal(QRect(0, 0, 1920, 1080)), QRect(640, 360, 640, 360));
    EXPECT_EQ(shareAreaProposal(QRect(1920, 0, 1280, 1024)), QRect(2346, 341, 426, 341));

    // Every field starts out filled, with two areas and two windows, so that a list left uncleared
    // or a value lost on the way shows up below.
    Plenova::ScreenShareCfg engine;
    engine.first = 3;
    engine.areas = {QRect(1, 2, 3, 4), QRect(5, 6, 7, 8)};
    engine.windows = {11, 12};
    engine.processWindows = {77};
    engine.last = 9;
    const QRect screen(0, 0, 1920, 1080);

    // Sharing the screen is expressed by emptying both lists, so leftovers of an earlier share
    // would change its meaning.
    const Plenova::ScreenShareCfg whole = shareCfgForEntry(engine, ShareEntry::Screen, 0, screen);
    EXPECT_TRUE(whole.areas.isEmpty());
    EXPECT_TRUE(whole.windows.empty());
    const Plenova::ScreenShareCfg app = shareCfgForEntry(engine, ShareEntry::Application, 0x2a00003, screen);
    EXPECT_TRUE(app.areas.isEmpty());
    // The chosen window replaces 11 and 12 and is not added to them.
    EXPECT_EQ(app.windows, std::set<quint32>{0x2a00003});
    const Plenova::ScreenShareCfg area = shareCfgForEntry(engine, ShareEntry::Area, 0, screen);
    EXPECT_EQ(area.areas, QList<QRect>{QRect(640, 360, 640, 360)});
    EXPECT_TRUE(area.windows.empty());
    // These fields belong to no entry and must pass through unchanged from the engine's
    // configuration.
    for (const Plenova::ScreenShareCfg& cfg : {whole, app, area}) {
        EXPECT_EQ(cfg.first, 3);
        EXPECT_EQ(cfg.processWindows, std::set<quint32>{77});
        EXPECT_EQ(cfg.last, 9);
    }
    const Plenova::ScreenShareCfg moved = shareCfgWithArea(engine, QRect(10, 20, 300, 200));
    EXPECT_EQ(moved.areas, QList<QRect>{QRect(10, 20, 300, 200)}) << "one area, never more";
    // Unlike the entries, replacing the area leaves the window list alone.
    EXPECT_EQ(moved.windows, engine.windows);
}

TEST(ControlBarRulesTest, SharingAnotherProgramOrTheScreenMinimisesTheMainWindow) {
    const quint32 mainWindow = 0x1000005, mainProcess = 400;
    // Two windows belong to the meeting program's process 400 and one to process 900. A window
    // missing from the map gets process 0, meaning unknown.
    const QMap<quint32, quint32> owners{{mainWindow, 400}, {0x1000020, 400}, {0x3000001, 900}};
    auto processOf = [&](quint32 window) { return owners.value(window, 0); };

    // No areas and no windows: the whole screen is shared, so the main window would be in the
    // picture and is to be minimised.
    Plenova::ScreenShareCfg screen;
    ShareStartPlan plan = shareStartPlan(screen, mainWindow, mainProcess, processOf);
    EXPECT_TRUE(plan.minimiseMain);
    EXPECT_TRUE(plan.windows.empty());
    EXPECT_TRUE(plan.area.isEmpty());

    Plenova::ScreenShareCfg area;
    area.areas = {QRect(640, 360, 640, 360)};
    plan = shareStartPlan(area, mainWindow, mainProcess, processOf);
    EXPECT_TRUE(plan.minimiseMain);
    // The plan carries the configured area on unchanged; for the screen share above it is empty.
    EXPECT_EQ(plan.area, QRect(640, 360, 640, 360));

    Plenova::ScreenShareCfg other;
    other.windows = {0x3000001};
    plan = shareStartPlan(other, mainWindow, mainProcess, processOf);
    // Process 900 is not the main window's 400, so the main window gets out of the way.
    EXPECT_TRUE(plan.minimiseMain);
    ASSERT_EQ(plan.windows.size(), 1u);
    EXPECT_EQ(plan.windows[0].processId, 900u);
    EXPECT_FALSE(plan.windows[0].mainWindow);

    Plenova::ScreenShareCfg own;
    own.windows = {0x1000020};
    plan = shareStartPlan(own, mainWindow, mainProcess, processOf);
    EXPECT_FALSE(plan.minimiseMain) << "a window of the meeting program itself";
    ASSERT_EQ(plan.windows.size(), 1u);
    EXPECT_EQ(plan.windows[0].processId, 400u);

    Plenova::ScreenShareCfg main;
    main.windows = {mainWindow};
    plan = shareStartPlan(main, mainWindow, mainProcess, processOf);
    // The main window cannot be shared and minimised at once. The flag marks it by window number,
    // not by process: 0x3000001 above did not get it.
    EXPECT_FALSE(plan.minimiseMain);
    ASSERT_EQ(plan.windows.size(), 1u);
    EXPECT_TRUE(plan.windows[0].mainWindow);

    // A window whose process is unknown (0) never counts as the main window's process, even when
    // that one is unknown too.
    Plenova::ScreenShareCfg unknown;
    unknown.windows = {0x5000000};
    EXPECT_TRUE(shareStartPlan(unknown, mainWindow, 0, processOf).minimiseMain);
}

TEST(ControlBarRulesTest, CaptionIsDrawnAtTwentyPointsOnTheScaledCanvas) {
    // The size is 20 divided by the canvas scale, so that scaling brings it back to 20: 40 x 0.5
    // and 10 x 2 both do. A scale of 0 cannot be divided by and counts as 1.
    EXPECT_EQ(captionPointSize(1.0f), 20);
    EXPECT_EQ(captionPointSize(0.5f), 40);
    EXPECT_EQ(captionPointSize(2.0f), 10);
    EXPECT_EQ(captionPointSize(0.0f), 20) << "a canvas not laid out yet";
}

TEST(ControlBarRulesTest, BalloonRowsFollowTheCanvasByDevice) {
    const QStringList rows{"cam-1", "cam-2", "cam-3"};
    // Stands in for the lookup from camera number to device; a number outside 1 to 3 has no device
    // and gives an empty string.
    auto deviceOf = [](short camera) {
        return camera >= 1 && camera <= 3 ? QString("cam-%1").arg(camera) : QString();
    };
    auto item = [](short term, short cam, bool video, bool full) {
        LiveVideoItemInfo info;
        info.cam = {term, cam};
        info.isVideoItem = video;
        info.full = full;
        return info;
    };
    EXPECT_TRUE(balloonRowChecks(false, rows, {item(1, 1, true, true)}, deviceOf).empty())
        << "without a canvas nothing changes";

    // Camera 2 of another member matches too (only the camera number is compared); the first item in
    // key order wins.
    const auto checks = balloonRowChecks(
        true, rows, {item(1, 1, true, true), item(1, 3, false, true), item(2, 1, true, false)}, deviceOf);
    // One result for each row, in row order, whether or not the canvas shows that camera.
    ASSERT_EQ(checks.size(), 3u);
    EXPECT_TRUE(checks[0].deviceChecked);
    // Items {1, 1} with full true and {2, 1} with full false both lead to cam-1; true shows that
    // the first was taken. An empty optional would not equal true either.
    EXPECT_EQ(checks[0].full, true);
    EXPECT_FALSE(checks[1].deviceChecked);
    EXPECT_FALSE(checks[1].full.has_value()) << "an absent camera keeps its Full box";
    EXPECT_TRUE(checks[2].deviceChecked);
    EXPECT_FALSE(checks[2].full.has_value()) << "not a video item: Full untouched";

    const auto dragged = balloonRowChecks(true, rows, {item(5, 2, true, false)}, deviceOf);
    EXPECT_TRUE(dragged[1].deviceChecked);
    // An empty optional does not equal false, so this also proves that a value was set, in
    // contrast to the untouched boxes above.
    EXPECT_EQ(dragged[1].full, false);
}

TEST(ControlBarRulesTest, BalloonClicksAddRemoveOrRefitTheItem) {
    // The flags are: a canvas exists, the item is on it, the box is checked. Without a canvas
    // nothing happens. A checked box adds a missing item and places a present one again; an
    // unchecked box removes a present item and has nothing to do for a missing one.
    const struct {
        bool canvas, present, checked;
        BalloonAction action;
    } cases[] = {
        {false, false, true, BalloonAction::None},      {false, true, false, BalloonAction::None},
        {true, false, true, BalloonAction::AddItem},    {true, false, false, BalloonAction::None},
        {true, true, false, BalloonAction::RemoveItem}, {true, true, true, BalloonAction::PlaceItem},
    };
    for (const auto& c : cases)
        EXPECT_EQ(balloonClickAction(c.canvas, c.present, c.checked), c.action)
            << c.canvas << c.present << c.checked;

    // With no rows the size is 200x55. Three rows add 30 each, 55 + 90 = 145, and the widest value
    // sets the width: 250 + 40 = 290. At scale 1.5 the value 100 is too small to matter, so the
    // width is 200 x 1.5 = 300, and 55 x 1.5 = 82.5 truncates to 82 before the scaled row height
    // is added.
    EXPECT_EQ(balloonContentSize(1.0f, {}), QSize(200, 55));
    EXPECT_EQ(balloonContentSize(1.0f, {120, 250, 180}), QSize(290, 145));
    EXPECT_EQ(balloonContentSize(1.5f, {100}), QSize(300, 127));  // 82 + 45
}
