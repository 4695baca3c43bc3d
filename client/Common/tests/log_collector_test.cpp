#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "Common/LogCollector.h"
#include "testing/TempEnv.h"
#include "utilix/SysUtil.h"

namespace fs = std::filesystem;
using vt::test::ReadFile;
using vt::test::WriteFile;

namespace {

void SetWriteTime(const fs::path& p, int64_t seconds) {
    timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, p.c_str(), times, 0), 0);
}

class LogCollectorTest : public vt::test::TempEnvTest {
protected:
    fs::path logs() { return env.path("logs"); }
    fs::path crash() { return env.path("crash"); }
};

TEST_F(LogCollectorTest, RunLogsInsideTheWindowAreCopiedAndNamed) {
    WriteFile(logs() / "veltis_20261214080000.log", "inside");
    WriteFile(logs() / "veltis_20261213080000.log", "at start");
    WriteFile(logs() / "veltis_20261215080000.log", "after end");
    WriteFile(logs() / "copy_veltis_20261201080000.log", "earlier copy");
    WriteFile(logs() / "notes.txt", "not a log");
    fs::create_directories(logs() / "folder.log");
    SetWriteTime(logs() / "veltis_20261214080000.log", 1500);
    SetWriteTime(logs() / "veltis_20261213080000.log", 1000);
    SetWriteTime(logs() / "veltis_20261215080000.log", 3000);
    SetWriteTime(logs() / "copy_veltis_20261201080000.log", 1500);

    std::map<std::string, std::string> out;
    ASSERT_TRUE(CollectLogFiles({"run-log", 1000, 2000}, out, logs().string(), crash().string()));
    ASSERT_EQ(out.size(), 1u);
    const std::string copy = out.begin()->first, name = out.begin()->second;
    EXPECT_EQ(copy, (logs() / "copy_veltis_20261214080000.log").string());
    EXPECT_EQ(ReadFile(copy), "inside");
    // "solvar_windows_<host>_<created>_<written>.log", the write time 1500 s in UTC
    std::string prefix = "solvar_windows_" + GetPeerID() + "_";
    EXPECT_EQ(name.rfind(prefix, 0), 0u) << name;
    EXPECT_EQ(name.substr(name.size() - 19), "_19700101002500.log") << name;
    struct stat st {};
    ASSERT_EQ(stat(copy.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // a second collection never picks up the copy made by the first
    out.clear();
    SetWriteTime(copy, 1500);
    CollectLogFiles({"all", 1000, 2000}, out, logs().string(), crash().string());
    EXPECT_EQ(out.size(), 1u);
}

TEST_F(LogCollectorTest, CrashFilesAreCollectedByCreationTime) {
    WriteFile(crash() / "Veltis_1.dmp", "dump");
    WriteFile(crash() / "Veltis_1.txt", "info");
    WriteFile(crash() / "Other.dmp", "x");
    std::map<std::string, std::string> out;
    int64_t now = time(nullptr);
    CollectLogFiles({"crash-log", now - 3600, now + 3600}, out, logs().string(), crash().string());
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out.count((crash() / "Veltis_1.dmp").string()), 1u);
    std::string dumpName = out[(crash() / "Veltis_1.dmp").string()];
    EXPECT_EQ(dumpName.rfind("solvar_dump_windows_" + GetPeerID() + "_", 0), 0u);
    EXPECT_EQ(dumpName.substr(dumpName.size() - 4), ".dmp");
    EXPECT_EQ(out[(crash() / "Veltis_1.txt").string()].substr(dumpName.size() - 4), ".txt");

    out.clear();
    CollectLogFiles({"run-log", now - 3600, now + 3600}, out, logs().string(), crash().string());
    EXPECT_TRUE(out.empty()) << "run logs only, and the log folder is missing";
}

}  // namespace
