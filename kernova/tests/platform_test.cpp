#include <sys/stat.h>

#include <filesystem>

#include "KernovaHarness.h"
#include "UniversalPlatform.h"
#include "testing/SqliteRows.h"

namespace kernova_test {
namespace {

namespace fs = std::filesystem;

TEST_F(KernovaTest, InitialiseAndLoginThroughTheHostOpenTheAccountsPrivateDatabase) {
    start();
    UniversalPlatform& platform = UniversalPlatform::instance();
    EXPECT_EQ(platform.loginState(), LoggedIn);
    EXPECT_TRUE(platform.hostConnected());
    EXPECT_TRUE(platform.sdkInitialized());
    EXPECT_EQ(platform.account(), kAccount);
    EXPECT_EQ(platform.userDir(), setting.dataDir + "/u1");
    EXPECT_EQ(platform.configFile(), setting.dataDir + "/Kernova.ini");
    EXPECT_TRUE(fs::is_directory(env.path("cache") / "u1"));
    EXPECT_EQ(host.count("Kernova Version:", 1), 1);

    struct stat st {};
    ASSERT_EQ(::stat(dbPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    auto tables = vt::test::Rows(dbPath(), "select name from sqlite_master where type='table' order by name");
    std::vector<std::string> names;
    for (auto& row : tables)
        names.push_back(row[0]);
    for (const char* table : {"cache_file", "meeting_info", "meeting_member", "meeting_record", "tag"})
        EXPECT_NE(std::find(names.begin(), names.end(), table), names.end()) << table;

    // The login line names the account and display name, never the token.
    EXPECT_EQ(host.count("u1@z/pc --- User One --- ******", 1), 1);
    EXPECT_EQ(host.count("secret-token-77"), 0);
}

TEST_F(KernovaTest, CallsOutOfOrderAreRefusedWithTheirLogLines) {
    getUniversalPlatform().login(kAccount, "User One", "t");
    EXPECT_EQ(UniversalPlatform::instance().loginState(), LoggedOut);
    getUniversalPlatform().uninitialize();  // before the start: nothing bound, nothing logged
    start(false);
    getUniversalPlatform().logout();
    EXPECT_EQ(host.count("login is invalid", 2), 1);
    getUniversalPlatform().login(kAccount, "User One", "t");
    getUniversalPlatform().login(kAccount, "User One", "t");
    EXPECT_EQ(host.count("login areadly", 2), 1);
    getUniversalPlatform().uninitialize();
    EXPECT_EQ(UniversalPlatform::instance().loginState(), LoggedOut);
    EXPECT_EQ(host.count("logout completely", 1), 1);
    EXPECT_EQ(host.count("uninitialize completely", 1), 1);
    EXPECT_EQ(UniversalPlatform::instance().client(), nullptr);
}

TEST_F(KernovaTest, AnAccountWithoutResourceStillLogsIn) {
    start(false);
    getUniversalPlatform().login("u1@z", "User One", "t");
    EXPECT_EQ(host.count("invalid accout u1@z", 2), 1);
    EXPECT_EQ(UniversalPlatform::instance().loginState(), LoggedIn);
    EXPECT_TRUE(fs::exists(dbPath()));
}

TEST_F(KernovaTest, EmptyFoldersBecomeTheProgramFolderAndThePrivateTempCache) {
    setting.userDataDir.clear();
    setting.cacheDir.clear();
    start(false);
    const CVTSetting stored = UniversalPlatform::instance().setting();
    EXPECT_EQ(stored.userDataDir, fs::read_symlink("/proc/self/exe").parent_path().string());
    EXPECT_EQ(stored.cacheDir, fs::temp_directory_path().string() + "/Veltis/cache");
    EXPECT_TRUE(fs::is_directory(stored.cacheDir));
}

TEST_F(KernovaTest, AUserDataFolderThatCannotBeMadeRejectsTheSetting) {
    vt::test::WriteFile(env.path("file"), "x");
    setting.userDataDir = env.path("file").string() + "/below";
    EXPECT_EQ(getUniversalPlatform().initialize(&host, setting), 2);
    EXPECT_EQ(host.count("setting is invalid", 2), 1);
    EXPECT_EQ(host.count("create path " + setting.userDataDir + " error", 3), 1);
}

TEST_F(KernovaTest, ConnectStatusChangesAreReportedOnce) {
    start();
    int changes = 0;
    QObject::connect(&UniversalPlatform::instance(), &UniversalPlatform::connectStatusChanged,
                     [&changes](bool) { ++changes; });
    getUniversalPlatform().updateConnectStatus(true);  // set by the login already
    getUniversalPlatform().updateConnectStatus(false);
    getUniversalPlatform().updateConnectStatus(false);
    getUniversalPlatform().updateConnectStatus(true);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(host.count("connect status change 0", 2), 1);
    EXPECT_EQ(host.count("connect status change 1", 2), 1);
}

TEST_F(KernovaTest, PostedWorkRunsOnThePlatformThreadAndAThrowIsLoggedNotFatal) {
    start(false);
    UniversalPlatform& platform = UniversalPlatform::instance();
    std::atomic<bool> onPlatform{false};
    platform.postTask([] { throw std::runtime_error("boom"); });
    platform.postTask([&] { onPlatform = platform.onPlatformThread(); });
    ASSERT_TRUE(vt::test::WaitUntil([&] { return onPlatform.load(); }));
    EXPECT_EQ(host.count("uncaught exception boom", 2), 1);
}

}  // namespace
}  // namespace kernova_test
