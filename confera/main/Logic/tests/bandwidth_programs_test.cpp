// The bandwidth-hungry program table, and finding and ending such programs through /proc. The
// programs found and ended here are copies of the sleep program started by the test under listed
// names; nothing else is ever signalled.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "SleepPrograms.h"
#include "confera_logic/BandwidthPrograms.h"
#include "testing/Wait.h"

using namespace confera;

namespace {

using BandwidthTestChildren = RenamedSleepPrograms;

QList<processinfS> BandwidthFoundAmong(const QList<uint32_t>& pids) {
    QList<RunningProgram> running;
    EXPECT_TRUE(listRunningPrograms(&running));
    QList<processinfS> found;
    for (const processinfS& record : findBandwidthPrograms(running)) {
        if (pids.contains(record.pid))
            found << record;
    }
    return found;
}

}  // namespace

TEST(BandwidthPrograms, TableLookupIgnoresCaseAndKeepsTheTablesSpelling) {
    const struct {
        const char* name;
        const char* exe;
        int type;
        const char* display;
    } cases[] = {
        {"Thunder.exe", "Thunder.exe", 0, "Thunder download"},
        {"THUNDER.EXE", "Thunder.exe", 0, "Thunder download"},
        {"qqmusic.exe", "QQMusic.exe", 22, "QQMusic"},
        {"ttlive player.exe", "TTlive Player.EXE", 26, "TTlive Player"},
        {"uutran.exe", "uutran.exe", 8, "UUSEE network television"},
        {"QQMusic", "", -1, ""},
        {"QQMusic.exe2", "", -1, ""},
        {"", "", -1, ""},
        {"a-very-long-program-name-beyond-thirty.exe", "", -1, ""},
    };
    for (const auto& c : cases) {
        const processinfS record = matchBandwidthProgram(c.name);
        EXPECT_EQ(record.exeName, c.exe) << c.name;
        EXPECT_EQ(record.type, c.type) << c.name;
        EXPECT_EQ(record.displayName, c.display) << c.name;
        EXPECT_EQ(record.pid, 0u) << c.name;
    }
    EXPECT_EQ(bandwidthProgramName(7), "");
    EXPECT_EQ(bandwidthProgramName(27), "");
    EXPECT_EQ(bandwidthProgramName(-1), "");
    EXPECT_EQ(bandwidthProgramName(12), "Thunder video plaer");
}

TEST(BandwidthPrograms, RunningCopiesAreFoundSortedByTypeEachWithItsOwnProcess) {
    BandwidthTestChildren children({"StormPlayer.exe", "qqmusic.EXE", "qqmusic.EXE", "notlisted.exe"});
    const QList<processinfS> found =
        BandwidthFoundAmong({children.pid(0), children.pid(1), children.pid(2), children.pid(3)});
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found[0].exeName, "QQMusic.exe");
    EXPECT_EQ(found[1].exeName, "QQMusic.exe");
    EXPECT_EQ(QList<uint32_t>({found[0].pid, found[1].pid}),
              QList<uint32_t>({children.pid(1), children.pid(2)}));
    EXPECT_EQ(found[2].exeName, "StormPlayer.exe");
    EXPECT_EQ(found[2].type, 25);
    EXPECT_EQ(found[2].pid, children.pid(0));
}

TEST(BandwidthPrograms, OnlyTheSameProgramOfThisUserIsEnded) {
    BandwidthTestChildren children({"KuGou.exe"});
    const uint32_t pid = children.pid(0);
    processinfS record = matchBandwidthProgram("KuGou.exe");
    record.pid = pid;

    // Another program's name on that process: left alone.
    processinfS other = matchBandwidthProgram("Thunder.exe");
    other.pid = pid;
    EXPECT_FALSE(endBandwidthProgram(other));
    EXPECT_EQ(children.at(0)->state(), QProcess::Running);
    EXPECT_TRUE(isSameRunningProgram(pid, "kugou.exe", uint32_t(getuid())));
    EXPECT_FALSE(isSameRunningProgram(pid, "KuGou.exe", uint32_t(getuid()) + 1)) << "another user's";

    EXPECT_TRUE(endBandwidthProgram(record));
    ASSERT_TRUE(children.at(0)->waitForFinished(5000));
    EXPECT_FALSE(endBandwidthProgram(record)) << "gone";
    processinfS empty;
    EXPECT_FALSE(endBandwidthProgram(empty));
}

TEST(BandwidthPrograms, ProcessesOfAnotherUserAndVanishedOnesInAProcTree) {
    QTemporaryDir proc;
    ASSERT_TRUE(proc.isValid());
    const auto addProcess = [&](const QString& pid, const QByteArray& cmdline, const QByteArray& status) {
        QDir(proc.path()).mkpath(pid);
        QFile c(proc.filePath(pid + "/cmdline"));
        c.open(QIODevice::WriteOnly);
        c.write(cmdline);
        if (status.isEmpty())
            return;
        QFile s(proc.filePath(pid + "/status"));
        s.open(QIODevice::WriteOnly);
        s.write(status);
    };
    addProcess("41", QByteArray("C:\\Apps\\PPLive.exe\0-x\0", 22),
               "Name:\tPPLive.exe\nUid:\t12345\t12345\t12345\t12345\n");
    addProcess("42", QByteArray("/opt/x/XMP.exe\0", 15), "Name:\tXMP.exe\nUid:\t1000\t1000\t1000\t1000\n");
    addProcess("43", QByteArray("/opt/x/XMP.exe\0", 15), "");  // vanished while read
    QDir(proc.path()).mkpath("self");
    QList<RunningProgram> running;
    ASSERT_TRUE(listRunningPrograms(&running, proc.path()));
    ASSERT_EQ(running.size(), 2);
    const QList<processinfS> found = findBandwidthPrograms(running);
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].exeName, "PPLive.exe");
    EXPECT_EQ(found[0].pid, 41u);
    EXPECT_EQ(found[1].exeName, "XMP.exe");
    EXPECT_TRUE(isSameRunningProgram(41, "pplive.exe", 12345, proc.path()));
    EXPECT_FALSE(isSameRunningProgram(41, "pplive.exe", 1000, proc.path()));
    EXPECT_FALSE(isSameRunningProgram(43, "XMP.exe", 1000, proc.path()));
    QList<RunningProgram> none;
    EXPECT_FALSE(listRunningPrograms(&none, proc.filePath("missing")));
}
