// Folders, files and the file handle of the launcher's utilities, on real files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "base/Files.h"
#include "base/Paths.h"
#include "testing/TempEnv.h"
#include "testing/Wait.h"
#include "win/FileHandle.h"
#include "win/Folders.h"
#include "win/Process.h"
#include "win/Sync.h"
#include "win/Thread.h"

namespace fs = std::filesystem;
using namespace launchet;

class FilesTest : public vt::test::TempEnvTest {
protected:
    std::string P(const std::string& rel) { return env.path(rel).string(); }
};

TEST(Paths, ApplicationFolderDropsOnlyTheUpdateFolder) {
    struct Case {
        std::string programFolder, appDir;
    } cases[] = {
        {"/opt/p/UpdateVer", "/opt/p/"},
        {"/opt/p/UpdateVer/", "/opt/p/"},
        {"/opt/p/updatever", "/opt/p/updatever/"},
        {"/opt/p", "/opt/p/"},
        {"/opt/p/UpdateVerX", "/opt/p/UpdateVerX/"},
        {"/opt/UpdateVer/p", "/opt/UpdateVer/p/"},
        {"/UpdateVer", "/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppDirFromProgramFolder(c.programFolder), c.appDir) << c.programFolder;
    EXPECT_FALSE(IsRunningFromUpdateDir());
    EXPECT_EQ(GetAppDir(), GetProgramFolder() + "/");
}

TEST(Paths, SplitPath) {
    std::string folder, name;
    SplitPath("/opt/p/launchet", folder, name);
    EXPECT_EQ(folder, "/opt/p/");
    EXPECT_EQ(name, "launchet");
    SplitPath("launchet", folder, name);
    EXPECT_EQ(folder, "");
    EXPECT_EQ(name, "launchet");
    SplitPath("/opt/p/", folder, name);
    EXPECT_EQ(folder, "/opt/p/");
    EXPECT_EQ(name, "");
}

TEST_F(FilesTest, CreateDirectoriesMakesEveryMissingFolder) {
    EXPECT_TRUE(CreateDirectories(P("a") + "\\b/c//"));
    EXPECT_TRUE(fs::is_directory(env.path("a/b/c")));
    EXPECT_TRUE(CreateDirectories(P("a/b")));  // already there
    EXPECT_TRUE(CreateDirectories(""));
    vt::test::WriteFile(env.path("file"), "x");
    EXPECT_FALSE(CreateDirectories(P("file/sub")));
    EXPECT_FALSE(CreateDirectories(P("file")));
}

TEST_F(FilesTest, DeleteFolderContentsNeverFollowsLinks) {
    vt::test::WriteFile(env.path("outside/keep.txt"), "keep");
    vt::test::WriteFile(env.path("up/a.txt"), "a");
    vt::test::WriteFile(env.path("up/sub/deeper/b.txt"), "b");
    vt::test::WriteFile(env.path("up/ro.txt"), "r");
    fs::permissions(env.path("up/ro.txt"), fs::perms::owner_read, fs::perm_options::replace);
    fs::create_directory_symlink(env.path("outside"), env.path("up/link"));
    fs::create_symlink(env.path("outside/keep.txt"), env.path("up/filelink"));
    fs::permissions(env.path("outside/keep.txt"), fs::perms::owner_read, fs::perm_options::replace);

    EXPECT_TRUE(DeleteFolderContents(P("up")));
    EXPECT_TRUE(fs::is_empty(env.path("up")));
    EXPECT_EQ(vt::test::ReadFile(env.path("outside/keep.txt")), "keep");
    EXPECT_EQ(fs::status(env.path("outside/keep.txt")).permissions(), fs::perms::owner_read);

    vt::test::WriteFile(env.path("up/x/y.txt"), "y");
    EXPECT_TRUE(DeleteFolder(P("up/")));
    EXPECT_FALSE(fs::exists(env.path("up")));
    EXPECT_TRUE(DeleteFolderContents(P("missing/")));
}

TEST_F(FilesTest, DeleteFileRetry) {
    EXPECT_TRUE(DeleteFileRetry(P("missing"), false));
    EXPECT_FALSE(DeleteFileRetry(P("missing"), true));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    vt::test::WriteFile(env.path("ro"), "x");
    fs::permissions(env.path("ro"), fs::perms::owner_read, fs::perm_options::replace);
    EXPECT_TRUE(DeleteFileRetry(P("ro"), true));
    EXPECT_FALSE(FileExists(P("ro")));

    vt::test::WriteFile(env.path("target"), "t");
    fs::permissions(env.path("target"), fs::perms::owner_read, fs::perm_options::replace);
    fs::create_symlink(env.path("target"), env.path("link"));
    ClearReadOnly(P("link"));
    EXPECT_EQ(fs::status(env.path("target")).permissions(), fs::perms::owner_read);
    ClearReadOnly(P("target"));
    EXPECT_EQ(fs::status(env.path("target")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(FilesTest, CopyFileRetry) {
    vt::test::WriteFile(env.path("src"), "new content");
    fs::permissions(env.path("src"), fs::perms::owner_all | fs::perms::group_read, fs::perm_options::replace);
    vt::test::WriteFile(env.path("dst"), "old");

    EXPECT_FALSE(CopyFileRetry(P("src"), P("dst"), true));  // at once: waiting would not help
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    EXPECT_EQ(vt::test::ReadFile(env.path("dst")), "old");

    EXPECT_TRUE(CopyFileRetry(P("src"), P("dst"), false));
    EXPECT_EQ(vt::test::ReadFile(env.path("dst")), "new content");
    EXPECT_EQ(fs::status(env.path("dst")).permissions(), fs::perms::owner_all | fs::perms::group_read);
    EXPECT_TRUE(CopyFileRetry(P("src"), P("fresh"), true));
    EXPECT_EQ(vt::test::ReadFile(env.path("fresh")), "new content");

    EXPECT_FALSE(CopyFileRetry(P("nothing"), P("dst2"), false));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(FileExists(P("dst2")));
    // No temporary file is left behind.
    for (const auto& e : fs::directory_iterator(env.root()))
        EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
}

TEST_F(FilesTest, CopyReplacesARunningProgram) {
    fs::copy_file(TESTCHILD_PROGRAM, env.path("child"));
    HANDLE process = nullptr;
    DWORD pid = 0;
    StartOptions options;
    options.environment = {std::string("LD_LIBRARY_PATH=") + VT_PROGRAM_FOLDER};
    ASSERT_TRUE(StartProcess(P("child"), {"sleep", "3000"}, options, &process, &pid));
    // The copy below meets the file while the child runs it.
    ASSERT_TRUE(vt::test::WaitUntil([&] {
        std::error_code ec;
        return fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec) == fs::path(P("child"));
    }));
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeProcess(process, &code));
    ASSERT_EQ(code, STILL_ACTIVE);
    EXPECT_TRUE(CopyFileRetry(TESTCHILD_PROGRAM, P("child"), false));
    TerminateProcess(process, 9);
    WaitForSingleObject(process, INFINITE);
    CloseHandle(process);
}

TEST_F(FilesTest, FileHandleSharing) {
    vt::test::WriteFile(env.path("f"), "abc");
    FileHandle reader;
    ASSERT_TRUE(reader.Open(P("f"), FileHandle::kRead, false, false));
    EXPECT_TRUE(CanOpenForRead(P("f")));     // readers share
    EXPECT_FALSE(CanOpenExclusive(P("f")));  // a writer would not
    reader.Close();

    FileHandle writer;
    ASSERT_TRUE(writer.Open(P("f"), FileHandle::kRead | FileHandle::kWrite, false, false));
    EXPECT_FALSE(CanOpenForRead(P("f")));
    EXPECT_FALSE(CanOpenExclusive(P("f")));
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    EXPECT_TRUE(writer.Close());
    EXPECT_TRUE(CanOpenExclusive(P("f")));

    FileHandle missing;
    EXPECT_FALSE(missing.Open(P("none"), FileHandle::kRead, false, false));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(missing.Open(P("none"), FileHandle::kWrite, true, false));
}

TEST_F(FilesTest, FileHandleUses64BitSizesAndPositions) {
    const int64_t beyond = (int64_t{5} << 30) + 7;  // past 4 GiB, sparse
    {
        FileHandle f;
        ASSERT_TRUE(f.Open(P("big"), FileHandle::kRead | FileHandle::kWrite, true, true));
        ASSERT_TRUE(f.Seek(beyond));
        ASSERT_TRUE(f.Write("z", 1));
        EXPECT_EQ(f.Size(), beyond + 1);
        ASSERT_TRUE(f.Seek(beyond));
        char c = 0;
        ASSERT_TRUE(f.Read(&c, 1));
        EXPECT_EQ(c, 'z');
        EXPECT_FALSE(f.Read(&c, 1));  // the whole count or nothing
        EXPECT_TRUE(f.Write("", 0));
    }
    EXPECT_EQ(GetFileSize64(P("big")), static_cast<uint64_t>(beyond + 1));
    FindData d;
    ASSERT_TRUE(GetFindData(P("big"), d));
    EXPECT_EQ(d.size, static_cast<uint64_t>(beyond + 1));
    EXPECT_EQ(d.name, "big");
    EXPECT_FALSE(d.folder);

    FileHandle f;
    ASSERT_TRUE(f.Open(P("big"), FileHandle::kWrite, false, false));
    ASSERT_TRUE(f.Seek(10));
    ASSERT_TRUE(f.SetEnd());
    EXPECT_EQ(f.Size(), 10);
    EXPECT_TRUE(f.SetTimes(1700000000));
    f.Close();
    ASSERT_TRUE(GetFindData(P("big"), d));
    EXPECT_EQ(FileTimeToUnix(d.lastWrite), 1700000000);
    EXPECT_EQ(GetFileSize64(P("none")), 0u);
}

TEST_F(FilesTest, WholeFilesTimesAndVersions) {
    std::string bytes("a\0b\xff", 4);
    ASSERT_TRUE(WriteWholeFile(P("w"), bytes));
    std::string back;
    ASSERT_TRUE(ReadWholeFile(P("w"), back));
    EXPECT_EQ(back, bytes);
    ASSERT_TRUE(WriteWholeFile(P("w"), "x"));  // truncates
    ASSERT_TRUE(ReadWholeFile(P("w"), back));
    EXPECT_EQ(back, "x");
    EXPECT_FALSE(ReadWholeFile(P("none"), back));

    FILETIME zero = UnixToFileTime(0);
    EXPECT_EQ((static_cast<uint64_t>(zero.dwHighDateTime) << 32) | zero.dwLowDateTime, 116444736000000000ull);
    EXPECT_EQ(FileTimeToUnix(UnixToFileTime(4102444800)), 4102444800);  // 2100, past 32 bits
    ASSERT_TRUE(SetFileTimes(P("w"), 4102444800));
    FindData d;
    ASSERT_TRUE(GetFindData(P("w"), d));
    EXPECT_EQ(FileTimeToUnix(d.lastWrite), 4102444800);
    EXPECT_EQ(FileTimeToUnix(d.lastAccess), 4102444800);

    std::string version;
    EXPECT_TRUE(GetFileVersion(GetProgramPath(), version));
    EXPECT_EQ(version, GetProgramVersion());
    EXPECT_FALSE(GetFileVersion(P("w"), version));

    vt::test::WriteFile(env.path("UpdateInfo.ini"), "[VER]\nVer=1.2.3.4\n");
    EXPECT_EQ(GetIniString(P("UpdateInfo.ini"), "VER", "Ver", "0.0.0", 32), "1.2.3.4");
    EXPECT_EQ(GetIniString(P("UpdateInfo.ini"), "VER", "Ver", "0.0.0", 4), "1.2");
    EXPECT_EQ(GetIniString(P("none.ini"), "VER", "Ver", "0.0.0", 32), "0.0.0");

    std::string drive = GetDrive(P("w"));
    EXPECT_EQ(drive.back(), '/');
    EXPECT_EQ(P("w").rfind(drive.substr(0, drive.size() - 1), 0), 0u);
}
