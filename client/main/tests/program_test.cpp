#include <gtest/gtest.h>

#include <filesystem>

#include "main/CmdLine.h"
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

}  // namespace
