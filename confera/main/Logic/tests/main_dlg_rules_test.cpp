/*
 * Checks the decisions behind a meeting's main window, from hot keys, save folders and warnings to
 * exit kinds, the microphone after login and login retries. Most are plain functions tried over
 * tables. The hot key gate and the WiFi warning guard remember earlier calls, so the order of
 * calls matters in their tests. The gate gets its times as arguments, which lets the half-second
 * limit be tested to the millisecond.
 */
#include "confera_logic/MainDlgRules.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace {

using confera::HotkeyAction;

// Only a repeat of the same id is held back, and only while the gap is below 500: 499 is dropped,
// 500 acts, and a different id acts at once. A negative gap also counts as below the limit.
TEST(MainDlgRules, HotkeyRepeatsWithinHalfASecondActOnce) {
    const struct {
        int firstId;
        int secondId;
        int64_t gapMs;
        bool secondActs;
    } cases[] = {
        {1, 1, 499, false}, {1, 1, 500, true},  {1, 1, 0, false},
        {1, 3, 0, true},    {3, 3, -20, false},  // the clock went back
        {3, 1, 1, true},
    };
    for (const auto& c : cases) {
        // A new gate for each row, so that the previous row's acceptance has no influence.
        confera::HotkeyGate gate;
        // Of the size of milliseconds since 1970, which does not fit in 32 bits.
        const int64_t start = 1700000000000;
        EXPECT_TRUE(gate.accept(c.firstId, start));
        EXPECT_EQ(gate.accept(c.secondId, start + c.gapMs), c.secondActs)
            << c.firstId << " " << c.secondId << " " << c.gapMs;
    }
}

// If a dropped press restarted the interval, a key repeating every 300 ms would stay blocked for
// as long as it is held. Here 1500 is only 200 after the dropped press at 1300 but 500 after the
// accepted one at 1000, so it acts.
TEST(MainDlgRules, DroppedHotkeyKeepsTheFirstAcceptanceTime) {
    confera::HotkeyGate gate;
    EXPECT_TRUE(gate.accept(1, 1000));
    EXPECT_FALSE(gate.accept(1, 1300));
    EXPECT_TRUE(gate.accept(1, 1500));  // 500 after the accepted one, not after the dropped one
    EXPECT_EQ(gate.lastId(), 1);
}

// The two ids with an action are the same two that isShownHotKey() reports as shown.
TEST(MainDlgRules, HotkeyActions) {
    EXPECT_EQ(confera::hotkeyAction(1), HotkeyAction::ScreenShare);
    EXPECT_EQ(confera::hotkeyAction(3), HotkeyAction::Microphone);
    for (int id : {-1, 0, 2, 4, 100})
        EXPECT_EQ(confera::hotkeyAction(id), HotkeyAction::None) << id;
}

// The date loses its dashes and its time, and characters that Windows forbids in file names are
// removed, not replaced: "A/B:C" becomes "ABC". Subjects that differ only in such characters
// therefore share a folder on the same day. The underscore stays even when the date or the subject
// is empty.
TEST(MainDlgRules, MeetingFolderName) {
    const struct {
        const char* schedule;
        const char* subject;
        const char* folder;
    } cases[] = {
        {"2024-01-31 09:30:00", "A/B:C", "20240131_ABC/"},
        {"2024-01-31 09:30:00", "a\\b*c?d\"e<f>g|h", "20240131_abcdefgh/"},
        {"2024-12-01 00:00:00", "Weekly review", "20241201_Weekly review/"},
        {"", "Plain", "_Plain/"},
        {"2024-01-31 09:30:00", "", "20240131_/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(confera::meetingFolderName(c.schedule, c.subject), QString(c.folder)) << c.subject;
}

// The input is read as UTC. The expected text is computed with Qt's own conversion, so the test
// holds in any time zone.
TEST(MainDlgRules, ScheduleTimeTurnsLocal) {
    const QDateTime utc(QDate(2024, 1, 31), QTime(12, 0, 0), Qt::UTC);
    EXPECT_EQ(confera::localScheduleTime("2024-01-31 12:00:00"),
              utc.toLocalTime().toString("yyyy-MM-dd hh:mm:ss"));
    EXPECT_TRUE(confera::localScheduleTime("").isEmpty());
    // A date in another format gives an empty text, not a guess.
    EXPECT_TRUE(confera::localScheduleTime("31.01.2024").isEmpty());
}

// Kinds outside 0 to 5 give an empty name, without even the slash.
TEST(MainDlgRules, SaveKindFolders) {
    const struct {
        int kind;
        const char* folder;
    } cases[] = {{0, "Recording/"}, {1, "Chat/"}, {2, "Docs/"}, {3, "Rollcall/"}, {4, "NetDiskDownload/"},
                 {5, "Question/"},  {6, ""},      {-1, ""},     {99, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(confera::saveKindFolder(c.kind), QString(c.folder)) << c.kind;
}

// Either shortage is enough: fewer than two processors, or less than 800 MB. A processor count of
// 0 warns too, even with 8000 MB.
TEST(MainDlgRules, MachinePerformanceWarning) {
    const struct {
        int cpus;
        uint32_t mb;
        bool warn;
    } cases[] = {{1, 4096, true}, {2, 799, true}, {2, 800, false}, {0, 8000, true}, {8, 16000, false}};
    for (const auto& c : cases)
        EXPECT_EQ(confera::machineTooWeak(c.cpus, c.mb), c.warn) << c.cpus << " " << c.mb;
}

// Only a successful tryOpen() counts, so four tries leave shown() at 2. closed() must be called
// before another warning can open, but it does not give back a used one.
TEST(MainDlgRules, WifiWarningAtMostTwiceAndNeverTwoAtOnce) {
    confera::WifiWarningGuard guard;
    EXPECT_TRUE(guard.tryOpen());
    EXPECT_FALSE(guard.tryOpen());  // still open
    guard.closed();
    EXPECT_TRUE(guard.tryOpen());
    guard.closed();
    EXPECT_FALSE(guard.tryOpen());
    EXPECT_EQ(guard.shown(), 2);
}

// The reason is matched exactly; "Seat" gets the general kind 4, like an empty reason.
TEST(MainDlgRules, KickoutKinds) {
    EXPECT_EQ(confera::kickoutExitKind("extrude"), 5);
    EXPECT_EQ(confera::kickoutExitKind("seat"), 6);
    EXPECT_EQ(confera::kickoutExitKind(""), 4);
    EXPECT_EQ(confera::kickoutExitKind("Seat"), 4);
}

// Case is treated in three ways here: the brand itself must match exactly, its settings file name
// is in lower case, and the type "atm" matches in any case but not with a trailing space.
TEST(MainDlgRules, WholeScreenMaximisingBrand) {
    EXPECT_TRUE(confera::isWholeScreenBrand(confera::kBrandWholeScreen));
    EXPECT_FALSE(confera::isWholeScreenBrand(QString(confera::kBrandWholeScreen).toLower()));
    EXPECT_FALSE(confera::isWholeScreenBrand(""));
    EXPECT_EQ(confera::brandSettingsFile("/opt/meeting/", "ATMS"), "/opt/meeting/atms.ini");
    const struct {
        const char* type;
        bool whole;
    } cases[] = {{"atm", true}, {"ATM", true}, {"Atm", true}, {"", false}, {"atm ", false}, {"kiosk", false}};
    for (const auto& c : cases)
        EXPECT_EQ(confera::maximisesToWholeScreen(c.type), c.whole) << c.type;
}

// The microphone opens for a presenter or host when the count is below 2 and pressure is off.
// option2 blocks a host, even one who is also presenter, but not a presenter alone.
TEST(MainDlgRules, MicrophoneAfterLogin) {
    const struct {
        int count;
        bool presenter, host, option2, pressure;
        bool open;
    } cases[] = {
        {1, false, false, false, false, false}, {1, true, false, false, false, true},
        {1, false, true, false, false, true},   {1, false, true, true, false, false},
        {1, true, false, true, false, true},    {1, true, true, true, false, false},
        {1, true, false, false, true, false},   {2, true, true, false, false, false},
        {0, true, false, false, false, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(confera::openMicAfterLogin(c.count, c.presenter, c.host, c.option2, c.pressure), c.open)
            << c.count << c.presenter << c.host << c.option2 << c.pressure;
}

}  // namespace

namespace {

// These codes are final and do not retry with either value of the flag; the codes in the second
// list retry only while the flag is false.
TEST(LoginRules, WhichFailuresRetry) {
    for (int code : {3, 4, 6, 16, 17, 18, 19, 20, 25, 28, 29}) {
        EXPECT_FALSE(confera::loginFailureRetries(code, false)) << code;
        EXPECT_FALSE(confera::loginFailureRetries(code, true)) << code;
    }
    for (int code : {1, 2, 5, 7, 12, 15, 21, 24, 26, 27, 30, 34}) {
        EXPECT_TRUE(confera::loginFailureRetries(code, false)) << code;
        EXPECT_FALSE(confera::loginFailureRetries(code, true)) << code;
    }
}

// Only a number above 0 turns the update off. Spaces around it do no harm, and a text that is no
// number, such as "x", leaves the update on.
TEST(LoginRules, UpdateAtLogin) {
    const struct {
        const char* value;
        bool update;
    } cases[] = {{"", true}, {"0", true}, {"-1", true}, {"1", false}, {" 2 ", false}, {"x", true}};
    for (const auto& c : cases)
        EXPECT_EQ(confera::updateAtLogin(c.value), c.update) << c.value;
}

}  // namespace
