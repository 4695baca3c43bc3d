// Loads the built plug-in in a child process, as the launcher does, and calls Init with a launcher
// module whose program lies in a temporary application folder. Init ends the child itself.
#include <dlfcn.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>

#include <atomic>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include "confera_shared/CShareMemory.h"
#include "plenova/PlenovaControl.h"
#include "plugin_api/LaunchetModule.h"
#include "qtutil/CmdLineCoding.h"
#include "testing/ChildProcess.h"
#include "testing/TempEnv.h"
#include "testing/Wait.h"
#include "win/PublishedWindow.h"
#include "win/Sync.h"

extern char** environ;

namespace {

// Set in a child before Init, for the hooks below.
std::atomic<bool> g_conferaChild{false};
// The event loop quits as soon as it runs, as a leave would.
std::atomic<bool> g_conferaQuitLoopOnStart{false};
// Once the main dialog shows, the user closes it and confirms the leave dialog.
std::atomic<bool> g_conferaLeaveThroughDialog{false};
// Where the child notes, as its loop runs, what start-up gave the engine and the windows.
std::string g_conferaStartJournal;

// The proxy the engine's login manager was given and the colour of the application's icon.
void conferaWriteStartJournal() {
    if (g_conferaStartJournal.empty())
        return;
    const QImage icon = QApplication::windowIcon().pixmap(16, 16).toImage();
    const QString text = PlenovaControl::instance().findCall(QStringLiteral("CLoginMgr::setProxy(")) + "\n" +
                         (icon.isNull() ? QStringLiteral("no icon") : QColor(icon.pixel(8, 8)).name()) + "\n";
    vt::test::WriteFile(g_conferaStartJournal, text.toStdString());
    g_conferaStartJournal.clear();
}

// A prompt that the machine around the child brings up (a listed bandwidth program that another
// test runs, a weak machine) is answered with its close button; its own loop must not take the quit
// meant for the main loop, nor hold the child's start.
bool conferaDismissedStrayPrompt() {
    QWidget* modal = QApplication::activeModalWidget();
    // Only these: closing the login dialog, say, would end the meeting.
    if (!modal || !(modal->inherits("processDUI") || modal->inherits("ui_controls::NBMsgBox")))
        return false;
    QMetaObject::invokeMethod(modal, "close", Qt::QueuedConnection);
    return true;
}

void conferaLeaveStep() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->objectName() == QLatin1String("ExitDlg")) {
            if (auto* ok = window->findChild<QAbstractButton*>(QStringLiteral("okBtn")))
                QMetaObject::invokeMethod(ok, "click", Qt::QueuedConnection);
            return;
        }
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->objectName() == QLatin1String("meetingMainDlg") &&
            !QApplication::activeModalWidget()) {
            // Queued: the leave dialog's loop runs inside the close, and a timer never fires
            // again while its own slot runs.
            QMetaObject::invokeMethod(window, "close", Qt::QueuedConnection);
            return;
        }
    }
}

void conferaChildHooks() {
    if (!g_conferaChild)
        return;
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, [] {
        if (conferaDismissedStrayPrompt())
            return;
        if (g_conferaQuitLoopOnStart && QThread::currentThread()->loopLevel() == 1) {
            conferaWriteStartJournal();
            QCoreApplication::quit();
        } else if (g_conferaLeaveThroughDialog)
            conferaLeaveStep();
    });
    timer->start(g_conferaQuitLoopOnStart ? 0 : 20);
}
Q_COREAPP_STARTUP_FUNCTION(conferaChildHooks)

const std::string kConferaProtocol = "NBMeeting";

// Starts program with a long sleep; its pid.
pid_t spawnConferaSleeper(const std::string& program) {
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("60"), nullptr};
    return posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) == 0 ? pid : -1;
}

// Loads the plug-in and calls Init with a launcher module whose program is the first argument.
// Then: the command text, whether the loop quits at once, whether the user leaves through the
// leave dialog ("1" or "0") and, when given, the start journal's path.
VT_CHILD_BODY(InitsThePlugin) {
    const std::string launcherPath = args.at(0);
    LaunchetModule module{};
    module.magic = LAUNCHET_MODULE_MAGIC;
    module.size = sizeof(LaunchetModule);
    module.path = launcherPath.c_str();
    for (auto& s : module.strings)
        s = "";
    module.strings[3] = "brand";                    // 1003 skin key
    module.strings[10] = "@:Client|zh_CN:Kehu";     // 1010 client name
    module.strings[13] = kConferaProtocol.c_str();  // 1013 URL protocol
    void* library = dlopen(CONFERA_PLUGIN, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return 90;
    auto init = reinterpret_cast<LaunchetInitProc>(dlsym(library, "Init"));
    if (!init)
        return 91;
    g_conferaChild = true;
    g_conferaQuitLoopOnStart = args.at(2) == "1";
    g_conferaLeaveThroughDialog = args.at(3) == "1";
    if (args.size() > 4)
        g_conferaStartJournal = args.at(4);
    const std::wstring wide = QString::fromStdString(args.at(1)).toStdWString();
    init(&module, wide.c_str());
    return 92;  // Init never returns
}

class PluginInit : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        appDir_ = env.path("app").string() + "/";
        // A program of its own, so that a process running it is told apart from other programs.
        launcherPath_ = appDir_ + "launchet";
        std::filesystem::create_directories(appDir_);
        std::filesystem::copy_file("/bin/sleep", launcherPath_);
        std::filesystem::permissions(launcherPath_, std::filesystem::perms::owner_all);
    }

    // Runs Init in a child; the child's exit code (255 for -1).
    int runInit(const QString& command, bool quitLoop, bool leaveThroughDialog = false) {
        return vt::test::WaitChild(startInit(command, quitLoop, leaveThroughDialog),
                                   std::chrono::seconds(30));
    }

    pid_t startInit(const QString& command, bool quitLoop, bool leaveThroughDialog = false,
                    const std::string& journal = std::string()) {
        std::vector<std::string> args{launcherPath_, command.toStdString(), quitLoop ? "1" : "0",
                                      leaveThroughDialog ? "1" : "0"};
        if (!journal.empty())
            args.push_back(journal);
        return vt::test::StartChild("InitsThePlugin", args);
    }

    static QString command(const QString& prefix, const QString& lines) {
        return qtutil::encodeCmdLine(prefix, lines);
    }

    std::string appDir_;
    std::string launcherPath_;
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

// Start-up gives the application the product icon beside the launcher and the engine's login
// manager the configured proxy: on for the system proxy and the proxy given, off for none; a
// system proxy that cannot be read is not given at all.
TEST_F(PluginInit, StartUpSetsTheProductIconAndTheConfiguredProxy) {
    QImage picture(64, 64, QImage::Format_ARGB32);
    picture.fill(QColor(0x21, 0x7e, 0xda));
    ASSERT_TRUE(picture.save(QString::fromStdString(launcherPath_ + ".png")));
    const std::string journal = env.path("start.txt").string();
    const struct {
        const char* name;
        const char* cfgProxy;
        const char* httpProxy;
        const char* proxyCall;
    } cases[] = {
        // "alice" and "s3cret" in Base64
        {"the proxy given", "2;proxy.example;3128;YWxpY2U=;czNjcmV0;", nullptr,
         "CLoginMgr::setProxy(1,proxy.example,3128,alice,s3cret)"},
        {"the system proxy", "1;", "http://sys.example:8080/", "CLoginMgr::setProxy(1,sys.example,8080,,)"},
        {"none", "0;", nullptr, "CLoginMgr::setProxy(0,,,,)"},
        {"nothing stored", nullptr, nullptr, "CLoginMgr::setProxy(0,,,,)"},
        {"a system proxy that cannot be read", "1;", "not a proxy", ""},
    };
    for (const auto& c : cases) {
        std::string cfg = "[CFG]\nLanguage=en_US\n";
        if (c.cfgProxy)
            cfg += std::string("cfgProxy=") + c.cfgProxy + "\n";
        vt::test::WriteFile(appDir_ + "UserCfg.ini", cfg);
        if (c.httpProxy)
            setenv("http_proxy", c.httpProxy, 1);
        std::filesystem::remove(journal);
        const int code = vt::test::WaitChild(
            startInit(command("nbmeeting:", "-MEET=4711\n-DOMAIN=3"), true, false, journal),
            std::chrono::seconds(30));
        unsetenv("http_proxy");
        EXPECT_EQ(code, 0) << c.name;
        EXPECT_EQ(vt::test::ReadFile(journal), std::string(c.proxyCall) + "\n#217eda\n") << c.name;
    }
}

// The whole road: the login, the main dialog shown, closing it asks to leave, the confirmed leave
// logs out and stops the application.
TEST_F(PluginInit, MeetingShowsTheMainDialogAndLeavesThroughTheLeaveDialog) {
    vt::test::WriteFile(appDir_ + "UserCfg.ini", "[CFG]\nLanguage=en_US\n");
    EXPECT_EQ(runInit(command("nbmeeting:", "-MEET=4711\n-DOMAIN=3"), false, true), 0);
    const std::string log = vt::test::ReadFile(appDir_ + "log/launchet.log");
    const char* steps[] = {"LoginDlg::StartLogin...",
                           "exitMeeting(1)",
                           "Show ExitDlg, msg:",
                           "ExitDlg, user confirm to left meeting!",
                           "app start stopping (bDosave:0)!",
                           "meeting dialog closed!",
                           "exit 0"};
    size_t at = 0;
    for (const char* step : steps) {
        const size_t found = log.find(step, at);
        EXPECT_NE(found, std::string::npos) << step;
        if (found != std::string::npos)
            at = found;
    }
}

// The parameters are logged as the command text they came in, with the account and the meeting
// password taken out.
TEST_F(PluginInit, ParamLineHoldsTheCommandWithSecretsRedacted) {
    ASSERT_EQ(runInit(command("nbmeeting:",
                              "-MEET=4711;Secr3tPw;NIMBREL\n-ACNT=12;4;alice;e5bca0e4b889;3\n-DOMAIN=3"),
                      true),
              0);
    const std::string log = vt::test::ReadFile(appDir_ + "log/launchet.log");
    const size_t start = log.find("Param:");
    ASSERT_NE(start, std::string::npos) << log;
    const size_t textStart = start + std::string("Param:").size();
    const std::string logged = log.substr(textStart, log.find_first_of("\r\n", textStart) - textStart);
    QString prefix, lines;
    ASSERT_TRUE(qtutil::decodeCmdLine(QString::fromStdString(logged), prefix, lines)) << logged;
    EXPECT_EQ(prefix.toStdString(), "nbmeeting:");
    EXPECT_EQ(lines.toStdString(), "-ACNT=***\n-DOMAIN=3\n-MEET=4711;***;NIMBREL\n");
    for (const char* secret : {"Secr3tPw", "alice", "e5bca0e4b889"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

// The log report gets the run's details after the engine start and one upload after the loop.
TEST_F(PluginInit, LogReportIsSetUpAndUploadedAfterTheLoop) {
    const std::string journal = env.path("tracemere.txt").string();
    setenv("TRACEMERE_JOURNAL", journal.c_str(), 1);
    const int code = runInit(command("nbmeeting:",
                                     "-MEET=4711\n-DOMAIN=3\n-ACNT=0;1;alice;416c696365\n"
                                     "-LOGCFG=1;r.example:7000"),
                             true);
    unsetenv("TRACEMERE_JOURNAL");
    EXPECT_EQ(code, 0);
    const std::string lines = vt::test::ReadFile(journal);
    const std::string inOrder[] = {"init logger=set reader=set cfg=set name=net_win32 version=",
                                   "setMeetID 4711\n",
                                   "setUser Alice\n",
                                   "setIP ",
                                   "setServers r.example:7000\n",
                                   "setLogPath ",
                                   "upload\n"};
    size_t at = 0;
    for (const std::string& part : inOrder) {
        const size_t found = lines.find(part, at);
        ASSERT_NE(found, std::string::npos) << part << " in\n" << lines;
        at = found + part.size();
    }
    EXPECT_NE(lines.find("log/launchet.log\n"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("upload"), lines.rfind("upload")) << lines;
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

// The single-instance block of the meetings the cases start.
class PluginInitBlock : public PluginInit {
protected:
    void SetUp() override {
        PluginInit::SetUp();
        ASSERT_EQ(block_.open("NBLIVE_brand", 1024), 0u);
    }
    void TearDown() override { setRecord({}); }

    confera::InstanceRecord record() {
        block_.lock();
        confera::InstanceRecord copy = *static_cast<confera::InstanceRecord*>(block_.data());
        block_.unlock();
        return copy;
    }
    void setRecord(const confera::InstanceRecord& rec) {
        block_.lock();
        *static_cast<confera::InstanceRecord*>(block_.data()) = rec;
        block_.unlock();
    }

    confera::CShareMemory block_;
};

// A first meeting that runs with its window published; later starts ask it, and a force stop ends it.
TEST_F(PluginInitBlock, SecondMeetingAgainstARunningMeeting) {
    vt::test::WriteFile(appDir_ + "UserCfg.ini", "[CFG]\nLanguage=en_US\n");
    const QString meeting = command("nbmeeting:", "-MEET=4711\n-DOMAIN=3");
    pid_t first = startInit(meeting, false);
    ASSERT_TRUE(vt::test::WaitUntil([&] { return record().pid == first && record().hwnd != 0; }));
    const confera::InstanceRecord running = record();
    HANDLE idle = CreateEvent(nullptr, TRUE, FALSE, "NBMAINIDEL");
    ASSERT_NE(idle, nullptr);

    const struct {
        const char* name;
        const char* cfg;
        QString command;
        int exitCode;
        bool announced;
    } cases[] = {
        {"the same meeting brings the first to the front", "", meeting, 255, true},
        {"another meeting is refused by the first", "", command("nbmeeting:", "-MEET=4712\n-DOMAIN=3"), 255,
         true},
        // The second meeting runs: its own main dialog announces itself.
        {"several meetings allowed", "MutiMeet=1\n", command("nbmeeting:", "-MEET=4712\n-DOMAIN=3"), 0, true},
    };
    for (const auto& c : cases) {
        vt::test::WriteFile(appDir_ + "UserCfg.ini", std::string("[CFG]\nLanguage=en_US\n") + c.cfg);
        ResetEvent(idle);
        EXPECT_EQ(runInit(c.command, true), c.exitCode) << c.name;
        EXPECT_EQ(WaitForSingleObject(idle, 0), c.announced ? WAIT_OBJECT_0 : WAIT_TIMEOUT) << c.name;
        EXPECT_EQ(kill(first, 0), 0) << c.name;
        const confera::InstanceRecord after = record();
        EXPECT_EQ(after.pid, running.pid) << c.name;
        EXPECT_EQ(after.hwnd, running.hwnd) << c.name;
    }
    CloseHandle(idle);

    // Anyone who knows the window may make the meeting log out and quit.
    LRESULT reply = 0;
    EXPECT_NE(SendMessageTimeout(reinterpret_cast<HWND>(uintptr_t(running.hwnd)), 1425, 0, 0, SMTO_BLOCK,
                                 2000, &reply),
              0);
    EXPECT_EQ(reply, 0x11110001);
    EXPECT_EQ(vt::test::WaitChild(first, std::chrono::seconds(30)), 0);
    EXPECT_EQ(record().pid, 0);
    const std::string log = vt::test::ReadFile(appDir_ + "log/launchet.log");
    EXPECT_NE(log.find("WM_FORCE_STOP_MEETING, start to logout..."), std::string::npos);
}

// A record without a window: a meeting still starting (the launcher's program) is ended, another
// program that got the pid is left alone; either way the newcomer records itself and runs.
TEST_F(PluginInitBlock, SecondMeetingAgainstARecordWithoutWindow) {
    vt::test::WriteFile(appDir_ + "UserCfg.ini", "[CFG]\nLanguage=en_US\n");
    const struct {
        const char* name;
        std::string program;
        bool stopped;
    } cases[] = {
        {"a first still starting", launcherPath_, true},
        {"a stale pid of another program", "/bin/sleep", false},
    };
    for (const auto& c : cases) {
        pid_t pid = spawnConferaSleeper(c.program);
        ASSERT_GT(pid, 0) << c.name;
        setRecord({0, int32_t(pid), 0, 0});
        EXPECT_EQ(runInit(command("nbmeeting:", "-MEET=4711\n-DOMAIN=3"), true), 0) << c.name;
        // The newcomer recorded itself and cleared its record when it ended.
        EXPECT_EQ(record().pid, 0) << c.name;
        if (c.stopped) {
            EXPECT_EQ(vt::test::WaitChild(pid, std::chrono::seconds(10)), 128 + SIGKILL) << c.name;
        } else {
            EXPECT_EQ(kill(pid, 0), 0) << c.name;
            kill(pid, SIGKILL);
            vt::test::WaitChild(pid, std::chrono::seconds(10));
        }
    }
    const std::string log = vt::test::ReadFile(appDir_ + "log/launchet.log");
    EXPECT_NE(log.find("terminate pre-instace Err!"), std::string::npos);
}

}  // namespace
