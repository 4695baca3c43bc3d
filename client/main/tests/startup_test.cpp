/*
 * Runs RunStartup against fakes that do no real work and write a word for each step into one
 * shared list. The tests compare that list with the full order, or with its beginning when a step
 * reports failure. Settings handed to the client and the meeting core are kept as copies, so they
 * can be checked after the run.
 */
#include <gtest/gtest.h>

#include "FakeCmdLineHost.h"
#include "main/Startup.h"
#include "testing/TempEnv.h"

namespace {

// Stands in for the program's real steps. The flags choose what the fallible steps answer and must
// be set before the run; calls grows in the order the steps are reached.
class RecordingFactory : public IStartupFactory {
public:
    std::vector<std::string> calls;
    bool otherInstance = false;
    bool dataMgr = true;
    bool client = true;
    stStartupState clientState;
    stMeetingSettings meeting;

    void InstallRouterHandler() override { calls.push_back("router"); }
    void InstallCrashHandler(const std::string& name) override { calls.push_back("crash " + name); }
    bool AcquireSingleInstance(bool superPc) override {
        calls.push_back(superPc ? "instance superpc" : "instance");
        // With superPc the answer is true even when otherInstance is set; without it,
        // otherInstance alone decides.
        return superPc || !otherInstance;
    }
    void SetResourcePath() override { calls.push_back("resources"); }
    void RemoveDesktopShortcut() override { calls.push_back("shortcut"); }
    void CreateNotifier() override { calls.push_back("notifier"); }
    void CreateConfigMgr() override { calls.push_back("config"); }
    bool CreateDataMgr() override {
        // The step is recorded before its result is returned, so a failing step is still the last
        // word in the list.
        calls.push_back("datamgr");
        return dataMgr;
    }
    bool CreateClient() override {
        calls.push_back("client");
        return client;
    }
    void InitClient(const stStartupState& s) override {
        calls.push_back("client init");
        clientState = s;
    }
    void InitMeetingCore(const stMeetingSettings& s) override {
        calls.push_back("meeting init");
        meeting = s;
    }
    void RunMessageLoop() override { calls.push_back("loop"); }
    void TermToolkit() override { calls.push_back("term"); }
    void UninitMeetingCore() override { calls.push_back("meeting uninit"); }
    void DeleteClient() override { calls.push_back("client delete"); }
    void DeleteDataMgr() override { calls.push_back("datamgr delete"); }
    void ReleaseSingleInstance() override { calls.push_back("instance release"); }
};

// Writes into the factory's list through a pointer it does not own, so the login takes its place
// among the factory's steps. The list must outlive this object.
class RecordingLogin : public ILoginWindow {
public:
    explicit RecordingLogin(std::vector<std::string>* calls, bool ok = true) : m_calls(calls), m_ok(ok) {}
    bool Open() override {
        m_calls->push_back("login");
        return m_ok;
    }

private:
    std::vector<std::string>* m_calls;
    bool m_ok;
};

using Calls = std::vector<std::string>;

// The order of a run in which everything succeeds. The failure cases cut it by position, so a step
// added or moved here shifts their Prefix counts too.
const Calls kFullOrder = {
    "router", "crash Veltis", "instance",       "resources",     "shortcut",       "notifier",
    "config", "datamgr",      "client",         "client init",   "meeting init",   "login",
    "loop",   "term",         "meeting uninit", "client delete", "datamgr delete", "instance release"};

// The first n steps; n may not exceed the size of kFullOrder. Prefix(3) is router, crash and
// instance.
Calls Prefix(size_t n) { return Calls(kFullOrder.begin(), kFullOrder.begin() + n); }

// Starts from the default state and expects exit code 0 in every case, including runs that stop
// early. The list is returned as a copy; state, if given, receives what RunStartup left in it.
Calls RunRecorded(RecordingFactory& f, const std::vector<std::string>& args, bool loginOk = true,
                  stStartupState* state = nullptr) {
    FakeCmdLineHost host;
    RecordingLogin login(&f.calls, loginOk);
    stStartupState s = DefaultStartupState();
    EXPECT_EQ(RunStartup(args, s, f, host, login, "/data/Veltis"), 0);
    if (state)
        *state = s;
    return f.calls;
}

TEST(Startup, RunsEveryStepInItsOrder) {
    vt::test::TempEnv env;
    RecordingFactory f;
    stStartupState state;
    EXPECT_EQ(RunRecorded(f, {"veltis", "-s", "lb.example:5000"}, true, &state), kFullOrder);
    ASSERT_EQ(f.clientState.loadServers.size(), 1u);
    EXPECT_EQ(f.clientState.loadServers[0].host, "lb.example");
    EXPECT_EQ(f.meeting.terminalKind, 1);
    EXPECT_EQ(f.meeting.language, "zh_CN");
    EXPECT_EQ(f.meeting.configFolder, "/data/Veltis");
    EXPECT_EQ(f.meeting.perProcessData, 0);
}

TEST(Startup, StopsWhereAStepFails) {
    vt::test::TempEnv env;
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool otherInstance, dataMgr, client, login;
        Calls calls;
    };
    // Each prefix ends with the step that failed: Prefix(8) ends at datamgr, Prefix(9) at client,
    // Prefix(12) at login. None reaches the closing steps, so an early stop is expected to record
    // no delete or release.
    const Case cases[] = {
        {"autorun ends before the instance check",
         {"veltis", "--setautorun"},
         false,
         true,
         true,
         true,
         Prefix(2)},
        {"another instance runs", {"veltis"}, true, true, true, true, Prefix(3)},
        {"no data manager", {"veltis"}, false, false, true, true, Prefix(8)},
        {"no client", {"veltis"}, false, true, false, true, Prefix(9)},
        {"no login window", {"veltis"}, false, true, true, false, Prefix(12)},
    };
    for (const auto& c : cases) {
        // A fresh factory per case, since its list would otherwise still hold the previous case's
        // steps.
        RecordingFactory f;
        f.otherInstance = c.otherInstance;
        f.dataMgr = c.dataMgr;
        f.client = c.client;
        EXPECT_EQ(RunRecorded(f, c.args, c.login), c.calls) << c.name;
    }
}

TEST(Startup, SuperPcRunsBesideAnotherInstance) {
    vt::test::TempEnv env;
    RecordingFactory f;
    f.otherInstance = true;
    Calls calls = RunRecorded(f, {"veltis", "-superpc"});
    // The size is asserted first because the next check indexes into the list.
    ASSERT_EQ(calls.size(), kFullOrder.size());
    EXPECT_EQ(calls[2], "instance superpc");
    EXPECT_EQ(f.meeting.perProcessData, 1);
}

}  // namespace
