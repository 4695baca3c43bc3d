#include <sys/stat.h>

#include <filesystem>

#include "KernovaHarness.h"
#include "UniversalPlatform.h"
#include "plenova/PlenovaControl.h"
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

TEST_F(KernovaTest, TheSdkStartRecordFollowsTheTerminalTypeAndDataFolder) {
    struct Case {
        int terminalType;
        int perProcess;
        const char* expected;  // network kind, terminal kind, language
    };
    const Case cases[] = {
        {1, 0, "net,pc,en_US"},     {2, 0, "net,phone,en_US"}, {3, 1, "net,phone,en_US"},
        {4, 0, "net_tv,pad,en_US"}, {7, 0, "net,pc,en_US"},
    };
    setting.language = "en_US";
    for (const Case& c : cases) {
        PlenovaControl::instance().reset();
        setting.terminalType = c.terminalType;
        setting.perProcessSdkDir = c.perProcess;
        start(false);
        const std::string dir =
            c.perProcess ? fs::temp_directory_path().string() + "/" + std::to_string(getpid()) + "/"
                         : setting.dataDir + "/";
        const QString init = PlenovaControl::instance().findCall("PlenovaEngine::init(");
        EXPECT_TRUE(init.startsWith(QString("PlenovaEngine::init(") + c.expected + "," + dir.c_str() + ","))
            << init.toStdString();
        getUniversalPlatform().uninitialize();
        EXPECT_FALSE(UniversalPlatform::instance().sdkInitialized());
    }
}

TEST_F(KernovaTest, AnSdkThatDoesNotStartIsReportedAndNoManagerRuns) {
    PlenovaControl::instance().setAnswer("PlenovaEngine::init", 1008);
    EXPECT_EQ(getUniversalPlatform().initialize(&host, setting), 35);
    EXPECT_EQ(host.count("initialize meeting sdk error(1008)", 3), 1);
    EXPECT_FALSE(UniversalPlatform::instance().sdkInitialized());
    getUniversalPlatform().uninitialize();
    EXPECT_EQ(host.count("Plenova is not initial", 2), 1);
}

TEST_F(KernovaTest, TheSdksNetworkEventsReachTheHost) {
    start(false);
    UniversalPlatform::instance().slot_netState(3);
    UniversalPlatform::instance().slot_systemDropped();
    EXPECT_EQ(host.netStateSeen(), 3);
    EXPECT_EQ(host.droppedSeen(), 1);
}

}  // namespace
}  // namespace kernova_test

namespace kernova_test {
namespace {

// A stanza the host hands in after the end is never handled, and its copy is freed (the sanitizer
// build checks for leaks at exit).
TEST_F(KernovaTest, TextHandedInAfterTheEndIsFreed) {
    start();
    getUniversalPlatform().uninitialize();
    getUniversalPlatform().handleXml("<iq type='get' id='late' from='meeting.z'/>");
    EXPECT_EQ(service.RequestCount(), 0u);
}

}  // namespace
}  // namespace kernova_test
