#include <gtest/gtest.h>

#include "moderon_logic/DialogPlace.h"
#include "moderon_logic/StartCommand.h"
#include "moderon_logic/WatchRules.h"

namespace {

TEST(MainDialogPlace, RestoredPosition) {
    const QSize fullHd(1920, 1080);
    const struct {
        const char* stored;
        QPoint out;
    } cases[] = {
        {"", {1534, 50}},
        {"5000,300", {1534, 300}},
        {"100,-20", {100, 50}},
        {"100", {1534, 50}},
        {"-336,10", {1534, 10}},
        {"-335,10", {-335, 10}},
        {"1919,1079", {1919, 1079}},
        {"1920,1080", {1534, 50}},
        {"x,y", {0, 50}},
        {"10,20,30", {10, 20}},
        {",", {0, 50}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(moderon::restoredDialogPos(QPoint(), c.stored, fullHd, 336), c.out) << c.stored;
    // A place kept in memory wins over the file.
    EXPECT_EQ(moderon::restoredDialogPos(QPoint(7, 9), "5000,300", fullHd, 336), QPoint(7, 9));
}

TEST(MainDialogPlace, StoredText) {
    EXPECT_EQ(moderon::dialogPosText(QPoint(1534, 50)), "1534,50");
    EXPECT_EQ(moderon::dialogPosText(QPoint(-3, 0)), "-3,0");
    const QPoint back = moderon::restoredDialogPos(QPoint(), moderon::dialogPosText(QPoint(200, 300)),
                                                   QSize(1920, 1080), 336);
    EXPECT_EQ(back, QPoint(200, 300));
}

TEST(MeetingWatchPolls, OneEndPerMeeting) {
    using R = moderon::MeetingPollReport;
    const struct {
        const char* name;
        std::vector<bool> polls;
        std::vector<R> reports;
    } cases[] = {
        {"idle", {false, false}, {R::Nothing, R::Nothing}},
        {"one meeting", {true, true, false, false}, {R::Running, R::Running, R::Ended, R::Nothing}},
        {"two meetings", {true, false, true, false}, {R::Running, R::Ended, R::Running, R::Ended}},
    };
    for (const auto& c : cases) {
        moderon::MeetingWatch watch;
        std::vector<R> got;
        for (bool p : c.polls)
            got.push_back(watch.poll(p));
        EXPECT_EQ(got, c.reports) << c.name;
    }
}

TEST(TrayPictureChoice, ByStatus) {
    using P = moderon::TrayPicture;
    EXPECT_EQ(moderon::trayPicture(0, 0), P::Greyed);
    EXPECT_EQ(moderon::trayPicture(0, 3), P::Greyed);
    EXPECT_EQ(moderon::trayPicture(1, 0), P::Plain);
    EXPECT_EQ(moderon::trayPicture(1, 2), P::Badged);
    EXPECT_EQ(moderon::trayPicture(4, 1), P::Badged);
}

}  // namespace

namespace {

TEST(StartAnswer, ReencodedInKeyOrder) {
    bool decoded = false;
    const QString in =
        "nbmeeting:" + QString::fromLatin1(QByteArray("-ROLE=1\n-MEET=5\n-MEET=6\n").toBase64());
    EXPECT_EQ(moderon::reencodeStartCommand(in, &decoded),
              "nbmeeting:" + QString::fromLatin1(QByteArray("-MEET=6\n-ROLE=1\n").toBase64()));
    EXPECT_TRUE(decoded);
    // Undecodable: the run goes on with what was found.
    EXPECT_EQ(moderon::reencodeStartCommand("no colon", &decoded), "");
    EXPECT_FALSE(decoded);
    EXPECT_EQ(
        moderon::reencodeStartCommand("p:" + QString::fromLatin1(QByteArray("x=1").toBase64()), &decoded),
        "p:" + QString::fromLatin1(QByteArray("x=1\n").toBase64()));
    EXPECT_FALSE(decoded);
}

}  // namespace
