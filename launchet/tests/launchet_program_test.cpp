// The launcher program itself, copied into a test application folder: its log banner, what its
// plug-in receives, the update folder, and its exit statuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/ExitCode.h"
#include "base/Files.h"
#include "core/Base64.h"
#include "core/UrlCommand.h"
#include "testing/TempEnv.h"
#include "win/Process.h"
#include "win/Sync.h"

namespace fs = std::filesystem;
using namespace launchet;

namespace {

class LaunchetProgramTest : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        app_ = env.path("app").string() + "/";
        Install(app_);
        fs::copy_file(INITRECORDER_PLUGIN, app_ + "libconfera.so");
        fs::copy_file(INITRECORDER_PLUGIN, app_ + "libmoderon.so");
    }

    static void Install(const std::string& folder) {
        fs::create_directories(folder);
        fs::copy_file(LAUNCHET_PROGRAM, folder + "launchet");
        fs::copy_file(LAUNCHET_STRINGS_FILE, folder + "launchet.strings");
    }

    // Runs the program with args; returns its result after the exit-status mapping.
    int Run(const std::string& program, const std::vector<std::string>& args,
            const std::string& result = "0") {
        StartOptions options;
        // No display: an updater run works without its dialog instead of waiting for a click.
        options.environment = {std::string("LD_LIBRARY_PATH=") + VT_PROGRAM_FOLDER,
                               "INITRECORDER_RESULT=" + result, "DISPLAY=", "WAYLAND_DISPLAY="};
        HANDLE process = nullptr;
        DWORD pid = 0;
        EXPECT_TRUE(StartProcess(program, args, options, &process, &pid));
        if (!process)
            return -1000;
        EXPECT_EQ(WaitForSingleObject(process, 60000), WAIT_OBJECT_0);
        DWORD status = 0;
        GetExitCodeProcess(process, &status);
        CloseHandle(process);
        pid_ = pid;
        return ResultFromExitStatus(pid, status);
    }

    std::map<std::string, std::string> Record() {
        std::map<std::string, std::string> rec;
        std::istringstream in(vt::test::ReadFile(app_ + "initrecorder.txt"));
        for (std::string line; std::getline(in, line);) {
            size_t eq = line.find('=');
            rec[line.substr(0, eq)] = line.substr(eq + 1);
        }
        return rec;
    }

    std::string Log() { return vt::test::ReadFile(app_ + "log/launchet.log"); }

    std::string app_;
    DWORD pid_ = 0;
};

}  // namespace

TEST_F(LaunchetProgramTest, UrlCommandReachesThePluginAndTheResultComesBack) {
    vt::test::WriteFile(app_ + "UpdateInfo.ini", "[VER]\r\nVer=2.3.4\r\n");
    std::string body = "-MEETTYPE=MEET\n-MEET=100;secret;NIMBREL\n-ACNT=12;4;alice\n";
    std::string url = EncodeCmdLine("NBLV.Tavlo:", body);
    EXPECT_EQ(Run(app_ + "launchet", {url}, "300"), 300);

    auto rec = Record();
    EXPECT_EQ(rec["valid"], "1");
    EXPECT_EQ(rec["path"], app_ + "launchet");
    EXPECT_EQ(rec["library"], app_ + "libconfera.so");
    EXPECT_EQ(rec["command"], url);
    EXPECT_EQ(rec["1013"], "NBLV.Tavlo");
    EXPECT_EQ(rec["1000"], "@:Tavlo|zh_CN:塔沃直播");

    std::string log = Log();
    std::string pid = std::to_string(pid_);
    for (const std::string& fragment :
         {"][INF][AgentMain:" + pid + "] ---------- AgentMain running... (pid:" + pid + ")----------\n",
          "] " + app_ + "launchet\n", "] Main ver:2.3.4, Exe Ver:" + GetProgramVersion() + ", Last modified:",
          std::string("] ProductID:live, OEM:Tavlo, UrlProtocol:NBLV.Tavlo\n"),
          "] CmdLine:" + EncodeCmdLine("NBLV.Tavlo:", "-MEETTYPE=MEET\n-MEET=100;***;NIMBREL\n-ACNT=***\n") +
              "\n",
          std::string("] LoadLibrary: dllName:Confera.dll!\n")})
        EXPECT_NE(log.find(fragment), std::string::npos) << fragment << "\n" << log;
    EXPECT_EQ(log.find(url), std::string::npos);  // the secrets are not in the log
    EXPECT_FALSE(fs::exists(app_ + "log/launchet.err"));
}

TEST_F(LaunchetProgramTest, ArgumentsAreJoinedForTheManagementClient) {
    EXPECT_EQ(Run(app_ + "launchet", {"-do=cfg", "a b", "-PWD=x"}, "38"), 38);
    EXPECT_EQ(Record()["command"], "-do=cfg \"a b\" -PWD=x");
    EXPECT_NE(Log().find("] CmdLine:-do=cfg \"a b\" -PWD=***\n"), std::string::npos);
    EXPECT_EQ(Run(app_ + "launchet", {}, "0"), 0);
    EXPECT_EQ(Record()["command"], "");
}

TEST_F(LaunchetProgramTest, FailureIsMinusOne) {
    fs::remove(app_ + "libmoderon.so");
    EXPECT_EQ(Run(app_ + "launchet", {"-do=stop"}), -1);
    std::string log = Log();
    EXPECT_NE(log.find("[WAR][AgentMain:"), std::string::npos);
    EXPECT_NE(log.find("] LoadLibrary failed! (err:126, file:Moderon.dll)\n"), std::string::npos);
}

TEST_F(LaunchetProgramTest, TheUpdateFolderSharesTheApplicationFolder) {
    Install(app_ + "UpdateVer/");
    std::string url = EncodeCmdLine("NBLV.Tavlo:", "-MEETTYPE=MEET\n");
    // A launcher in the update folder runs the updater whatever the meeting type; without a web
    // server in the command it stops with a parameter error.
    EXPECT_EQ(Run(app_ + "UpdateVer/launchet", {url}), 2);
    EXPECT_FALSE(fs::exists(app_ + "initrecorder.txt"));
    std::string log = Log();
    EXPECT_NE(log.find("] " + app_ + "UpdateVer/launchet\n"), std::string::npos) << log;
    EXPECT_NE(log.find("][INF][AgentMain:" + std::to_string(pid_) + "] do update!\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(app_ + "UpdateVer/log"));
}
