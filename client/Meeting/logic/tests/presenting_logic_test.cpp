// Presenting in a meeting without a window: the share bar, what refuses what, file kinds, the
// media player's steps and frames, the document panel's fitting, moves, kept pictures and undo.
#include <gtest/gtest.h>

#include <string>

#include "MeetingLogic/PresentingLogic.h"

using namespace meeting_wnd;

TEST(ShareBar, SitsCentredAtTheTopAndCountsHoursWithinTheDay) {
    EXPECT_EQ(ShareBarBox(1920), (stBox{835, 0, 1085, 30}));
    EXPECT_EQ(ShareBarBox(1280), (stBox{515, 0, 765, 30}));
    const uint64_t start = 5'000'000;
    EXPECT_EQ(ShareElapsedText(start, start), "00:00:00");
    EXPECT_EQ(ShareElapsedText(start, start + 3725'000 + 999), "01:02:05");
    EXPECT_EQ(ShareElapsedText(start, start + 25ull * 3600'000), "01:00:00");
    EXPECT_EQ(ShareElapsedText(start, start - 10), "00:00:00");  // a clock going back shows 0

    CSharerName name;
    EXPECT_TRUE(name.TakeWrite());
    EXPECT_FALSE(name.TakeWrite());  // once per sharing
    name.Reset();                    // stopped: the next sharing names its sharer again
    EXPECT_TRUE(name.TakeWrite());
}

TEST(PresenterGate, SharingAndDocumentsRefuseEachOther) {
    const struct {
        bool started;
        int page;
        const char* share;     // entry 0
        const char* document;  // entry 1
        bool choiceDropped;    // 0xA142
    } cases[] = {
        {false, kMeetingPage, "", "", false},
        {true, kMeetingPage, kShareRunning, kSharing, true},
        {false, kDocPage, kDocRunning, kDocRunning, false},
        {false, kMediaPage, kDocRunning, kDocRunning, false},
        {false, kSharePage, "", kSharing, true},  // another member's share shows
        {true, kDocPage, kShareRunning, kDocRunning, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.started) + " page " + std::to_string(c.page));
        EXPECT_EQ(ShareRefusal(c.started, c.page), c.share);
        EXPECT_EQ(DocumentRefusal(c.started, c.page), c.document);
        EXPECT_EQ(DocumentChoiceRefused(c.started, c.page), c.choiceDropped);
    }
}

TEST(FileKinds, TheChooserAndThePlayerTables) {
    const struct {
        const char* name;
        bool supported, media;
    } cases[] = {
        {"talk.MP4", true, true},         {"deck.PPTX", true, false},    {"a/b.c/notes.docx", true, false},
        {"song.wav", false, false},       {"song.mav", true, true},      {"clip.mkv", true, true},
        {"scan.jpeg", true, false},       {"README", false, false},      {"dir.mp4/file", false, false},
        {"C:\\x\\movie.Mpg", true, true}, {"archive.zip", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsSupportedType(LowerExtension(c.name)), c.supported);
        EXPECT_EQ(IsMediaFile(c.name), c.media);
    }
}

TEST(FileKinds, ACloudNameNeverLeavesTheDownloadFolder) {
    EXPECT_EQ(DownloadName("deck.pptx"), "deck.pptx");
    EXPECT_EQ(DownloadName("../x"), "x");
    EXPECT_EQ(DownloadName("..\\..\\evil.doc"), "evil.doc");
    EXPECT_EQ(DownloadName("/etc/passwd"), "passwd");
    for (const char* bad : {"", ".", "..", "a/..", "a\\.", "dir/"})
        EXPECT_FALSE(DownloadName(bad).has_value()) << bad;
}

TEST(MediaPlayer, StepButtonsStayInsideTheLength) {
    EXPECT_EQ(MediaPrevStep(6), 1);
    EXPECT_FALSE(MediaPrevStep(5));  // within the first 5 ms
    EXPECT_FALSE(MediaPrevStep(0));
    EXPECT_EQ(MediaNextStep(0, 100), 1);
    EXPECT_EQ(MediaNextStep(98, 100), 99);
    EXPECT_FALSE(MediaNextStep(99, 100));  // the last millisecond before the length
    EXPECT_FALSE(MediaNextStep(0, 0));     // nothing open
}

TEST(MediaPlayer, AnEqualTimestampIsNotRedrawn) {
    EXPECT_EQ(DecideMediaFrame(1500, 1000).draw, true);
    EXPECT_EQ(DecideMediaFrame(1500, 1000).setTime, true);
    EXPECT_EQ(DecideMediaFrame(1500, 1500).draw, false);
    // 0 is drawn, the time untouched; the tag compared as its 32 bits
    EXPECT_EQ(DecideMediaFrame(0, 1500).draw, true);
    EXPECT_EQ(DecideMediaFrame(0, 1500).setTime, false);
    EXPECT_EQ(DecideMediaFrame(0, 0).draw, false);
    EXPECT_EQ(DecideMediaFrame(7, (uintptr_t{1} << 32) | 7).draw, sizeof(uintptr_t) == 4);
    EXPECT_EQ(MediaTimeText(3725'999), "01:02:05");
}

TEST(DocPanel, TheFitRule) {
    const struct {
        int a, b, c, d;
        stSize expected;
    } cases[] = {
        {800, 600, 400, 300, {400, 300}},   // fits: not enlarged
        {800, 600, 1600, 900, {800, 450}},  // wider and taller, the width limits
        {800, 600, 900, 1200, {450, 600}},  // wider and taller, the height limits
        {800, 600, 1000, 500, {800, 400}},  // only wider
        {800, 600, 300, 1200, {150, 600}},  // only taller
        {0, 600, 1600, 900, {1600, 900}},   // no box: the page itself
        {800, 0, 1600, 900, {1600, 900}},  {800, 600, 1600, 0, {800, 0}},  // a page side of 0 divides as 1
        {800, 600, 0, 1200, {0, 600}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.c) + "x" + std::to_string(c.d));
        EXPECT_EQ(FitPage(c.a, c.b, c.c, c.d), c.expected);
    }
    // whole-number quotients of the ratios tie here (1 and 1): the exact comparison keeps it inside
    EXPECT_EQ(FitPage(1000, 600, 1600, 900), (stSize{1000, 562}));
    const stPageView view = FitPageView(1000, 601, 1600, 900);
    EXPECT_EQ(view.size, (stSize{1000, 562}));
    EXPECT_EQ(view.padLeft, 0);
    EXPECT_EQ(view.padTop, 19);
}

TEST(DocPanel, ThumbnailsAreAFifthOfTheRowAndSurviveAZeroPage) {
    const stThumbnail t = ThumbnailLayout(1020, 10, 10, 5, 1600, 900);
    EXPECT_EQ(t.item, (stSize{196, 110}));
    EXPECT_EQ(t.picture, (stSize{195, 110}));
    EXPECT_EQ(t.padLeft, 0);
    EXPECT_EQ(t.padTop, 0);
    const stThumbnail tall = ThumbnailLayout(1020, 10, 10, 5, 100, 150);  // small: the page's height
    EXPECT_EQ(tall.item, (stSize{196, 150}));
    EXPECT_EQ(tall.picture, (stSize{100, 150}));
    EXPECT_EQ(tall.padLeft, 48);
    const stThumbnail zero = ThumbnailLayout(1020, 10, 10, 5, 0, 0);
    EXPECT_EQ(zero.item, (stSize{196, 0}));
}

TEST(DocPanel, PageMovesStayInsideTheDocument) {
    EXPECT_EQ(KeyMove(0x22, 0, 3), 1);
    EXPECT_FALSE(KeyMove(0x22, 2, 3));  // page down on the last page
    EXPECT_FALSE(KeyMove(0x21, 0, 3));  // page up on the first
    EXPECT_EQ(KeyMove(0x21, 2, 3), 1);
    EXPECT_FALSE(KeyMove(0x0D, 1, 3));
    EXPECT_EQ(WheelMove(120, 1, 3), 0);
    EXPECT_FALSE(WheelMove(120, 0, 3));
    EXPECT_EQ(WheelMove(-120, 1, 3), 2);
    EXPECT_EQ(WheelMove(0, 1, 3), 2);
    EXPECT_FALSE(WheelMove(-120, 2, 3));
    EXPECT_EQ(PageImageName("bob@demo/pc", 3, 7), "DocDemo_bob@demo/pc_3_7");
}

TEST(DocPanel, TheTwentyFirstPictureDropsTheOldest) {
    CKeptPictures kept;
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(kept.Touch("p" + std::to_string(i)).dropped.empty());
    EXPECT_FALSE(kept.Touch("p5").added);  // known: left alone
    const CKeptPictures::stTouch t = kept.Touch("p20");
    EXPECT_TRUE(t.added);
    EXPECT_EQ(t.dropped, "p0");
    EXPECT_EQ(kept.Names().size(), 20u);
    EXPECT_EQ(kept.Names().front(), "p20");
    EXPECT_FALSE(kept.Touch("").added);
}

TEST(DocPanel, UndoAndRedoFollowTheStacksAndRedoTakesTheNewId) {
    CDrawHistory history;
    EXPECT_FALSE(history.Undo());
    IDocDemoManager::LineElement a, b;
    a.id.number = 1;
    b.id.number = 2;
    history.Drawn(0, a);
    history.Drawn(0, b);
    EXPECT_TRUE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.Undo()->line.id.number, 2);
    EXPECT_TRUE(history.CanRedo());
    const auto again = history.Redo();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->line.id.number, 2);
    IDocDemoManager::ElementID fresh;
    fresh.number = 9;
    history.Readded(fresh);
    EXPECT_EQ(history.Undo()->line.id.number, 9);  // the board's new id is the one deleted next
    history.Drawn(0, a);                           // a new line empties redo
    EXPECT_FALSE(history.CanRedo());
    history.Clear();  // a page turn
    EXPECT_FALSE(history.CanUndo());
}
