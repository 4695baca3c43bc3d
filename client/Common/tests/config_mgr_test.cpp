/*
 * Checks the settings kept in the client's ini file and the folders that belong to the signed-in
 * account. Most settings use their name as the section and the account as the key, so the tests
 * write through CConfigMgr and read the file back directly, or the other way round. The account is
 * taken from the fake core's jid at each call, and tests change that jid to sign in as someone
 * else or to be signed out.
 */
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "Common/AppFolders.h"
#include "Common/ConfigMgr.h"
#include "testing/FakeClientCore.h"
#include "testing/TempEnv.h"
#include "win/Profile.h"

namespace fs = std::filesystem;
using vt::test::ReadFile;
using vt::test::WriteFile;

namespace {

class ConfigMgrTest : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        // The account key is the part before the @, here 13800138000.
        core.jid = "13800138000@z/pc_win";
        core.loginName = "13800138000";
        config.SetOwnAccount(&core);
    }
    std::string Ini() { return GetConfigIniPath(); }
    FakeClientCore core;
    CConfigMgr config;
};

TEST_F(ConfigMgrTest, AFreshComputerReadsTheDefaults) {
    EXPECT_TRUE(config.GetAutoSwitchState());
    EXPECT_TRUE(config.GetSoundTip());
    EXPECT_TRUE(config.GetPhoneLoginTip());
    EXPECT_TRUE(config.GetPhoneLogoutTip());
    EXPECT_TRUE(config.GetNotYetSendFeekBack());
    EXPECT_TRUE(config.GetNotYetCall());
    EXPECT_TRUE(config.GetNotYetMeeing());
    EXPECT_EQ(config.GetTimeForLeaveState(), 0);
    EXPECT_EQ(config.GetSaveFileDir(), GetFileRecvDir());
    EXPECT_EQ(GetFileRecvDir(), GetAppDataDir() + "/13800138000/FileRecv");
    // Starting from 9 shows that a missing number is set to 0. A missing string behaves
    // differently: ReadString leaves the caller's value alone.
    int32_t v = 9;
    config.ReadInt("13800138000", v, "SendMsgHK");
    EXPECT_EQ(v, 0);
    config.ReadInt("13800138000", v, "hideMainWnd");
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(fs::exists(Ini())) << "reading never creates the file";
}

TEST_F(ConfigMgrTest, BooleanValuesReadAsTheClientAlwaysDid) {
    // An empty value reads like a missing one and gives the default, true. Of the others only "1"
    // is true, so "yes" and "2" are false.
    const struct {
        const char* stored;
        bool reads;
    } cases[] = {{"0", false}, {"1", true}, {"", true}, {"yes", false}, {"2", false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(config.WriteString("13800138000", c.stored, "SoundTip"));
        EXPECT_EQ(config.GetSoundTip(), c.reads) << c.stored;
    }
    config.SetSoundTip(false);
    // Reads the file past CConfigMgr, so a matching mistake in its writer and reader cannot hide.
    EXPECT_EQ(GetPrivateProfileString("SoundTip", "13800138000", "?", Ini()), "0");
    config.SetSoundTip(true);
    EXPECT_EQ(GetPrivateProfileString("SoundTip", "13800138000", "?", Ini()), "1");
}

TEST_F(ConfigMgrTest, TypedValuesRoundTrip) {
    const struct {
        int index;
        const char* stored;
        int reads;
    } leave[] = {{0, "300", 0}, {1, "600", 1}, {2, "900", 2}, {7, "0", 0}};
    // The caller deals in an index, the file holds the number behind it: index 1 is stored as 600
    // and reads back as 1. Index 7 is out of range, is stored as 0 and reads as index 0.
    for (const auto& c : leave) {
        config.SetTimeForLeaveState(c.index);
        EXPECT_EQ(GetPrivateProfileString("TimeForLeaveState", "13800138000", "", Ini()), c.stored);
        EXPECT_EQ(config.GetTimeForLeaveState(), c.reads);
    }
    // 450 is none of the stored choices, so it falls back to index 0.
    config.WriteUInt("13800138000", 450, "TimeForLeaveState");
    EXPECT_EQ(config.GetTimeForLeaveState(), 0);

    double d = 0;
    config.WriteDouble("k", 2.5, "Num");
    // Doubles are stored as text with six decimals.
    EXPECT_EQ(GetPrivateProfileString("Num", "k", "", Ini()), "2.500000");
    config.ReadDouble("k", d, "Num");
    EXPECT_DOUBLE_EQ(d, 2.5);
    char ch = 0;
    config.WriteChar("k", 'x', "Char");
    config.ReadChar("k", ch, "Char");
    EXPECT_EQ(ch, 'x');
    int32_t i = 0;
    config.WriteInt("k", -12, "Int");
    config.ReadInt("k", i, "Int");
    EXPECT_EQ(i, -12);
    std::string s = "default";
    config.ReadString("missing", s, "Text");
    EXPECT_EQ(s, "default");
    std::string longValue(300, 'v');
    config.WriteString("k", longValue, "Text");
    config.ReadString("k", s, "Text");
    EXPECT_EQ(s, longValue) << "long values are no longer cut";
}

TEST_F(ConfigMgrTest, SaveFileDirKeepsOnlyExistingFoldersWithBlanks) {
    std::string folder = env.path("my files").string();
    config.SetSaveFileDir(folder);  // missing: nothing stored
    EXPECT_EQ(config.GetSaveFileDir(), GetFileRecvDir());
    fs::create_directories(folder);
    config.SetSaveFileDir(folder);
    // The file holds the folder in quotes and the getter returns it without them.
    EXPECT_NE(ReadFile(Ini()).find("13800138000=\"" + folder + "\""), std::string::npos);
    EXPECT_EQ(config.GetSaveFileDir(), folder);
}

TEST_F(ConfigMgrTest, AHandWrittenFileInTheOriginalLayoutReads) {
    // The file has CRLF line ends, quoted values, a list with a leading comma, and values that
    // hold = and # themselves. The reader drops the quotes and keeps the rest of each value whole.
    WriteFile(Ini(),
              "[SoundTip]\r\n13800138000=0\r\n[Password]\r\n13800138000=\"q7Zp0Xv3dGs=\"\r\n"
              "[Account]\r\nAllAccount=,13900000000,13800138000\r\n[server]\r\nareanum=3\r\n"
              "[LogLevel]\r\n13800138000=20\r\n[SaveFileDir]\r\n13800138000=\"/tmp\"\r\n"
              "[Tavlo]\r\nHomepage=http://web.example/Tavlo/static/pc/index.html#/home\r\n");
    EXPECT_FALSE(config.GetSoundTip());
    std::string password;
    config.ReadString("13800138000", password, "Password");
    EXPECT_EQ(password, "q7Zp0Xv3dGs=");
    std::string all;
    config.ReadString("AllAccount", all, "Account");
    EXPECT_EQ(all, ",13900000000,13800138000");
    int32_t area = 0, level = 0;
    config.ReadInt("areanum", area, "server");
    config.ReadInt("13800138000", level, "LogLevel");
    EXPECT_EQ(area, 3);
    EXPECT_EQ(level, 20);
    EXPECT_EQ(config.GetSaveFileDir(), "/tmp");
    std::string home;
    config.ReadString("Homepage", home, "Tavlo");
    EXPECT_EQ(home, "http://web.example/Tavlo/static/pc/index.html#/home");
}

TEST_F(ConfigMgrTest, MoveAccountSettingsCarriesValuesToTheNewName) {
    config.WriteString("13800138000", "/pics/me.png", "avatar");
    config.WriteString("13800138000", "\"q7Zp0Xv3dGs=\"", "Password");
    config.WriteInt("13800138000", 0, "SoundTip");
    config.WriteInt("13800138000", 1, "AutoLogin");
    // Under the old name texts end up empty and switches "0"; the new name gets the earlier
    // values. AutoLogin, for one, goes from 1 to 0 under the old key and is 1 under the new.
    config.MoveAccountSettings("li.ming");

    const struct {
        const char* section;
        const char* oldValue;
        const char* newValue;
    } cases[] = {{"avatar", "", "/pics/me.png"},   {"SaveFileDir", "", ""},
                 {"Password", "", "q7Zp0Xv3dGs="}, {"Account", "", ""},
                 {"SoundTip", "0", "0"},           {"AutoLogin", "0", "1"},
                 {"AutoSwitchState", "0", "0"},    {"PhoneLoginTip", "0", "0"},
                 {"PhoneLogoutTip", "0", "0"}};
    // The default "?" tells a missing key from one stored empty. Switches never set before, such
    // as AutoSwitchState, are therefore shown to be written as "0" under both names.
    for (const auto& c : cases) {
        EXPECT_EQ(GetPrivateProfileString(c.section, "13800138000", "?", Ini()), c.oldValue) << c.section;
        EXPECT_EQ(GetPrivateProfileString(c.section, "li.ming", "?", Ini()), c.newValue) << c.section;
    }
}

TEST_F(ConfigMgrTest, BeforeTheSignInTheEmptyKeyIsUsed) {
    // The jid is cleared after SetOwnAccount, so the key has to be worked out at each call and not
    // kept from the start.
    core.jid.clear();
    config.SetSoundTip(false);
    EXPECT_NE(ReadFile(Ini()).find("[SoundTip]"), std::string::npos);
    EXPECT_EQ(GetPrivateProfileString("SoundTip", "", "?", Ini()), "0");
    EXPECT_FALSE(config.GetSoundTip());
}

TEST_F(ConfigMgrTest, ConcurrentWritersLoseNothing) {
    // Four threads write 25 keys each into the same section. The keys differ, so a writer that
    // saved an outdated copy of the file would lose another thread's key, and the check below
    // would find it missing.
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i)
                config.WriteInt("k" + std::to_string(t) + "_" + std::to_string(i), i, "Many");
        });
    }
    for (auto& th : threads)
        th.join();
    for (int t = 0; t < 4; ++t) {
        for (int i = 0; i < 25; ++i) {
            int32_t v = -1;
            config.ReadInt("k" + std::to_string(t) + "_" + std::to_string(i), v, "Many");
            EXPECT_EQ(v, i);
        }
    }
}

TEST_F(ConfigMgrTest, AccountFoldersArePrivateAndRefuseUnsafeNames) {
    std::string dir = GetUserDataDir();
    ASSERT_FALSE(dir.empty());
    struct stat st {};
    ASSERT_EQ(stat(dir.c_str(), &st), 0);
    // The folder may be read, written and entered by its owner only.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(GetUserDbPath(), dir + "/Veltis.db");
    EXPECT_EQ(GetDefaultAvatarDbPath(), GetAppDataDir() + "/defaultAvator.db");
    EXPECT_EQ(GetServiceDir(), GetAppDataDir() + "/Service");
    // An account name that would lead out of the data folder gives an empty path and not a folder
    // elsewhere. Callers have to expect that empty text.
    core.jid = "../evil@z";
    EXPECT_EQ(GetUserDataDir(), "");
    EXPECT_EQ(GetImageDir(), "");
    // With no account signed in, the user's folder is the application's data folder itself.
    core.jid.clear();
    EXPECT_EQ(GetUserDataDir(), GetAppDataDir());
    // The folder is found from the address of a function inside the module. That code is part of
    // the test program here, so the program's own file has to be in that folder, and the path has
    // to end in a slash so that names can be appended.
    std::string moduleDir = GetModuleDir(reinterpret_cast<const void*>(&GetUserDataDir));
    ASSERT_FALSE(moduleDir.empty());
    EXPECT_EQ(moduleDir.back(), '/');
    EXPECT_TRUE(fs::exists(moduleDir + fs::read_symlink("/proc/self/exe").filename().string()));
}

// The user's folder is asked of the account handed over at every call: signing in as another user
// moves to that user's folder, and only the account set can take itself back.
TEST_F(ConfigMgrTest, TheUserFolderFollowsTheAccountHandedOver) {
    EXPECT_EQ(GetUserDataDir(), GetAppDataDir() + "/13800138000");
    core.jid = "13900139000@z/pc_win";
    EXPECT_EQ(GetUserDataDir(), GetAppDataDir() + "/13900139000");
    EXPECT_EQ(GetUserDbPath(), GetAppDataDir() + "/13900139000/Veltis.db");

    FakeClientCore other;  // a second core sets itself
    other.jid = "13700137000@z/pc_win";
    EXPECT_EQ(GetUserDataDir(), GetAppDataDir() + "/13700137000");
    // A core that is going away can thus reset itself without taking the account from the one set
    // after it.
    ResetUserDataAccount(&core);  // not the one set: nothing changes
    EXPECT_EQ(GetUserDataDir(), GetAppDataDir() + "/13700137000");
    SetUserDataAccount(&core);
    EXPECT_EQ(GetUserDataDir(), GetAppDataDir() + "/13900139000");
    // Now core is the one set, so the reset works and the path falls back to the application's
    // data folder.
    ResetUserDataAccount(&core);
    EXPECT_EQ(GetUserDataDir(), GetAppDataDir());
}

}  // namespace
