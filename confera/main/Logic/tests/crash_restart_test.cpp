#include "confera_logic/CrashRestart.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <regex>
#include <string>

#include <spawn.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "testing/ChildProcess.h"
#include "testing/TempEnv.h"
#include "testing/Wait.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string crashDumpTimeOf(int64_t t, long offset) {
    char out[confera::kDumpTimeChars];
    confera::formatDumpTime(out, t, offset);
    return out;
}

TEST(CrashRestart, RestartOnlyBeforeTheLoopEndedAndOncePerMinute) {
    const int64_t now = 1700000000;
    const struct {
        bool loopEnded;
        int64_t previous;
        bool restarts;
    } cases[] = {{false, 0, true},         {false, now - 30, false}, {false, now - 60, false},
                 {false, now - 61, true},  {true, now - 61, false},  {true, 0, false},
                 {false, now + 100, false}};
    for (const auto& c : cases)
        EXPECT_EQ(confera::restartsAfterDump(c.loopEnded, c.previous, now), c.restarts)
            << c.loopEnded << " " << c.previous;
}

TEST(CrashRestart, DumpTimeAndName) {
    const struct {
        int64_t t;
        long offset;
        const char* text;
    } cases[] = {{0, 0, "19700101_000000"},
                 {1700000000, 28800, "20231115_061320"},
                 {951782400, 0, "20000229_000000"},
                 {951782400, -1, "20000228_235959"},
                 {4102444799, 0, "20991231_235959"}};
    for (const auto& c : cases)
        EXPECT_EQ(crashDumpTimeOf(c.t, c.offset), c.text) << c.t;
    EXPECT_EQ(confera::dumpFileNameFor(QStringLiteral("20231115_061320")),
              QStringLiteral("log/Confera_20231115_061320.dmp"));
}

TEST(CrashRestart, AppendedText) {
    confera::DumpAppendFields f;
    f.module = QStringLiteral("launchet");
    f.version = QStringLiteral("2.1.0.7");
    f.exeModified = QStringLiteral("2026-01-02 03:04:05");
    f.dumpTime = QStringLiteral("2026-12-16 01:02:03");
    f.meetId = 4711;
    f.pcId = QStringLiteral("PC-1");
    f.ip = QStringLiteral("10.0.0.5");
    f.client = QStringLiteral("00-11-22-AA-BB-CC");
    f.lastLog = "a\nb";
    EXPECT_EQ(confera::dumpAppendText(f),
              QByteArray("Module:launchet\nMeetVer:2.1.0.7\nExeLastModied:2026-01-02 03:04:05\n"
                         "DumpTime:2026-12-16 01:02:03\nMeetID:4711\nPCID:PC-1\nIP:10.0.0.5\n"
                         "Client:00-11-22-AA-BB-CC\nLastLogData:a\nb\n"));
    f.lastLog = QByteArray(30000, 'x');
    QByteArray text = confera::dumpAppendText(f);
    EXPECT_TRUE(text.endsWith("LastLogData:" + QByteArray(20480, 'x') + "\n"));

    const struct {
        const char* in;
        const char* out;
    } macs[] = {{"001122AABBCC", "00-11-22-AA-BB-CC"},
                {"0a0b0c0d0e0f", "0A-0B-0C-0D-0E-0F"},
                {"", ""},
                {"00112233", ""},
                {"00112233445G", ""}};
    for (const auto& m : macs)
        EXPECT_EQ(confera::macText(QString::fromLatin1(m.in)), QString::fromLatin1(m.out)) << m.in;
}

class CrashRestartFiles : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        folder = QString::fromStdString(env.root().string()) + QLatin1Char('/');
        fs::create_directories(env.path("log"));
        settings.setFile(folder + QStringLiteral("UserCfg.ini"));
    }
    std::string pending() const { return env.path("log/Confera.dumptime").string(); }

    QString folder;
    qtutil::NBIniDatFile settings;
};

TEST_F(CrashRestartFiles, PendingTimeMovesIntoTheSettings) {
    EXPECT_EQ(confera::pendingDumpTimePath(folder), folder + QStringLiteral("log/Confera.dumptime"));
    EXPECT_EQ(confera::takeOverLastDumpTime(settings, confera::pendingDumpTimePath(folder)), 0);

    settings.writeString(QStringLiteral("LastDmpTime"), QStringLiteral("1000"), QStringLiteral("CFG"));
    EXPECT_EQ(confera::takeOverLastDumpTime(settings, confera::pendingDumpTimePath(folder)), 1000);

    vt::test::WriteFile(pending(), "1700000000\n");
    EXPECT_EQ(confera::takeOverLastDumpTime(settings, confera::pendingDumpTimePath(folder)), 1700000000);
    EXPECT_FALSE(fs::exists(pending()));
    EXPECT_EQ(settings.readString(QStringLiteral("LastDmpTime"), QStringLiteral("CFG")),
              QStringLiteral("1700000000"));

    // A damaged file is dropped; the stored time stays.
    vt::test::WriteFile(pending(), "garbage");
    EXPECT_EQ(confera::takeOverLastDumpTime(settings, confera::pendingDumpTimePath(folder)), 1700000000);
    EXPECT_FALSE(fs::exists(pending()));
}

// The meeting's dump handling in a program of its own that faults; the launcher is a script that
// records the command it was started with.
class CrashRestartProcess : public CrashRestartFiles {
protected:
    void SetUp() override {
        CrashRestartFiles::SetUp();
        launcher = env.path("launchet").string();
        vt::test::WriteFile(launcher,
                            "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.started\"\n");
        chmod(launcher.c_str(), 0700);
    }

    int runFaultingMeeting(const char* loop) {
        std::string folderText = env.root().string();
        std::string command = "nbmeet:LW1lZXRJRD00NzEx";
        char* argv[] = {const_cast<char*>(CONFERA_CRASH_CHILD),
                        folderText.data(),
                        launcher.data(),
                        command.data(),
                        const_cast<char*>(loop),
                        nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, CONFERA_CRASH_CHILD, nullptr, nullptr, argv, environ) != 0)
            return -2;
        return vt::test::WaitChild(pid);
    }

    void storeLastDump(int64_t t) {
        settings.writeString(QStringLiteral("LastDmpTime"), QString::number(t), QStringLiteral("CFG"));
    }

    int64_t pendingTime() const { return std::stoll("0" + vt::test::ReadFile(pending())); }

    std::vector<fs::path> dumps() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(env.path("log")))
            if (e.path().extension() == ".dmp")
                out.push_back(e.path());
        return out;
    }

    std::string launcher;
};

TEST_F(CrashRestartProcess, FaultWritesTheDumpAndRestartsOncePerMinute) {
    // 30 s after the last dump: the process ends with -1 and starts nothing.
    const int64_t before = int64_t(time(nullptr));
    storeLastDump(before - 30);
    ASSERT_EQ(runFaultingMeeting("running"), 255);
    EXPECT_FALSE(fs::exists(launcher + ".started"));
    const int64_t faultTime = pendingTime();
    EXPECT_GE(faultTime, before);
    EXPECT_LE(faultTime, int64_t(time(nullptr)));

    // The dump, named after the fault's local time, ends with the text block and its trailer.
    std::vector<fs::path> written = dumps();
    ASSERT_EQ(written.size(), 1u);
    struct tm local {};
    time_t faultAt = time_t(faultTime);
    localtime_r(&faultAt, &local);
    EXPECT_EQ(written[0].filename().string(),
              "Confera_" + crashDumpTimeOf(faultTime, local.tm_gmtoff) + ".dmp");
    std::string file = vt::test::ReadFile(written[0]);
    ASSERT_GT(file.size(), 4u);
    const auto* t = reinterpret_cast<const unsigned char*>(file.data() + file.size() - 4);
    uint32_t trailer = uint32_t(t[0]) | uint32_t(t[1]) << 8 | uint32_t(t[2]) << 16 | uint32_t(t[3]) << 24;
    ASSERT_LE(trailer, file.size());
    std::string block = file.substr(file.size() - trailer, trailer - 4);
    EXPECT_TRUE(
        std::regex_search(block, std::regex("^\nException code:0xC0000005\nFault address:0x[0-9A-F]+\n"
                                            "Module:launchet\nMeetVer:2\\.1\\.0\\.7\n")))
        << block;
    for (const char* line : {"\nMeetID:4711\n", "\nPCID:PC-1\n", "\nIP:10.0.0.5\n",
                             "\nClient:00-11-22-AA-BB-CC\n", "\nLastLogData:last line\n\n"})
        EXPECT_NE(block.find(line), std::string::npos) << line;
    fs::remove(written[0]);
    fs::remove(pending());

    // 61 s after: the launcher is started once with the meeting's command text.
    storeLastDump(int64_t(time(nullptr)) - 61);
    ASSERT_EQ(runFaultingMeeting("running"), 255);
    ASSERT_TRUE(vt::test::WaitUntil([&] { return fs::exists(launcher + ".started"); }));
    EXPECT_EQ(vt::test::ReadFile(launcher + ".started"), "nbmeet:LW1lZXRJRD00NzEx");
    fs::remove(launcher + ".started");

    // The restarted meeting takes that dump's time over; its own fault comes too soon to restart.
    const int64_t restartFault = pendingTime();
    ASSERT_EQ(runFaultingMeeting("running"), 255);
    EXPECT_EQ(settings.readString(QStringLiteral("LastDmpTime"), QStringLiteral("CFG")),
              QString::number(restartFault));
    EXPECT_FALSE(fs::exists(launcher + ".started"));
}

TEST_F(CrashRestartProcess, FaultAfterTheLoopEndedNeverRestarts) {
    storeLastDump(0);
    ASSERT_EQ(runFaultingMeeting("ended"), 255);
    EXPECT_FALSE(fs::exists(launcher + ".started"));
    EXPECT_GT(pendingTime(), 0);
    EXPECT_EQ(dumps().size(), 1u);
}

}  // namespace
