// The upgrade window's decisions: how an offer is shown, the installer's path, its check, the
// progress text and the files a clean removes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "UpgradeLogic/UpgradeSteps.h"
#include "testing/TempEnv.h"

namespace fs = std::filesystem;

namespace {

// Adds a file writer to the temporary environment for the tests that need real files; the pure
// ones run without it.
class UpgradeStepsTest : public vt::test::TempEnvTest {
protected:
    std::string Write(const std::string& relative, const std::string& content) {
        const fs::path p = env.path(relative);
        fs::create_directories(p.parent_path());
        // The temporary stream closes at the end of this statement, so the content is written out
        // before the caller gets the path.
        std::ofstream(p, std::ios::binary) << content;
        return p.string();
    }
};

// Modes are compared as text, so an empty or unlisted one such as "3" falls through to Modeless.
TEST(UpgradeStepsPure, TheModeDecidesHowTheOfferIsShown) {
    const std::pair<const char*, UpgradeShow> cases[] = {
        {"0", UpgradeShow::Mandatory}, {"1", UpgradeShow::Ask},      {"2", UpgradeShow::Ask},
        {"", UpgradeShow::Modeless},   {"3", UpgradeShow::Modeless},
    };
    for (const auto& [mode, show] : cases) {
        stUpgradeInfo record;
        record.upgradeMode = mode;
        EXPECT_EQ(ShowOf(record), show) << mode;
    }
}

// The name is cut after its last separator of either kind and then judged: the Windows path leaves
// "setup.exe", while "dir/" leaves an empty string and takes the fallback.
TEST(UpgradeStepsPure, TheInstallerNameIsReducedToOneComponent) {
    const std::pair<const char*, const char*> cases[] = {
        {"veltis_9.1.deb", "/t/veltis_9.1.deb"},
        // A hidden or device name is no installer's name.
        {"../../home/u/.bashrc", "/t/VeltisUpgrade"},
        {"nul.deb", "/t/VeltisUpgrade"},
        {"C:\\Windows\\setup.exe", "/t/setup.exe"},
        {"/etc/passwd", "/t/passwd"},
        {"..", "/t/VeltisUpgrade"},
        {"dir/", "/t/VeltisUpgrade"},
        {"", "/t/VeltisUpgrade"},
    };
    for (const auto& [name, path] : cases)
        EXPECT_EQ(InstallerPath("/t", name), path) << name;
}

TEST(UpgradeStepsPure, ProgressCountsWhatAResumedDownloadHad) {
    // The steps below change one field at a time and keep the rest, so the expected values build
    // on one another.
    stFileTransProgress p;
    EXPECT_EQ(PercentOf(p), 0) << "size not known yet";
    p.total = 200;
    p.done = 100;
    EXPECT_EQ(PercentOf(p), 50);
    p.resumeOffset = 100;
    // 100 + 100 bytes are there out of 100 + 200, and 20000 / 300 is cut to 66.
    EXPECT_EQ(PercentOf(p), 66);
    p.done = 200;
    // The 200 bytes of this transfer and the 100 from before make 300 of 300.
    EXPECT_EQ(PercentOf(p), 100);
    EXPECT_EQ(PercentText(50), "（50%）");
    EXPECT_EQ(PercentText(0), "（0%）");
}

TEST_F(UpgradeStepsTest, AnInstallerIsAcceptedOnlyWithItsCheckValue) {
    const std::string file = Write("dl/setup.deb", "installer bytes");
    const std::string md5 = "a8c2f2cdfc1ad0e0f7c9cd4b3c5c4a7f";  // not the digest
    struct Case {
        std::string path, code;
        InstallerCheck expected;
    };
    // Existence is tested first, then the presence of a check value, then the digest. The empty
    // code goes with a real file and the missing file with a non-empty code, so neither case can
    // be answered by the other's test.
    const Case cases[] = {
        {file, "", InstallerCheck::NoCheckValue},
        {file, md5, InstallerCheck::Mismatch},
        {file, "3d9f6a4f2d7e4f5d0a52e3a13dcb6c59", InstallerCheck::Mismatch},
        {env.path("dl/none.deb").string(), md5, InstallerCheck::Missing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckInstaller(c.path, c.code), c.expected) << c.path << " " << c.code;
    // MD5("installer bytes"), computed by coreutils' md5sum
    EXPECT_EQ(CheckInstaller(file, "92e746f0c579159888b6d46cc04bec37"), InstallerCheck::Accepted);
}

TEST_F(UpgradeStepsTest, ACleanRemovesTheAccountDatabasesAndLooseFilesButTheConfiguration) {
    const std::string dir = env.path("appdata").string();
    Write("appdata/A/Veltis.db", "a");
    Write("appdata/A/keep.txt", "a");
    Write("appdata/B/Veltis.db", "b");
    // One level too deep: the listing appends the database name to direct subfolders and does not
    // descend.
    Write("appdata/B/sub/Veltis.db", "deeper");
    Write("appdata/config.ini", "c");
    Write("appdata/Other.log", "o");
    fs::create_directories(env.path("appdata/C"));  // an account without a database
    const auto files = DataFilesToClear(dir);
    // Folder C is listed although it holds no database, because the listing does not look inside
    // folders.
    EXPECT_EQ(files, (std::vector<std::string>{dir + "/A/Veltis.db", dir + "/B/Veltis.db",
                                               dir + "/C/Veltis.db", dir + "/Other.log"}));
    // Four paths but three removals: the one in C is logged and skipped.
    EXPECT_EQ(ClearDataFiles(files), 3);
    EXPECT_FALSE(fs::exists(dir + "/A/Veltis.db"));
    EXPECT_FALSE(fs::exists(dir + "/Other.log"));
    for (const char* kept : {"/A/keep.txt", "/B/sub/Veltis.db", "/config.ini"})
        EXPECT_TRUE(fs::exists(dir + kept)) << kept;
}

}  // namespace
