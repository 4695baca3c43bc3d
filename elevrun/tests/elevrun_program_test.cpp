// The Elevrun program as the projection module starts it: elevated through the platform's runner
// (here one that starts it directly), waited for, judged by its exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/TempEnv.h"
#include "win/Process.h"
#include "win/Sync.h"

namespace fs = std::filesystem;

namespace {

class ElevrunProgramTest : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        folder_ = env.path("prog").string() + "/";
        fs::create_directories(folder_);
        fs::copy_file(ELEVRUN_PROGRAM, folder_ + "elevrun");
        vt::test::WriteFile(folder_ + "UpdateInfo.ini", "[VER]\nVer=1.0.0\n");
        SetElevatedRunner([this](const std::string& program, const std::vector<std::string>& args,
                                 HANDLE* process, DWORD* pid) {
            elevated_.push_back(program);
            StartOptions options;
            options.environment = {std::string("LD_LIBRARY_PATH=") + VT_PROGRAM_FOLDER};
            return StartProcess(program, args, options, process, pid);
        });
    }
    void TearDown() override { SetElevatedRunner(nullptr); }

    // The exit status, or -1000 when it did not start.
    int Run(const std::vector<std::string>& args) {
        HANDLE process = nullptr;
        if (!StartElevated(folder_ + "elevrun", args, &process, nullptr))
            return -1000;
        EXPECT_EQ(WaitForSingleObject(process, 60000), WAIT_OBJECT_0);
        DWORD status = 0;
        EXPECT_TRUE(GetExitCodeProcess(process, &status));
        CloseHandle(process);
        return static_cast<int>(status);
    }

    std::string folder_;
    std::vector<std::string> elevated_;
};

}  // namespace

TEST_F(ElevrunProgramTest, WritesTheVersionWhenStartedElevated) {
    std::string ini = folder_ + "UpdateInfo.ini";
    EXPECT_EQ(Run({"WriteConfigFile", "-file=" + ini, "-section=VER", "-key=Ver", "-value=2.5.13"}), 0);
    EXPECT_EQ(vt::test::ReadFile(ini), "[VER]\nVer=2.5.13\n");
    ASSERT_EQ(elevated_.size(), 1u);
    EXPECT_EQ(elevated_[0], folder_ + "elevrun");
}

TEST_F(ElevrunProgramTest, EveryFailureExitsWith255) {
    std::string ini = folder_ + "UpdateInfo.ini";
    vt::test::WriteFile(env.path("other/UpdateInfo.ini"), "[VER]\nVer=1\n");
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"writeconfigfile", "-file=" + ini, "-section=VER", "-key=Ver", "-value=2.5"},
        {"Unknown"},
        {"WriteConfigFile"},
        {"WriteConfigFile", "-file=" + env.path("other/UpdateInfo.ini").string(), "-section=VER", "-key=Ver",
         "-value=2.5"},
        {"WriteConfigFile", "-file=" + ini, "-section=VER", "-key=Ver", "-value=2.5 && reboot"},
        {"WriteConfigFile", "-file=" + ini, "-section=VER", "-key=Path", "-value=2.5"},
    };
    for (const auto& args : cases)
        EXPECT_EQ(Run(args), 255) << (args.empty() ? "(none)" : args[0]);
    EXPECT_EQ(vt::test::ReadFile(ini), "[VER]\nVer=1.0.0\n");
    EXPECT_EQ(vt::test::ReadFile(env.path("other/UpdateInfo.ini")), "[VER]\nVer=1\n");
}
