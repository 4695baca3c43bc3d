#include <gtest/gtest.h>

#include <filesystem>

#include "Common/AppFolders.h"
#include "Common/ConfigMgr.h"
#include "LoginLogic/LoginSettings.h"
#include "main/CmdLine.h"
#include "service/ScriptedService.h"
#include "testing/TempEnv.h"
#include "win/Folders.h"
#include "win/Process.h"

namespace {

std::string Program() { return std::string(getenv("VT_BIN_DIR") ? getenv("VT_BIN_DIR") : ".") + "/veltis"; }

DWORD RunVeltis(const std::vector<std::string>& args) {
    HANDLE process = nullptr;
    if (!StartProcess(Program(), args, {}, &process, nullptr))
        return 0xFFFF;
    WaitForSingleObject(process, 60000);
    DWORD code = 0xFFFF;
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    return code;
}

TEST(Program, AutoRunOptionsWriteAndRemoveTheDesktopEntry) {
    vt::test::TempEnv env;
    ASSERT_EQ(RunVeltis({"--setautorun"}), 0u);
    std::vector<std::string> argv;
    ASSERT_TRUE(QueryAutoStart(kAutoRunName, &argv));
    ASSERT_EQ(argv.size(), 2u);
    EXPECT_EQ(std::filesystem::canonical(argv[0]), std::filesystem::canonical(Program()));
    EXPECT_EQ(argv[1], "--tray");
    std::string entry = vt::test::ReadFile(GetConfigFolder() + "/autostart/Veltis.desktop");
    EXPECT_NE(entry.find("Exec="), std::string::npos);

    ASSERT_EQ(RunVeltis({"--DELETEAUTORUN"}), 0u);
    EXPECT_FALSE(QueryAutoStart(kAutoRunName));
    EXPECT_FALSE(std::filesystem::exists(GetConfigFolder() + "/autostart/Veltis.desktop"));
}

// The program as run.sh starts it: the real core finds the service through the balancer of "-s",
// and the login window signs the remembered account in by itself.
TEST(Program, TheLoginWindowSignsInTheRememberedAccountThroughTheRealCore) {
    vt::test::TempEnv env;
    vt::svc::ScriptedService svc;
    ASSERT_TRUE(svc.Start());
    svc.AddAccount({"13800000001", "secret", "u1001"});
    {
        CConfigMgr config(GetConfigIniPath());
        SaveSignIn(config, "13800000001", "secret", true, true);
    }
    HANDLE process = nullptr;
    ASSERT_TRUE(StartProcess(Program(), {"-s", "127.0.0.1:" + std::to_string(svc.lookupPort())}, {}, &process,
                             nullptr));
    EXPECT_TRUE(svc.WaitForOnline("u1001@z", std::chrono::seconds(90)));
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    EXPECT_EQ(code, STILL_ACTIVE) << "the client runs on after the login";
    TerminateProcess(process, 1);
    WaitForSingleObject(process, 60000);
    CloseHandle(process);
    EXPECT_TRUE(svc.Violations().empty()) << testing::PrintToString(svc.Violations());
}

}  // namespace
