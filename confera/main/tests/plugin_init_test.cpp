// Loads the built plug-in in a child process, as the launcher does, and calls Init with a launcher
// module whose program lies in a temporary application folder. Init ends the child itself.
#include <dlfcn.h>

#include <atomic>
#include <string>

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include "plugin_api/LaunchetModule.h"
#include "qtutil/CmdLineCoding.h"
#include "testing/ChildProcess.h"
#include "testing/TempEnv.h"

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
        pid_t pid = vt::test::ForkChild([&] {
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
        return vt::test::WaitChild(pid, std::chrono::seconds(30));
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
        EXPECT_EQ(runInit(command(c.prefix, "-MEET=4711\n-DOMAIN=3"), true), 0) << c.name;
        EXPECT_NE(vt::test::ReadFile(appDir_ + "UserCfg.ini").find(c.languageAfter), std::string::npos)
            << c.name;
    }
}

}  // namespace
