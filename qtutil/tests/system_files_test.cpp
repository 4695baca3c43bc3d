/*
 * Exercises the file helpers on real files in a temporary environment: clearing and removing
 * folders, removing single files, and finding the temporary and documents folders and a program's
 * version. The folder tests plant symbolic links and locked entries to check where deletion stops.
 * The temporary-folder test also drives the shared command line and parameter objects, which have
 * to be parsed in that order.
 */
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "qtutil/AppFolder.h"
#include "qtutil/CAppParameterI.h"
#include "qtutil/FileVersion.h"
#include "qtutil/NBIniDatFile.h"
#include "qtutil/NBMTCmdLineAnalyse.h"
#include "qtutil/SystemFiles.h"
#include "testing/TempEnv.h"

using namespace qtutil;
namespace fs = std::filesystem;

namespace {

class SystemFilesTest : public vt::test::TempEnvTest {
protected:
    QString q(const fs::path& p) { return QString::fromStdString(p.string()); }
    void make(const std::string& rel) { vt::test::WriteFile(env.path(rel), "x"); }
};

TEST_F(SystemFilesTest, ClearDirNeverFollowsLinksOrLeavesItsFolder) {
    make("outside/keep.txt");
    make("outside/sub/keep2.txt");
    make("base/a.txt");
    make("base/deep/b/c.txt");
    fs::create_symlink(env.path("outside"), env.path("base/link-to-dir"));
    fs::create_symlink(env.path("outside/keep.txt"), env.path("base/link-to-file"));
    // Links further down are covered as well as those directly in the base.
    fs::create_symlink(env.path("outside"), env.path("base/deep/up"));
    // A relative target counts from the folder holding the link, so from base/deep it also leads
    // to outside.
    fs::create_symlink("../../outside", env.path("base/deep/rel"));

    EXPECT_TRUE(clearDir(q(env.path("base")) + "/", true));
    // The links themselves are gone, while the files they led to must still be there.
    EXPECT_TRUE(fs::is_empty(env.path("base")));
    EXPECT_TRUE(fs::exists(env.path("outside/keep.txt")));
    EXPECT_TRUE(fs::exists(env.path("outside/sub/keep2.txt")));

    // A base that is itself a link is refused, with or without a trailing separator.
    fs::create_symlink(env.path("outside"), env.path("linkbase"));
    EXPECT_FALSE(clearDir(q(env.path("linkbase")), false));
    EXPECT_FALSE(clearDir(q(env.path("linkbase")) + "/", false));
    EXPECT_TRUE(fs::exists(env.path("outside/keep.txt")));

    // An empty path and a missing folder count as success, as there is nothing to clear; a plain
    // file in place of a folder does not.
    EXPECT_TRUE(clearDir("", true));
    EXPECT_TRUE(clearDir(q(env.path("missing")), true));
    EXPECT_FALSE(clearDir(q(env.path("outside/keep.txt")), true));  // no folder

    // Unlike clearDir, this takes away the folder itself too.
    EXPECT_TRUE(removeDir(q(env.path("base")), true));
    EXPECT_FALSE(fs::exists(env.path("base")));
}

TEST_F(SystemFilesTest, ClearDirStopsAtTheFirstEntryItCannotRemove) {
    // Permission bits do not hold root back, so the locked folder below would be emptied after
    // all.
    if (geteuid() == 0)
        GTEST_SKIP() << "root removes anything";
    make("base/locked/inner.txt");
    make("base/z.txt");
    // Removing a file needs write permission on its folder, so inner.txt cannot be deleted while
    // the mode is 0500.
    chmod(env.path("base/locked").c_str(), 0500);
    EXPECT_FALSE(clearDir(q(env.path("base")), true));
    EXPECT_TRUE(clearDir(q(env.path("base")), false));  // goes on, reports the walk complete
    // Checked after the second call alone: whether the first one reached z.txt before it stopped
    // depends on the order in which the folder is listed.
    EXPECT_FALSE(fs::exists(env.path("base/z.txt")));
    // Gives back write permission so that the temporary folder can be cleaned up.
    chmod(env.path("base/locked").c_str(), 0700);
}

TEST_F(SystemFilesTest, RemoveFile) {
    make("f.txt");
    chmod(env.path("f.txt").c_str(), 0444);
    EXPECT_TRUE(removeFile(q(env.path("f.txt")), true));
    EXPECT_FALSE(fs::exists(env.path("f.txt")));
    // The flag decides about a file that is already gone: false accepts it, true reports a
    // failure.
    EXPECT_TRUE(removeFile(q(env.path("f.txt")), false));
    EXPECT_FALSE(removeFile(q(env.path("f.txt")), true));
    make("ro.txt");
    chmod(env.path("ro.txt").c_str(), 0444);
    EXPECT_TRUE(clearReadOnly(q(env.path("ro.txt"))));
    // Clearing the read-only state gives write permission to the owner alone: 0444 becomes 0644.
    EXPECT_TRUE(
        fs::status(env.path("ro.txt")).permissions() ==
        (fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read));
    EXPECT_TRUE(fileExists(q(env.path("ro.txt"))));
    EXPECT_FALSE(fileExists(""));
}

TEST_F(SystemFilesTest, TmpDirFollowsThePressureTestSetting) {
    NBIniDatFile cfg;
    cfg.setFile(q(env.path("UserCfg.ini")));
    NBMTCmdLineAnalyse::instance().parse("-SMNAME=inst_3", "\n", "=");
    // Has to follow each change of the command line, because the parameter object takes the
    // instance name over when it parses.
    CAppParameterI::instance().parse();
    // The instance name is already known here, but it has no effect until PRESSURE_TEST is set.
    EXPECT_EQ(getTmpDirPath(), getAppDirPath() + "Tmp/");
    cfg.writeInt("TESTING", 1, "PRESSURE_TEST");
    EXPECT_EQ(getTmpDirPath(), getAppDirPath() + "Tmp/inst_3/");
    NBMTCmdLineAnalyse::instance().clear();
    CAppParameterI::instance().parse();
    // The setting is still on; without an instance name the plain folder is used again.
    EXPECT_EQ(getTmpDirPath(), getAppDirPath() + "Tmp/");
}

// A new user's Documents folder may not exist yet; the folder the windows propose for saving is
// there when asked for (before, a save dialog started in the program folder instead).
TEST_F(SystemFilesTest, TheDocumentsFolderExistsOnceAskedFor) {
    const QString documents = getDocumentsDir();
    EXPECT_TRUE(documents.endsWith('/')) << documents.toStdString();
    // Lying below the test's root shows that the user's real Documents folder is not involved.
    EXPECT_TRUE(documents.startsWith(q(env.root()))) << documents.toStdString();
    EXPECT_TRUE(fs::is_directory(documents.toStdString()));
}

// An existing file without version data reports the build version. An UpdateInfo.ini beside it
// takes precedence if its Ver entry is a proper version; otherwise the build version is used
// again. A missing file is the one failure.
TEST_F(SystemFilesTest, FileVersion) {
    make("app/prog");
    QString ver;
    EXPECT_FALSE(getFileVersion(env.path("app/missing").c_str(), ver));
    EXPECT_TRUE(getFileVersion(env.path("app/prog").c_str(), ver));
    EXPECT_EQ(ver, buildVersion());
    EXPECT_EQ(ver.split('.').size(), 4);
    vt::test::WriteFile(env.path("app/UpdateInfo.ini"), "[VER]\nVer=3.6.18.2\n");
    EXPECT_TRUE(getFileVersion(env.path("app/prog").c_str(), ver));
    EXPECT_EQ(ver, "3.6.18.2");
    vt::test::WriteFile(env.path("app/UpdateInfo.ini"), "[VER]\nVer=not a version\n");
    EXPECT_TRUE(getFileVersion(env.path("app/prog").c_str(), ver));
    EXPECT_EQ(ver, buildVersion());
}

}  // namespace
