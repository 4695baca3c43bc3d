// Loads the built plug-in in a child process, as the launcher does, and calls Init with a launcher
// module whose program lies in a temporary application folder. Init ends the child itself.
#include <dlfcn.h>
#include <signal.h>
#include <sys/stat.h>

#include <atomic>
#include <string>

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include "confera_logic/CShareMemory.h"
#include "plugin_api/LaunchetModule.h"
#include "qtutil/CmdLineCoding.h"
#include "testing/ChildProcess.h"
#include "testing/TempEnv.h"
#include "testing/Wait.h"

namespace {

// Set in a child before Init: the event loop quits as soon as it runs, as a leave would.
std::atomic<bool> g_conferaQuitLoopOnStart{false};

void conferaQuitLoopWhenStarted() {
    if (g_conferaQuitLoopOnStart)
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
}
Q_COREAPP_STARTUP_FUNCTION(conferaQuitLoopWhenStarted)

const std::string kConferaProtocol = "NBMeeting";

class PluginInit : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        appDir_ = env.path("app").string() + "/";
        vt::test::WriteFile(appDir_ + "launchet", "");
        launcherPath_ = appDir_ + "launchet";
        module_.magic = LAUNCHET_MODULE_MAGIC;
        module_.size = sizeof(LaunchetModule);
        module_.path = launcherPath_.c_str();
        for (auto& s : module_.strings)
            s = "";
        module_.strings[3] = "brand";                    // 1003 skin key
        module_.strings[10] = "@:Client|zh_CN:Kehu";     // 1010 client name
        module_.strings[13] = kConferaProtocol.c_str();  // 1013 URL protocol
    }

    // Runs Init in a child; the child's exit code (255 for -1).
    int runInit(const QString& command, bool quitLoop) {
        return vt::test::WaitChild(startInit(command, quitLoop), std::chrono::seconds(30));
    }

    pid_t startInit(const QString& command, bool quitLoop) {
        return vt::test::ForkChild([&] {
            void* library = dlopen(CONFERA_PLUGIN, RTLD_NOW | RTLD_LOCAL);
            if (!library)
                return 90;
            auto init = reinterpret_cast<LaunchetInitProc>(dlsym(library, "Init"));
            if (!init)
                return 91;
            g_conferaQuitLoopOnStart = quitLoop;
            std::wstring wide = command.toStdWString();
            init(&module_, wide.c_str());
            return 92;  // Init never returns
        });
    }

    static QString command(const QString& prefix, const QString& lines) {
        return qtutil::encodeCmdLine(prefix, lines);
    }

    std::string appDir_;
    std::string launcherPath_;
    LaunchetModule module_{};
};

TEST_F(PluginInit, StartUpFailuresEndWithMinusOne) {
    const struct {
        const char* name;
        QString command;
    } cases[] = {
        {"no prefix", QStringLiteral("bm90IGEgY29tbWFuZA==")},
        {"body not starting with '-'", command("nbmeeting:", "MEET=1")},
        {"empty protocol", command(":", "-MEET=1")},
        {"other protocol", command("othermeeting:", "-MEET=1")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(runInit(c.command, true), 255) << c.name;
    // Failures before the settings are read leave the language unwritten.
    EXPECT_EQ(vt::test::ReadFile(appDir_ + "UserCfg.ini").find("Language="), std::string::npos);
}

TEST_F(PluginInit, MeetingRunsItsLoopAndEnds) {
    const struct {
        const char* name;
        const char* prefix;
        const char* storedLanguage;
        const char* languageAfter;
    } cases[] = {
        {"empty language written back", "nbmeeting:", nullptr, "Language=zh_CN"},
        {"protocol differing in case and after '.'", "NBMEETING.v2:", "en_US", "Language=en_US"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(appDir_ + "UserCfg.ini");
        if (c.storedLanguage)
            vt::test::WriteFile(appDir_ + "UserCfg.ini",
                                std::string("[CFG]\nLanguage=") + c.storedLanguage + "\n");
        EXPECT_EQ(runInit(command(c.prefix, "-MEET=4711,Secr3tPw\n-DOMAIN=3"), true), 0) << c.name;
        EXPECT_NE(vt::test::ReadFile(appDir_ + "UserCfg.ini").find(c.languageAfter), std::string::npos)
            << c.name;
    }
    // The log is named after the launcher and holds the start and system lines, never the password.
    const std::string log = vt::test::ReadFile(appDir_ + "log/launchet.log");
    EXPECT_NE(log.find("-meeting running... (brand, pid:"), std::string::npos);
    EXPECT_NE(log.find("OSVer:"), std::string::npos);
    EXPECT_NE(log.find(";module:confera;conferenceID:"), std::string::npos);
    EXPECT_NE(log.find("curLanguage: zh_CN"), std::string::npos);
    EXPECT_NE(log.find("exit 0"), std::string::npos);
    EXPECT_EQ(log.find("Secr3tPw"), std::string::npos);
}

TEST_F(PluginInit, PressureTestLogIsNamedAfterTheInstance) {
    vt::test::WriteFile(appDir_ + "UserCfg.ini", "[CFG]\nLanguage=en_US\n[PRESSURE_TEST]\nTESTING=1\n");
    EXPECT_EQ(runInit(command("nbmeeting:", "-MEET=4711\n-SMNAME=Load7"), true), 0);
    EXPECT_TRUE(std::filesystem::exists(appDir_ + "log/Load7.log"));
    EXPECT_FALSE(std::filesystem::exists(appDir_ + "log/launchet.log"));
}

// A fault during start-up leaves a dump in "log" and starts the launcher again with the same
// command text (the launcher here records it).
TEST_F(PluginInit, TestDumpWritesTheDumpAndRestarts) {
    vt::test::WriteFile(appDir_ + "UserCfg.ini", "[CFG]\nLanguage=en_US\n");
    vt::test::WriteFile(launcherPath_,
                        "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.started\"\n");
    chmod(launcherPath_.c_str(), 0700);
    const QString meeting = command("nbmeeting:", "-MEET=4711\n-testdump=1");
    EXPECT_EQ(runInit(meeting, true), 255);
    ASSERT_TRUE(vt::test::WaitUntil([&] { return std::filesystem::exists(launcherPath_ + ".started"); }));
    EXPECT_EQ(vt::test::ReadFile(launcherPath_ + ".started"), meeting.toStdString());
    int dumps = 0;
    for (const auto& e : std::filesystem::directory_iterator(appDir_ + "log")) {
        const std::string name = e.path().filename().string();
        if (name.rfind("Confera_", 0) == 0 && e.path().extension() == ".dmp") {
            ++dumps;
            const std::string dump = vt::test::ReadFile(e.path());
            EXPECT_NE(dump.find("\nModule:launchet\n"), std::string::npos);
            EXPECT_NE(dump.find("\nMeetID:4711\n"), std::string::npos);
        }
    }
    EXPECT_EQ(dumps, 1);
    const std::string log = vt::test::ReadFile(appDir_ + "log/launchet.log");
    EXPECT_NE(log.find("NBMeeting test dump function!"), std::string::npos);
}

// A second meeting while the first runs (still starting: no window recorded yet). The first runs
// the test program, not the launcher, so it is never stopped; with MutiMeet both keep running and
// the block keeps the first's record.
TEST_F(PluginInit, SecondMeetingWhileTheFirstRuns) {
    const struct {
        const char* name;
        const char* cfg;
        bool firstKeepsRecord;
    } cases[] = {
        {"another program under the recorded pid survives", "", false},
        {"several meetings allowed", "MutiMeet=1\n", true},
    };
    confera::CShareMemory block;
    ASSERT_EQ(block.open("NBLIVE_brand", 1024), 0u);
    auto* rec = static_cast<confera::InstanceRecord*>(block.data());
    auto recordedPid = [&] {
        block.lock();
        int32_t pid = rec->pid;
        block.unlock();
        return pid;
    };
    for (const auto& c : cases) {
        vt::test::WriteFile(appDir_ + "UserCfg.ini", std::string("[CFG]\nLanguage=en_US\n") + c.cfg);
        const QString meeting = command("nbmeeting:", "-MEET=4711\n-DOMAIN=3");
        pid_t first = startInit(meeting, false);
        ASSERT_TRUE(vt::test::WaitUntil([&] { return recordedPid() == first; })) << c.name;
        EXPECT_EQ(runInit(meeting, true), 0) << c.name;
        EXPECT_EQ(kill(first, 0), 0) << c.name;
        // The second clears the record only when it is its own.
        EXPECT_EQ(recordedPid(), c.firstKeepsRecord ? first : 0) << c.name;
        kill(first, SIGKILL);
        vt::test::WaitChild(first, std::chrono::seconds(10));
        block.lock();
        *rec = {0, 0, 0};
        block.unlock();
    }
}

}  // namespace
