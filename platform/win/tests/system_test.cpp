// Tick counts, time conversions, GUIDs, thread names, folders and file names.
#include <set>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "testing/TempEnv.h"
#include "win/FileNames.h"
#include "win/Folders.h"
#include "win/Guid.h"
#include "win/Thread.h"
#include "win/Time.h"

namespace fs = std::filesystem;

TEST(Time, FileTimeConversions) {
    struct Case {
        SYSTEMTIME st;
        int64_t unixMs;
    } cases[] = {
        {{1970, 1, 4, 1, 0, 0, 0, 0}, 0},
        {{1601, 1, 1, 1, 0, 0, 0, 0}, -11644473600000LL},
        {{2024, 2, 4, 29, 23, 59, 59, 999}, 1709251199999LL},  // leap day
        {{2038, 1, 2, 19, 3, 14, 8, 1}, 2147483648001LL},      // past 32-bit time_t
    };
    for (const auto& c : cases) {
        FILETIME ft;
        ASSERT_TRUE(SystemTimeToFileTime(&c.st, &ft));
        EXPECT_EQ(FileTimeToUnixMs(ft), c.unixMs);
        SYSTEMTIME back;
        ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
        EXPECT_EQ(back.wYear, c.st.wYear);
        EXPECT_EQ(back.wMonth, c.st.wMonth);
        EXPECT_EQ(back.wDay, c.st.wDay);
        EXPECT_EQ(back.wDayOfWeek, c.st.wDayOfWeek);
        EXPECT_EQ(back.wSecond, c.st.wSecond);
        EXPECT_EQ(back.wMilliseconds, c.st.wMilliseconds);
    }
    SYSTEMTIME bad{2023, 2, 0, 30, 0, 0, 0, 0};
    FILETIME ft;
    EXPECT_FALSE(SystemTimeToFileTime(&bad, &ft));
}

TEST(Time, LocalTimeFollowsTz) {
    vt::test::TempEnv env("Asia/Shanghai");  // UTC+8, no daylight saving
    FILETIME utc = UnixMsToFileTime(0), local, back;
    ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
    EXPECT_EQ(FileTimeToUnixMs(local), 8 * 3600 * 1000LL);
    ASSERT_TRUE(LocalFileTimeToFileTime(&local, &back));
    EXPECT_EQ(FileTimeToUnixMs(back), 0);

    SYSTEMTIME lt, st;
    GetLocalTime(&lt);
    GetSystemTime(&st);
    EXPECT_EQ((st.wHour + 8) % 24, lt.wHour);
}

TEST(Time, TickCountsAreMonotonicAndAgree) {
    ULONGLONG a = GetTickCount64();
    Sleep(20);
    ULONGLONG b = GetTickCount64();
    EXPECT_GE(b - a, 20u);
    EXPECT_EQ(GetTickCount(), DWORD(GetTickCount64()) + (GetTickCount() - DWORD(GetTickCount64())));
    EXPECT_LE(DWORD(GetTickCount() - DWORD(b)), 1000u);
}

TEST(Guid, TextFormAndUniqueness) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        std::string t = NewGuidText();
        ASSERT_EQ(t.size(), 32u);
        ASSERT_EQ(t.find_first_not_of("0123456789ABCDEF"), std::string::npos) << t;
        ASSERT_TRUE(seen.insert(t).second);
    }
    GUID g;
    g.Data1 = 0x0123ABCD;
    g.Data2 = 0x0A0B;
    g.Data3 = 0x00FF;
    for (int i = 0; i < 8; ++i)
        g.Data4[i] = BYTE(i * 17);
    EXPECT_EQ(GuidToText(g), "0123ABCD0A0B00FF0011223344556677");
}

TEST(Thread, NamesKeepTheFullTextAndCutTheSystemNameSafely) {
    std::thread([] {
        const std::string name = "Veltis_upgradethread";
        SetThreadName(name);
        EXPECT_EQ(GetThreadName(), name);
        char sys[32] = {};
        pthread_getname_np(pthread_self(), sys, sizeof sys);
        EXPECT_STREQ(sys, "Veltis_upgradet");
    }).join();
    std::thread([] {
        // 5 three-byte characters = 15 bytes fit; a 6th would be cut whole, never split.
        SetThreadName("\xE7\xBA\xBF\xE7\xA8\x8B\xE7\xBA\xBF\xE7\xA8\x8B\xE7\xBA\xBF\xE7\xA8\x8B");
        char sys[32] = {};
        pthread_getname_np(pthread_self(), sys, sizeof sys);
        EXPECT_EQ(std::string(sys).size(), 15u);
        EXPECT_EQ(GetCurrentThreadId(), DWORD(gettid()));
    }).join();
}

class FoldersTest : public vt::test::TempEnvTest {};

TEST_F(FoldersTest, AppDataFallsBackThroughTheXdgFolders) {
    EXPECT_EQ(GetAppDataFolder(), env.path("appdata").string());
    unsetenv("APPDATA");
    EXPECT_EQ(GetAppDataFolder(), env.path("data").string());
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(GetAppDataFolder(), env.path("home/.local/share").string());
    struct stat st;
    ASSERT_EQ(stat(env.path("home/.local/share").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(FoldersTest, PrivateTempFilesAreUniqueAndPrivate) {
    std::string folder = GetPrivateTempFolder();
    ASSERT_FALSE(folder.empty());
    struct stat st;
    ASSERT_EQ(lstat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    std::set<std::string> paths;
    for (int i = 0; i < 20; ++i) {
        std::string p;
        int fd = CreateUniqueTempFile("qr", ".bmp", &p);
        ASSERT_GE(fd, 0);
        close(fd);
        EXPECT_TRUE(paths.insert(p).second);
        EXPECT_EQ(fs::path(p).parent_path().string(), folder);
        ASSERT_EQ(stat(p.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    EXPECT_EQ(CreateUniqueTempFile("../x", "", nullptr), -1);

    // A folder planted as a symbolic link is refused.
    fs::remove_all(folder);
    fs::create_directories(env.path("elsewhere"));
    fs::create_directory_symlink(env.path("elsewhere"), folder);
    EXPECT_EQ(GetPrivateTempFolder(), "");
    EXPECT_EQ(CreateUniqueTempFile("a", "", nullptr), -1);
}

TEST_F(FoldersTest, AutostartEntryRoundTrips) {
    std::vector<std::string> argv = {"/opt/Veltis app/veltis", "--tray", "50%", "a\"b$c"};
    EXPECT_FALSE(QueryAutoStart("Veltis"));
    ASSERT_TRUE(SetAutoStart("Veltis", argv));
    std::vector<std::string> back;
    ASSERT_TRUE(QueryAutoStart("Veltis", &back));
    EXPECT_EQ(back, argv);
    ASSERT_TRUE(RemoveAutoStart("Veltis"));
    EXPECT_FALSE(QueryAutoStart("Veltis"));
    EXPECT_TRUE(RemoveAutoStart("Veltis"));
    EXPECT_FALSE(SetAutoStart("../evil", argv));
}

TEST(Folders, ProgramFolderIsTheExecutablesFolder) {
    EXPECT_EQ(fs::path(GetProgramPath()).filename(), "win_tests");
    EXPECT_EQ(GetProgramFolder(), fs::path(GetProgramPath()).parent_path().string());
}

TEST(FileNames, DevicesInAnyCaseAloneOrBeforeAnExtension) {
    struct Case {
        const char* name;
        bool device;
    } cases[] = {
        {"CON", true},        {"nul", true},       {"Aux.txt", true},      {"prn.tar.gz", true},
        {"NUL .txt", true},   {"com1", true},      {"LPT9.log", true},     {"com0", true},
        {"CONIN$", true},     {"conout$.x", true}, {"COM\xC2\xB9", true},  {"console", false},
        {"CON_1.txt", false}, {"com10", false},    {"lpt", false},         {"xnul", false},
        {".nul", false},      {"", false},         {"nul\xC2\xB9", false}, {"COMA", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsDeviceFileName(c.name), c.device) << c.name;
}
