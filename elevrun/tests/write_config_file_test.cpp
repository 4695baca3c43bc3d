// Elevrun's one command: it writes [VER] Ver of the UpdateInfo.ini beside it and refuses
// everything else without touching any file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CmdExecutor.h"
#include "CommandRegistry.h"
#include "WriteConfigFile.h"
#include "testing/TempEnv.h"

namespace fs = std::filesystem;
using namespace elevrun;

namespace {

class WriteConfigFileTest : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        folder_ = env.path("prog").string();
        ini_ = folder_ + "/UpdateInfo.ini";
        fs::create_directories(folder_);
        vt::test::WriteFile(ini_, "; installed\r\n[VER]\r\nVer=1.0.0\r\n[CFG]\r\nJobString=3\r\n");
    }

    int Run(const std::vector<std::string>& args) {
        std::vector<const char*> argv{"WriteConfigFile"};
        for (const auto& a : args)
            argv.push_back(a.c_str());
        WriteConfigFile command(folder_);
        return command.Execute(static_cast<int>(argv.size()), argv.data());
    }

    std::vector<std::string> Args(const std::string& value, const std::string& file = "") {
        return {"-file=" + (file.empty() ? ini_ : file), "-section=VER", "-key=Ver", "-value=" + value};
    }

    std::string folder_;
    std::string ini_;
};

}  // namespace

TEST(ElevrunArgs, ParseArgs) {
    const char* argv[] = {"WriteConfigFile", "-value=a=b", "-key", "-file=x", "-file=y", "", "-e="};
    ArgMap args;
    CmdExecutor::ParseArgs(7, argv, args);
    EXPECT_EQ(
        args,
        (ArgMap{
            {"WriteConfigFile", ""}, {"-value", "a=b"}, {"-key", ""}, {"-file", "y"}, {"", ""}, {"-e", ""}}));
}

TEST(ElevrunArgs, VersionTexts) {
    for (const char* good : {"1", "2.5", "2.5.0", "10.200.3.4", "0.0.0.0", "999.999.999.999"})
        EXPECT_TRUE(IsVersionText(good)) << good;
    for (const char* bad : {"", ".", "1.", ".1", "1..2", "1.2.3.4.5", "1000", "1.2.3a", "v1.2", "1.2 ",
                            " 1.2", "1.2\n[X]", "1,2", "１.2", "-1", "+1"})
        EXPECT_FALSE(IsVersionText(bad)) << bad;
}

TEST_F(WriteConfigFileTest, WritesTheVersionAndKeepsTheRest) {
    EXPECT_EQ(Run(Args("2.5.13")), 0);
    EXPECT_EQ(vt::test::ReadFile(ini_), "; installed\r\n[VER]\r\nVer=2.5.13\r\n[CFG]\r\nJobString=3\r\n");
    // Arguments in any order, the later of a repeated one counts.
    EXPECT_EQ(
        Run({"-value=9.9", "-key=Ver", "-file=" + folder_ + "/other.ini", "-section=VER", "-file=" + ini_}),
        0);
    EXPECT_NE(vt::test::ReadFile(ini_).find("Ver=9.9\r\n"), std::string::npos);
    // A path that leads to the same folder is that folder.
    EXPECT_EQ(Run(Args("3", folder_ + "/../prog/UpdateInfo.ini")), 0);
}

TEST_F(WriteConfigFileTest, CreatesAMissingFileReadableByAll) {
    fs::remove(ini_);
    EXPECT_EQ(Run(Args("2.5")), 0);
    EXPECT_EQ(vt::test::ReadFile(ini_), "[VER]\nVer=2.5\n");
    EXPECT_EQ(fs::status(ini_).permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                  fs::perms::group_read | fs::perms::others_read);
}

TEST_F(WriteConfigFileTest, RefusesEverythingElse) {
    vt::test::WriteFile(env.path("elsewhere/UpdateInfo.ini"), "[VER]\nVer=1\n");
    vt::test::WriteFile(folder_ + "/UserCfg.ini", "[CFG]\n");
    fs::create_symlink(env.path("elsewhere"), folder_ + "/linked");
    const std::string outside = env.path("elsewhere/UpdateInfo.ini").string();
    const std::vector<std::vector<std::string>> cases = {
        // other files
        Args("2.5", outside),
        Args("2.5", folder_ + "/UserCfg.ini"),
        Args("2.5", folder_ + "/updateinfo.ini"),
        Args("2.5", folder_ + "/linked/UpdateInfo.ini"),
        Args("2.5", "prog/UpdateInfo.ini"),
        Args("2.5", folder_ + "/UpdateInfo.ini/"),
        Args("2.5", folder_),
        {"-file=" + ini_, "-section=CFG", "-key=Ver", "-value=2.5"},
        {"-file=" + ini_, "-section=ver", "-key=Ver", "-value=2.5"},
        {"-file=" + ini_, "-section=VER", "-key=ver", "-value=2.5"},
        {"-file=" + ini_, "-section=VER", "-key=JobString", "-value=2.5"},
        // malformed versions
        Args(""),
        Args("2.5.0.1.7"),
        Args("2.5\r\n[CFG]\r\nJobString=1"),
        Args("latest"),
        Args("2.5;x"),
        // missing and unknown arguments
        {"-file=" + ini_, "-section=VER", "-key=Ver"},
        {"-section=VER", "-key=Ver", "-value=2.5"},
        {"-file=" + ini_, "-section", "-key=Ver", "-value=2.5"},
        {"-file=" + ini_, "-section=VER", "-key=Ver", "-value=2.5", "-extra=1"},
        {"-file=" + ini_, "-section=VER", "-key=Ver", "-value=2.5", "stray"},
    };
    const std::string before = vt::test::ReadFile(ini_);
    for (const auto& args : cases) {
        std::string text;
        for (const auto& a : args)
            text += a + " ";
        EXPECT_EQ(Run(args), -1) << text;
    }
    EXPECT_EQ(vt::test::ReadFile(ini_), before);
    EXPECT_EQ(vt::test::ReadFile(outside), "[VER]\nVer=1\n");
    EXPECT_EQ(vt::test::ReadFile(folder_ + "/UserCfg.ini"), "[CFG]\n");
}

TEST_F(WriteConfigFileTest, CommandNamesAreExact) {
    EXPECT_NE(FindCommand("WriteConfigFile"), nullptr);
    EXPECT_EQ(FindCommand("writeconfigfile"), nullptr);
    EXPECT_EQ(FindCommand(""), nullptr);
    const char* none[] = {"elevrun"};
    EXPECT_EQ(ElevrunMain(1, none), -1);
    const char* lower[] = {"elevrun", "writeconfigfile", "-value=1"};
    EXPECT_EQ(ElevrunMain(3, lower), -1);
}
