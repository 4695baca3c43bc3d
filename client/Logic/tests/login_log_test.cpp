// Logins against the scripted service with the log at its most verbose level: the run log never
// holds the password, the granted token, the deciphered token text or the signature made with it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ClientDriver.h"
#include "Common/ConfigMgr.h"
#include "LogFile/LogFile.h"
#include "LogFile/LogLevel.h"
#include "service/ScriptedService.h"
#include "testing/TempEnv.h"

using namespace vt::svc;
using namespace std::chrono_literals;

namespace {

std::string ReadLogs(const std::filesystem::path& folder) {
    std::string all;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        all += text.str();
    }
    return all;
}

// One test: the log file is opened once per process, in this test's application-data folder.
TEST(LoginLogTest, SecretsOfTheHandshakeNeverReachTheLog) {
    vt::test::TempEnv env;
    vtlog::SetLogLevel(vtlog::LOG_LEVEL_DEBUG);
    const std::filesystem::path logPath = CLogFile::GetInstance()->GetPath();
    ASSERT_EQ(logPath.parent_path(), env.path("appdata/VeltisLog"));
    CConfigMgr config(env.path("config.ini").string());
    SetConfigMgr(&config);

    const std::string password = "Pw-7f3a9c-secret";
    ScriptedService svc;
    ASSERT_TRUE(svc.Start());
    svc.AddAccount({"13800000001", password, "u1001"});
    // the first t-auth is refused, so the login logs an error and takes a second token
    svc.QueueStepAction(Step::TAuth, StepAction{StepAction::Kind::Error, "0210202", {}, Millis(0)});

    std::vector<std::string> secrets{password};
    {
        ClientDriver driver;
        driver.client.SetHandshakeTimeout(3000ms);
        driver.client.SetCredentials("13800000001", password, 1);
        driver.Start(svc.xmppPort());
        ASSERT_TRUE(svc.WaitForOnline("u1001@z", 5000ms));
        ASSERT_TRUE(driver.WaitUntil([&] { return driver.connects == 1; }));
        auto grant = svc.GrantFor("13800000001");
        ASSERT_TRUE(grant);
        secrets.push_back(grant->token);
        secrets.push_back("<token>" + grant->token + "</token>");

        // a reconnection signs with the same token
        driver.Stop();
        ASSERT_TRUE(svc.WaitFor([&] { return !svc.Connections()[0].open; }, 5000ms));
        driver.Start(svc.xmppPort());
        ASSERT_TRUE(driver.WaitUntil([&] { return driver.connects == 2; }));
        for (const Received& r : svc.AllReceived())
            if (r.name == "t-auth" && r.tag && r.tag->findChild("sign"))
                secrets.push_back(r.tag->findChild("sign")->cdata());
        driver.Stop();
    }
    SetConfigMgr(nullptr);
    EXPECT_TRUE(svc.Violations().empty()) << testing::PrintToString(svc.Violations());
    ASSERT_EQ(secrets.size(), 6u);  // password, token, token text, three signs

    const std::string log = ReadLogs(logPath.parent_path());
    ASSERT_NE(log.find("login error 0210202"), std::string::npos) << "the login wrote no lines:\n" << log;
    for (const std::string& secret : secrets) {
        ASSERT_FALSE(secret.empty());
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << " is in the log:\n" << log;
    }
}

}  // namespace
