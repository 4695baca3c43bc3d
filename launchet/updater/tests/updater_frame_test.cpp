#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <gtest/gtest.h>

#include "core/UrlCommand.h"
#include "plugin_api/LaunchetModule.h"
#include "testing/ChildProcess.h"
#include "testing/TempEnv.h"
#include "testing/Wait.h"
#include "updater/CrashFile.h"
#include "updater/DBUpdate.h"
#include "updater/ErrorBox.h"
#include "updater/ProxySetting.h"
#include "updater/UpdateThread.h"
#include "updater/UpdaterContext.h"
#include "updater/UpdaterText.h"
#include "win/Process.h"

namespace fs = std::filesystem;
using namespace launchet;

namespace {

uint32_t TrailingSize(const std::string& file) {
    uint32_t s = 0;
    for (int i = 0; i < 4; ++i)
        s |= static_cast<uint32_t>(static_cast<unsigned char>(file[file.size() - 4 + i])) << (8 * i);
    return s;
}

// Arguments: the dump and the log.
VT_CHILD_BODY(CrashesWithACrashFile) {
    setenv("TZ", "XYZ-5", 1);  // five hours east of UTC
    tzset();
    InstallCrashFile(args.at(0), "Module:launchet\nMeetVer:1.0.0.0\nExeVer:1.0.0.1\n",
                     "PCID:pc\nExePath:/x/launchet\n", args.at(1));
    raise(SIGSEGV);
    return 0;
}

// Takes the product's block, says so on the pipe and runs another program. Arguments: the product
// and the pipe's two ends.
VT_CHILD_BODY(TakesTheBlockThenRunsAnother) {
    CSingleUpdaterBlock block;
    if (!block.StopPreviousUpdater(args.at(0), "/nonexistent/launchet"))
        return 1;
    close(std::stoi(args.at(1)));
    const int ready = std::stoi(args.at(2));
    if (write(ready, "r", 1) != 1)
        return 3;
    close(ready);
    execl("/bin/sleep", "sleep", "30", nullptr);
    return 2;
}

// The start changes the current folder and installs the crash handler. Argument: the file that
// gets the boxes shown.
VT_CHILD_BODY(StartsWithBadCommands) {
    std::string product = "@:E" + std::to_string(getpid());
    LaunchetModule module{};
    module.magic = LAUNCHET_MODULE_MAGIC;
    module.size = sizeof(module);
    module.path = "/proc/self/exe";
    module.strings[0] = product.c_str();
    std::string boxes;
    SetErrorBoxHandler(
        [&](const std::string& caption, const std::string& text) { boxes += caption + "|" + text + "\n"; });
    bool undecodable = InitUpdaterInstance(&module, "NBLV.Tavlo:not base64");
    bool empty = InitUpdaterInstance(&module, "");  // logged only
    boxes += "--\n";
    bool good = InitUpdaterInstance(&module, EncodeCmdLine("NBLV.Tavlo:", "-WEBSVR=127.0.0.1:1\n"));
    vt::test::WriteFile(args.at(0), boxes);
    return !undecodable && !empty && good ? 0 : 1;
}

}  // namespace

class UpdaterFrameTest : public vt::test::TempEnvTest {};

TEST_F(UpdaterFrameTest, CrashFileEndsWithItsAppendix) {
    std::string dump = env.path("log/FileDownload.dmp").string();
    vt::test::WriteFile(env.path("log/launchet.log"), "last line of the log\n");
    EXPECT_EQ(vt::test::RunChild("CrashesWithACrashFile", {dump, env.path("log/launchet.log").string()}),
              128 + SIGSEGV);
    std::string file = vt::test::ReadFile(dump);
    ASSERT_GT(file.size(), 8u);
    uint32_t size = TrailingSize(file);
    ASSERT_LE(size, file.size());
    std::string appendix = file.substr(file.size() - size);
    EXPECT_EQ(appendix.rfind("\nException code:0xB\nFault address:0x", 0), 0u);
    // The dump time in local time, between the version and the computer's id.
    const size_t head = appendix.find("Module:launchet\nMeetVer:1.0.0.0\nExeVer:1.0.0.1\nDumpTime:");
    ASSERT_NE(head, std::string::npos) << appendix;
    const std::string stamp = appendix.substr(appendix.find("DumpTime:") + 9, 20);
    EXPECT_EQ(stamp.substr(19), "\n") << stamp;
    EXPECT_NE(appendix.find("\nPCID:pc\nExePath:/x/launchet\n"), std::string::npos);
    struct tm parsed {};
    ASSERT_NE(strptime(stamp.c_str(), "%Y-%m-%d %H:%M:%S", &parsed), nullptr) << stamp;
    EXPECT_LT(std::abs(static_cast<long>(timegm(&parsed) - 5 * 3600 - ::time(nullptr))), 120L) << stamp;
    EXPECT_NE(appendix.find("LastLogData:last line of the log\n"), std::string::npos);
    EXPECT_EQ(appendix[appendix.size() - 5], '\0');
    std::string built = BuildCrashAppendix(0xC0000005u, 0x1234, "x\n");
    EXPECT_EQ(TrailingSize(built), built.size());
    EXPECT_EQ(built.rfind("\nException code:0xC0000005\nFault address:0x1234\nx\n", 0), 0u);
}

TEST_F(UpdaterFrameTest, OneUpdaterPerProduct) {
    std::string product = "T" + std::to_string(getpid());
    CSingleUpdaterBlock keeper;  // holds the block while the children come and go
    ASSERT_TRUE(keeper.StopPreviousUpdater(product, "/proc/self/exe"));
    // The child takes the block; this process runs another program, so it is not ended.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = vt::test::StartChild("TakesTheBlockThenRunsAnother",
                                       {product, std::to_string(ready[0]), std::to_string(ready[1])},
                                       {ready[0], ready[1]});
    ASSERT_GT(child, 0);
    close(ready[1]);
    char got = 0;
    ASSERT_EQ(read(ready[0], &got, 1), 1);
    close(ready[0]);
    // Once it runs the other program, the block's holder is a process that is not an updater.
    ASSERT_TRUE(vt::test::WaitUntil([&] {
        std::error_code ec;
        return std::filesystem::read_symlink("/proc/" + std::to_string(child) + "/exe", ec) ==
               std::filesystem::canonical("/bin/sleep");
    }));
    EXPECT_EQ(kill(getpid(), 0), 0);
    // A running updater of the given program is ended, and the block changes hands.
    CSingleUpdaterBlock second;
    EXPECT_TRUE(second.StopPreviousUpdater(product, "/bin/sleep"));
    EXPECT_EQ(vt::test::WaitChild(child), 128 + SIGKILL);
    second.ExitInstance();
    EXPECT_STREQ(ResultCodeName(15), "NewPID");
    EXPECT_STREQ(ResultCodeName(13), "URC_SVR_MEET_STOPPED");
    EXPECT_FALSE(IsUpdateFailure(13));
    EXPECT_TRUE(IsUpdateFailure(-1));
    EXPECT_FALSE(IsUpdateFailure(0));
}

TEST_F(UpdaterFrameTest, TextsVersionsAndProxy) {
    SelectLanguage("en_GB");
    EXPECT_EQ(GetText(30), GetText(2));
    SelectLanguage("zh_CN");
    EXPECT_EQ(GetText(8), "正在启动程序...");
    SelectLanguage("en_US");
    LoadRoleTexts("HOST=@:Host|MEETING=@:Live;zh_CN:直播", "en_GB");
    EXPECT_EQ(GetRoleText("MEETING"), "Live");
    EXPECT_EQ(GetRoleText("NONE"), "");
    EXPECT_LT(CVersion("3.6.17.9").value, CVersion("3.6.18.0").value);
    EXPECT_EQ(CVersion("1.2.3.4").value, 0x01020304u);
    EXPECT_EQ(CVersion("1.2.256.4").value, 0x01020004u);

    UpdaterEnv().appDir = env.path("").string() + "/";
    struct Case {
        const char* value;
        int code;
        const char* host;
        const char* user;
    } cases[] = {
        {nullptr, 0, "", ""},
        {"0", 0, "", ""},
        {"2;proxy.example;3128", -5, "proxy.example", ""},
        {"2;proxy.example;3128;", -6, "proxy.example", ""},
        {"2;proxy.example;3128;dXNlcg==;cGFzcw==", 0, "proxy.example", "user"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "none");
        vt::test::WriteFile(env.path("UserCfg.ini"),
                            c.value ? std::string("[CFG]\ncfgProxy=") + c.value + "\n" : "");
        ProxySetting p;
        EXPECT_EQ(GetProxyCfg(p), c.code);
        EXPECT_EQ(p.host, c.host);
        EXPECT_EQ(p.user, c.user);
    }

    // Kind 1 takes the system's proxy; a system without one connects directly.
    const std::string saved[2] = {getenv("http_proxy") ? getenv("http_proxy") : "",
                                  getenv("HTTP_PROXY") ? getenv("HTTP_PROXY") : ""};
    unsetenv("HTTP_PROXY");
    struct SystemCase {
        const char* env;
        int code;
        const char* host;
        const char* port;
    } systemCases[] = {
        {nullptr, 0, "", ""},
        {"http://proxy.example:3128/", 0, "proxy.example", "3128"},
        {"proxy.example", -2, "", ""},
    };
    vt::test::WriteFile(env.path("UserCfg.ini"), "[CFG]\ncfgProxy=1;\n");
    for (const SystemCase& c : systemCases) {
        SCOPED_TRACE(c.env ? c.env : "no system proxy");
        if (c.env)
            setenv("http_proxy", c.env, 1);
        else
            unsetenv("http_proxy");
        ProxySetting p;
        p.user = "stale";
        EXPECT_EQ(GetProxyCfg(p), c.code);
        EXPECT_EQ(p.host, c.host);
        EXPECT_EQ(p.port, c.port);
        if (c.code == 0) {
            EXPECT_EQ(p.user, "");
        }
    }
    for (int i = 0; i < 2; ++i) {
        const char* name = i == 0 ? "http_proxy" : "HTTP_PROXY";
        if (saved[i].empty())
            unsetenv(name);
        else
            setenv(name, saved[i].c_str(), 1);
    }
}

// The 3.6.18 migration runs when an update crosses that version and switches the private
// encryption off for the one edition that has it.
TEST_F(UpdaterFrameTest, MigrationsRunAcrossTheirVersion) {
    const UpdaterEnvironment before = UpdaterEnv();
    UpdaterEnv().appDir = env.path("").string() + "/";
    struct Case {
        const char* from;
        const char* to;
        const char* edition;
        bool switchedOff;
    } cases[] = {
        {"3.6.17.9", "3.6.18.0", kPrivateAesEdition, true},
        {"1.0.0.0", "4.0.0.0", kPrivateAesEdition, true},
        {"3.6.18.0", "3.7.0.0", kPrivateAesEdition, false},
        {"3.6.17.9", "3.6.17.10", kPrivateAesEdition, false},
        {"3.6.17.9", "3.6.18.0", "Tavlo", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + "->" + c.to + " " + c.edition);
        vt::test::WriteFile(env.path("UserCfg.ini"), "[CFG]\nPrivateAes=1\n");
        UpdaterEnv().oemId = c.edition;
        EXPECT_EQ(CDBUpdate().updateDB(c.from, c.to), 0);
        EXPECT_EQ(vt::test::ReadFile(env.path("UserCfg.ini")).find("PrivateAes=0") != std::string::npos,
                  c.switchedOff);
    }
    UpdaterEnv() = before;
}

TEST_F(UpdaterFrameTest, StartErrorsAreShownInABox) {
    SelectLanguage("en_US");
    std::string record = env.path("boxes.txt").string();
    // The start makes the log folder beside the program (the test's folder).
    fs::path logFolder = fs::read_symlink("/proc/self/exe").parent_path() / "log";
    bool hadLogFolder = fs::exists(logFolder);
    // In a child: the start changes the current folder and installs the crash handler.
    EXPECT_EQ(vt::test::RunChild("StartsWithBadCommands", {record}), 0);
    EXPECT_EQ(vt::test::ReadFile(record), "Error|" + GetText(9) + "\n--\n");
    std::error_code ec;
    if (!hadLogFolder)
        fs::remove(logFolder, ec);  // only when empty
}
