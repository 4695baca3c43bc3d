// The roll call's tally, echo rule and texts, with a clock the cases move by hand.
#include <gtest/gtest.h>

#include "confera_classroom_logic/RollCallRules.h"

namespace {

// A fixed moment, so results don't depend on when the tests run.
const QDateTime kRollCallBase(QDate(2026, 3, 2), QTime(9, 0, 0));

}  // namespace

TEST(RollCallTallyTest, ElapsedSecondsComeFromTheClockNotFromCountedTicks) {
    QDateTime now = kRollCallBase;
    // Captured by reference, so moving now also moves the tally's clock.
    confera::RollCallTally tally([&now] { return now; });
    tally.start();
    EXPECT_EQ(tally.elapsedSeconds(), 0);
    now = now.addSecs(7);
    // Moving the clock alone changes nothing; elapsedSeconds() returns what the latest tick()
    // worked out.
    tally.tick();
    EXPECT_EQ(tally.elapsedSeconds(), 7);
    EXPECT_EQ(confera::rollCallRunningDesc(tally.elapsedSeconds()), "Roll Call duration:7 seconds");
    EXPECT_EQ(confera::rollCallReplyLine(tally.replyCount()), "Reply person: 0");
    now = now.addMSecs(65500);  // a late tick still reads whole seconds
    tally.tick();
    // 7 s plus 65.5 s is 72.5 s after the start, and the half second is dropped. Only two ticks
    // have happened, so counting them would give 2.
    EXPECT_EQ(tally.elapsedSeconds(), 72);
}

// The cases share one tally and build on each other, so their order matters: member 7 is counted
// once and refused again even after 9 has replied. 0x7fff is the largest id a short can hold.
TEST(RollCallTallyTest, RepliesCountDistinctMembersAndNeverTheLocalOne) {
    confera::RollCallTally tally([] { return kRollCallBase; });
    tally.start();
    const short localId = 5;
    struct Case {
        short member;
        bool counted;
        int total;
    } cases[] = {{7, true, 1}, {7, false, 1}, {localId, false, 1},
                 {9, true, 2}, {7, false, 2}, {0x7fff, true, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(tally.addReply(c.member, localId), c.counted) << c.member;
        EXPECT_EQ(tally.replyCount(), c.total) << c.member;
    }
    EXPECT_EQ(confera::rollCallTotalLine(tally.replyCount()), "totally 3 reply");
    tally.start();  // a new roll call forgets the answers
    EXPECT_EQ(tally.replyCount(), 0);
    // Member 7 was refused as a repeat before the restart and is accepted again now.
    EXPECT_TRUE(tally.addReply(7, localId));
}

// Names go in verbatim. The one containing %1 and markup must come out unchanged, neither
// substituted a second time nor escaped, and an empty name leaves just the quotes.
TEST(RollCallTextsTest, ButtonsDescriptionsAndNamesAsTyped) {
    EXPECT_EQ(confera::rollCallIdleButtonText(), "Start roll call");
    EXPECT_EQ(confera::rollCallStartButtonText(), "start roll call");
    EXPECT_EQ(confera::rollCallStopButtonText(), "stop roll call");
    EXPECT_EQ(confera::rollCallIdleDesc(), "Click start roll call");
    EXPECT_EQ(confera::rollCallNotStartedDesc(), "The roll call hasn't started yet");
    struct Case {
        QString name;
        QString started;
        QString stopped;
    } cases[] = {
        {"Ann", "\"Ann\"It is roll calling now!", "\"Ann\"Start the roll call has stopped!"},
        {"", "\"\"It is roll calling now!", "\"\"Start the roll call has stopped!"},
        {"%1 <b>x</b>", "\"%1 <b>x</b>\"It is roll calling now!",
         "\"%1 <b>x</b>\"Start the roll call has stopped!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(confera::rollCallOtherStartedDesc(c.name), c.started);
        EXPECT_EQ(confera::rollCallOtherStoppedDesc(c.name), c.stopped);
    }
    // An echo is recognised purely by the sender's id being equal to the local one.
    EXPECT_TRUE(confera::isOwnRollCallEcho(4, 4));
    EXPECT_FALSE(confera::isOwnRollCallEcho(3, 4));
}

// There is no hours field, so minutes run on past 59: 3600 gives 60:00, and 6000 needs a third
// digit.
TEST(RollCallTextsTest, CheckInDurationPadsAndNeverWrapsMinutes) {
    struct Case {
        int seconds;
        const char* text;
    } cases[] = {{0, "00:00"},    {9, "00:09"},    {76, "01:16"},   {600, "10:00"},
                 {3599, "59:59"}, {3600, "60:00"}, {5999, "99:59"}, {6000, "100:00"}};
    for (const Case& c : cases)
        EXPECT_EQ(confera::checkInDurationText(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}
