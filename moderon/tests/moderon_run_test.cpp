// The launcher run whole with the management client: the "stop" and "cfg" commands and the
// single instance, each process on the offscreen platform.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QByteArray>

#include "confera_shared/CShareMemory.h"
#include "moderon_logic/ManagerInstance.h"
#include "qtutil/Registry.h"
#include "testing/TempEnv.h"
#include "testing/Wait.h"
#include "win/Process.h"
#include "win/Sync.h"

namespace fs = std::filesystem;

namespace {

class ModeronRunTest : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        app_ = env.path("app").string() + "/";
        fs::create_directories(app_);
        fs::copy_file(LAUNCHET_PROGRAM, app_ + "launchet");
        fs::create_symlink(MODERON_PLUGIN, app_ + "libmoderon.so");
        // The translations, style sheet and resource file the client loads from Res/.
        fs::create_directory_symlink(std::string(VT_PROGRAM_FOLDER) + "/Res", app_ + "Res");
        // A brand of this test's own, so that its instance block meets no other run's.
        brand_ = "ModRun" + std::to_string(getpid()) + "x" + std::to_string(++s_runs);
        std::string strings = vt::test::ReadFile(LAUNCHET_STRINGS_FILE);
        strings = std::regex_replace(strings, std::regex("\n1003=[^\n]*"), "\n1003=" + brand_);
        vt::test::WriteFile(app_ + "launchet.strings", strings);
        ASSERT_EQ(block_.open("NBLIVE_" + brand_, moderon::kMgrBlockSize), 0u);
    }
    void TearDown() override {
        for (HANDLE process : running_) {
            TerminateProcess(process, 9);
            WaitForSingleObject(process, 10000);
            CloseHandle(process);
        }
        block_.close();
    }

    HANDLE start(const std::vector<std::string>& args, DWORD* pid = nullptr) {
        StartOptions options;
        options.environment = {std::string("LD_LIBRARY_PATH=") + VT_PROGRAM_FOLDER,
                               "QT_QPA_PLATFORM=offscreen", "PLENOVAMGR_SCRIPT=" + app_ + "manager.txt"};
        HANDLE process = nullptr;
        DWORD started = 0;
        EXPECT_TRUE(StartProcess(app_ + "launchet", args, options, &process, &started));
        if (pid)
            *pid = started;
        return process;
    }
    // The result of a run to its end: 0, -1, or the exit status.
    int run(const std::vector<std::string>& args) {
        HANDLE process = start(args);
        if (!process)
            return -1000;
        EXPECT_EQ(WaitForSingleObject(process, 60000), WAIT_OBJECT_0);
        return finish(process);
    }
    static int finish(HANDLE process) {
        DWORD status = 0;
        GetExitCodeProcess(process, &status);
        CloseHandle(process);
        return status == 255 ? -1 : int(status);
    }
    moderon::ManagerRecord record() {
        block_.lock();
        const moderon::ManagerRecord rec = *static_cast<moderon::ManagerRecord*>(block_.data());
        block_.unlock();
        return rec;
    }
    std::string setting(const std::string& key) {
        std::ifstream in(app_ + "UserCfg.ini");
        for (std::string line; std::getline(in, line);) {
            if (line.rfind(key + "=", 0) == 0) {
                std::string value = line.substr(key.size() + 1);
                if (!value.empty() && value.back() == '\r')
                    value.pop_back();
                return value;
            }
        }
        return std::string();
    }

    static inline int s_runs = 0;
    std::string app_;
    std::string brand_;
    confera::CShareMemory block_;
    std::vector<HANDLE> running_;
};

TEST_F(ModeronRunTest, StopWithNothingRunningStoresZero) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(run({"-do=stop"}), 0);
    const std::string terminal = testing::internal::GetCapturedStderr();
    EXPECT_EQ(setting("mgrExistWhenUpdate"), "0");
    EXPECT_TRUE(fs::exists(app_ + "log/NBLiveMgr.log"));
    // The log's place is debugger output, not a line on the terminal.
    EXPECT_EQ(terminal.find("NBLiveMgr.log"), std::string::npos) << terminal;
}

TEST_F(ModeronRunTest, CfgAppliesTheEditsAndDeletesTheFile) {
    const std::string ini = app_ + "edits.ini";
    ASSERT_EQ(qtutil::regCreateKey("HKEY_CURRENT_USER\\Software\\Tavlo"), 0u);
    ASSERT_EQ(qtutil::SetRegKey("HKEY_CURRENT_USER\\Software\\Tavlo\\Old", "1"), 0);
    vt::test::WriteFile(ini,
                        "[REGDEL]\n1=HKEY_CURRENT_USER\\Software\\Tavlo\\Old\n"
                        "[REGADD]\n1=HKEY_CURRENT_USER\\Software\\Tavlo\\Url=nblv:x\n");
    const std::string param = QByteArray::fromStdString(ini).toBase64().toStdString();
    EXPECT_EQ(run({"-do=cfg", "-param=" + param}), 0);
    EXPECT_FALSE(fs::exists(ini));
    QString value;
    EXPECT_NE(qtutil::readRegString("HKEY_CURRENT_USER\\Software\\Tavlo\\Old", value), 0);
    EXPECT_EQ(qtutil::readRegString("HKEY_CURRENT_USER\\Software\\Tavlo\\Url", value), 0);
    EXPECT_EQ(value, "nblv:x");

    vt::test::WriteFile(ini, "[REGADD]\n1=HKEY_NOWHERE\\x\\y=1\n");
    EXPECT_EQ(run({"-do=cfg", "-param=" + param}), -1);
    EXPECT_FALSE(fs::exists(ini));
    EXPECT_EQ(run({"-do=cfg", "-param=***"}), 0) << "no file: nothing to apply";
}

TEST_F(ModeronRunTest, SingleInstanceReplacesAClientWithoutAWindowAndStopEndsIt) {
    DWORD first = 0;
    HANDLE a = start({}, &first);
    ASSERT_TRUE(a);
    running_.push_back(a);
    ASSERT_TRUE(vt::test::WaitUntil([&] { return record().pid == int32_t(first); }));
    EXPECT_EQ(record().hwnd, 0u);

    DWORD second = 0;
    HANDLE b = start({}, &second);
    ASSERT_TRUE(b);
    running_.push_back(b);
    ASSERT_EQ(WaitForSingleObject(a, 30000), WAIT_OBJECT_0) << "the first client is replaced";
    ASSERT_TRUE(vt::test::WaitUntil([&] { return record().pid == int32_t(second); }));

    vt::test::WriteFile(app_ + "UserCfg.ini", "[CFG]\nMutiMeet=1\nLanguage=en_US\n");
    DWORD third = 0;
    HANDLE c = start({}, &third);
    running_.push_back(c);
    EXPECT_EQ(WaitForSingleObject(c, 1500), WAIT_TIMEOUT) << "several clients run side by side";
    EXPECT_EQ(record().pid, int32_t(second)) << "the record keeps the first one";
    TerminateProcess(c, 9);

    EXPECT_EQ(run({"-do=stop"}), 0);
    EXPECT_EQ(setting("mgrExistWhenUpdate"), "2") << "a client without a logged-in user";
    EXPECT_EQ(WaitForSingleObject(b, 30000), WAIT_OBJECT_0);
    EXPECT_EQ(record().pid, 0);
}

TEST_F(ModeronRunTest, LoggedInClientComesToTheFrontAndStopRemembersIt) {
    vt::test::WriteFile(app_ + "manager.txt", "account demo demo123 7001 1 Demo Manager\n");
    // "demo123" as the login window saves it.
    vt::test::WriteFile(app_ + "UserCfg.ini",
                        "[CFG]\nLanguage=en_US\nloginUsers=demo,62cc2d8b4bf2d8728120d052163a77df;\n"
                        "autoLogin=1\nsavePswd=1\n");
    DWORD first = 0;
    HANDLE a = start({}, &first);
    ASSERT_TRUE(a);
    running_.push_back(a);
    ASSERT_TRUE(vt::test::WaitUntil([&] { return record().pid == int32_t(first) && record().hwnd != 0; }))
        << "logged in by itself";
    EXPECT_EQ(run({}), -1) << "the second start ends";
    EXPECT_EQ(WaitForSingleObject(a, 0), WAIT_TIMEOUT) << "the first one runs on";

    EXPECT_EQ(run({"-do=stop"}), 0);
    EXPECT_EQ(setting("mgrExistWhenUpdate"), "1");
    EXPECT_EQ(WaitForSingleObject(a, 30000), WAIT_OBJECT_0);

    // Without auto login the next start logs in once because a logged-in client was stopped.
    std::string cfg = vt::test::ReadFile(app_ + "UserCfg.ini");
    cfg = std::regex_replace(cfg, std::regex("autoLogin=1"), "autoLogin=0");
    vt::test::WriteFile(app_ + "UserCfg.ini", cfg);
    DWORD third = 0;
    HANDLE c = start({}, &third);
    running_.push_back(c);
    ASSERT_TRUE(vt::test::WaitUntil([&] { return record().pid == int32_t(third) && record().hwnd != 0; }));
    EXPECT_EQ(setting("mgrExistWhenUpdate"), "0");
}

TEST_F(ModeronRunTest, TheDemoAccountLogsIn) {
    fs::copy_file(MODERON_DEMO_SCRIPT, app_ + "manager.txt");
    vt::test::WriteFile(app_ + "UserCfg.ini",
                        "[CFG]\nLanguage=en_US\nloginUsers=demo,62cc2d8b4bf2d8728120d052163a77df;\n"
                        "autoLogin=1\nsavePswd=1\n");
    DWORD pid = 0;
    HANDLE process = start({}, &pid);
    ASSERT_TRUE(process);
    running_.push_back(process);
    ASSERT_TRUE(vt::test::WaitUntil([&] { return record().pid == int32_t(pid) && record().hwnd != 0; }));
    // After the login the local management server listens on loopback at the published address.
    ASSERT_TRUE(vt::test::WaitUntil([&] { return !setting("mgrIcePort").empty(); }));
    EXPECT_EQ(setting("mgrIceHost"), "127.0.0.1");
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(std::stoi(setting("mgrIcePort"))));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(connect(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    close(probe);
    // SIGTERM quits in order: the record is cleared and the exit code is 0.
    kill(pid_t(pid), SIGTERM);
    ASSERT_EQ(WaitForSingleObject(process, 30000), WAIT_OBJECT_0);
    running_.pop_back();
    EXPECT_EQ(finish(process), 0);
    EXPECT_EQ(record().pid, 0);
}

TEST_F(ModeronRunTest, ChineseStartFindsItsTranslationsAndResources) {
    fs::copy_file(MODERON_DEMO_SCRIPT, app_ + "manager.txt");
    DWORD pid = 0;
    HANDLE process = start({}, &pid);
    ASSERT_TRUE(process);
    running_.push_back(process);
    ASSERT_TRUE(vt::test::WaitUntil([&] { return record().pid == int32_t(pid); }));
    ASSERT_TRUE(vt::test::WaitUntil([&] {
        return vt::test::ReadFile(app_ + "log/NBLiveMgr.log").find("Moderon SetEvent") != std::string::npos;
    })) << "started up to the login window";
    EXPECT_EQ(setting("Language"), "zh_CN");
    const std::string errors = vt::test::ReadFile(app_ + "log/NBLiveMgr.err");
    for (const char* line : {"QTranslator load", "registerResource Err!", "load prv rcc Err!"})
        EXPECT_EQ(errors.find(line), std::string::npos) << line << " in:\n" << errors;
    kill(pid_t(pid), SIGTERM);
    ASSERT_EQ(WaitForSingleObject(process, 30000), WAIT_OBJECT_0);
    running_.pop_back();
    EXPECT_EQ(finish(process), 0);
}

}  // namespace
