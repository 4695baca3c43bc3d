/*
 * Runs the built client as a separate process and judges it from outside, by its exit code, its
 * autostart entry and what the scripted service sees of it. In the sign-in cases nobody types
 * anything, so the service must be up, the accounts known to it and the sign-in saved before a
 * program starts. The cases with two programs share TwoSignedInPrograms, which does that setup in
 * its constructor and ends the processes in its destructor.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "Common/AppFolders.h"
#include "Common/ConfigMgr.h"
#include "LoginLogic/LoginSettings.h"
#include "main/CmdLine.h"
#include "service/ScriptedService.h"
#include "testing/TempEnv.h"
#include "win/Folders.h"
#include "win/Process.h"

namespace {

std::string Program() { return std::string(getenv("VT_BIN_DIR") ? getenv("VT_BIN_DIR") : ".") + "/veltis"; }

// 0xFFFF stands for a program that did not start or whose exit code could not be read. The callers
// compare with 0, so both cases fail the test.
DWORD RunVeltis(const std::vector<std::string>& args) {
    HANDLE process = nullptr;
    if (!StartProcess(Program(), args, {}, &process, nullptr))
        return 0xFFFF;
    WaitForSingleObject(process, 60000);
    DWORD code = 0xFFFF;
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    return code;
}

TEST(Program, AutoRunOptionsWriteAndRemoveTheDesktopEntry) {
    vt::test::TempEnv env;
    ASSERT_EQ(RunVeltis({"--setautorun"}), 0u);
    std::vector<std::string> argv;
    ASSERT_TRUE(QueryAutoStart(kAutoRunName, &argv));
    // Asserted, since the next checks index argv[0] and argv[1].
    ASSERT_EQ(argv.size(), 2u);
    // Both sides are made canonical because Program() may be a relative path, as with the "."
    // fallback.
    EXPECT_EQ(std::filesystem::canonical(argv[0]), std::filesystem::canonical(Program()));
    EXPECT_EQ(argv[1], "--tray");
    std::string entry = vt::test::ReadFile(GetConfigFolder() + "/autostart/Veltis.desktop");
    EXPECT_NE(entry.find("Exec="), std::string::npos);

    ASSERT_EQ(RunVeltis({"--DELETEAUTORUN"}), 0u);
    EXPECT_FALSE(QueryAutoStart(kAutoRunName));
    EXPECT_FALSE(std::filesystem::exists(GetConfigFolder() + "/autostart/Veltis.desktop"));
}

// The program as run.sh starts it: the real core finds the service through the balancer of "-s",
// and the login window signs the remembered account in by itself.
TEST(Program, TheLoginWindowSignsInTheRememberedAccountThroughTheRealCore) {
    vt::test::TempEnv env;
    vt::svc::ScriptedService svc;
    ASSERT_TRUE(svc.Start());
    svc.AddAccount({"13800000001", "secret", "u1001"});
    {
        // The last flag turns on the sign-in without a click. The block ends the config object
        // before the client starts and reads the settings.
        CConfigMgr config(GetConfigIniPath());
        SaveSignIn(config, "13800000001", "secret", true, true);
    }
    HANDLE process = nullptr;
    ASSERT_TRUE(StartProcess(Program(), {"-s", "127.0.0.1:" + std::to_string(svc.lookupPort())}, {}, &process,
                             nullptr));
    // Expected rather than asserted: a failure here must not return before the process is ended
    // below.
    EXPECT_TRUE(svc.WaitForOnline("u1001@z", std::chrono::seconds(90)));
    // Starts as 0, which differs from STILL_ACTIVE, so a failed query also fails the check.
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    EXPECT_EQ(code, STILL_ACTIVE) << "the client runs on after the login";
    TerminateProcess(process, 1);
    WaitForSingleObject(process, 60000);
    CloseHandle(process);
    EXPECT_TRUE(svc.Violations().empty()) << testing::PrintToString(svc.Violations());
}

// Two programs side by side ("-superpc"), each in folders of its own with a remembered account,
// signed in through the real core against the scripted service.
class TwoSignedInPrograms {
public:
    // An ASSERT cannot be used in a constructor, so a failure shows as a null svc_ or a short
    // programs_, which Started() reports.
    TwoSignedInPrograms() {
        svc_ = StartService({});
        if (!svc_)
            return;
        // The first service runs with default options; the ports it got are kept for
        // RestartService().
        samePorts_.lookupPort = svc_->lookupPort();
        samePorts_.xmppPort = svc_->xmppPort();
        for (size_t i = 0; i < kAccounts.size(); ++i) {
            const std::string home = env_.path("client" + std::to_string(i + 1)).string();
            // The list serves twice: set in this process, so that the sign-in is saved in this
            // client's folders, and handed to the program.
            const std::vector<std::string> folders = {
                "APPDATA=" + home + "/data", "XDG_DATA_HOME=" + home + "/data",
                "XDG_CONFIG_HOME=" + home + "/config", "XDG_CACHE_HOME=" + home + "/cache"};
            for (const std::string& entry : folders) {
                // For "XDG_CONFIG_HOME=/x", eq is 15: the name is the first 15 characters and the
                // path starts at 16.
                const size_t eq = entry.find('=');
                std::filesystem::create_directories(entry.substr(eq + 1));
                setenv(entry.substr(0, eq).c_str(), entry.substr(eq + 1).c_str(), 1);  // TempEnv restores it
            }
            {
                CConfigMgr config(GetConfigIniPath());
                SaveSignIn(config, kAccounts[i].login, kAccounts[i].password, true, true);
            }
            StartOptions options;
            options.environment = folders;
            HANDLE process = nullptr;
            if (StartProcess(Program(), {"-s", "127.0.0.1:" + std::to_string(svc_->lookupPort()), "-superpc"},
                             options, &process, nullptr))
                programs_.push_back(process);
        }
    }
    // The body runs before the members are destroyed, so the programs end while service and
    // folders still exist.
    ~TwoSignedInPrograms() {
        for (HANDLE process : programs_) {
            TerminateProcess(process, 1);
            WaitForSingleObject(process, 60000);
            CloseHandle(process);
        }
    }
    bool Started() const { return svc_ && programs_.size() == kAccounts.size(); }
    vt::svc::ScriptedService& Service() { return *svc_; }
    // The wait stands left of &&, so the second account is waited for even when the first failed;
    // that can take 180 seconds in all.
    bool BothOnline() {
        bool all = true;
        for (const auto& account : kAccounts)
            all = svc_->WaitForOnline(account.node + "@z", std::chrono::seconds(90)) && all;
        return all;
    }
    bool BothRunning() const {
        for (HANDLE process : programs_) {
            DWORD code = 0;
            GetExitCodeProcess(process, &code);
            if (code != STILL_ACTIVE)
                return false;
        }
        return true;
    }
    // The service goes away and a new one comes up on the same ports.
    bool RestartService() {
        // The old service must be gone first, as a plain assignment would start the new one while
        // the old still held the ports. After a failure svc_ is null and Service() must not be
        // called.
        svc_.reset();
        svc_ = StartService(samePorts_);
        return svc_ != nullptr;
    }

private:
    inline static const std::vector<vt::svc::Account> kAccounts = {{"13800000001", "secret1", "u1001"},
                                                                   {"13800000002", "secret2", "u1002"}};
    static std::unique_ptr<vt::svc::ScriptedService> StartService(vt::svc::ScriptedService::Options options) {
        auto svc = std::make_unique<vt::svc::ScriptedService>(options);
        if (!svc->Start())
            return nullptr;
        // Each new instance needs the accounts again, or the programs could not sign in after a
        // restart.
        for (const auto& account : kAccounts)
            svc->AddAccount(account);
        return svc;
    }

    // Declared first, so it is set up before the constructor asks for paths and is destroyed last.
    vt::test::TempEnv env_;
    std::unique_ptr<vt::svc::ScriptedService> svc_;
    vt::svc::ScriptedService::Options samePorts_;
    std::vector<HANDLE> programs_;
};

TEST(Program, TwoProgramsSideBySideSignInAsTwoAccounts) {
    TwoSignedInPrograms two;
    ASSERT_TRUE(two.Started());
    EXPECT_TRUE(two.BothOnline());
    EXPECT_TRUE(two.BothRunning());
    EXPECT_TRUE(two.Service().Violations().empty()) << testing::PrintToString(two.Service().Violations());
}

// The service goes away right after both signed in (while the login windows hand over to the main
// windows) and comes back on the same ports: both programs sign in again by themselves.
TEST(Program, TwoProgramsSignInAgainAfterTheServiceCameBack) {
    TwoSignedInPrograms two;
    ASSERT_TRUE(two.Started());
    // Asserted, so that the wait after the restart is about a second sign-in and not a late first
    // one.
    ASSERT_TRUE(two.BothOnline());
    ASSERT_TRUE(two.RestartService());
    EXPECT_TRUE(two.BothOnline()) << "lookups " << two.Service().LookupRequests().size() << ", connections "
                                  << two.Service().Connections().size();
    EXPECT_TRUE(two.BothRunning());
    // Covers the restarted service only; the first one's record went away with it.
    EXPECT_TRUE(two.Service().Violations().empty()) << testing::PrintToString(two.Service().Violations());
}

}  // namespace
