// A box that demands a newer client: Elevrun writes the version it asked for through the elevated
// runner, then the manager connects again; the count of demands since the last connection.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include "ReflectTestUtil.h"
#include "testing/EventLoop.h"
#include "mirrana/SyncExecuteCommand.h"
#include "win/Process.h"

using namespace mirrana_test;
using vt::test::PumpFor;
using vt::test::PumpUntil;

namespace fs = std::filesystem;

namespace {

using Args = std::vector<std::string>;

// An installed program folder that needs administrator rights: Elevrun goes through the runner.
class NeedUpdateTest : public ReflectTest {
protected:
    // The false sets this fixture apart from NeedUpdateWritableTest, which takes the base's
    // default and finds its folder writable.
    NeedUpdateTest() : ReflectTest(false) {}
    void SetUp() override {
        // A stand-in program, so that the runner is reached; the runner decides what runs.
        vt::test::WriteFile(folder + "elevrun", "#!/bin/sh\nexit 0\n");
        chmod((folder + "elevrun").c_str(), 0755);
        // Records the request and starts a shell that ends with exitCode in place of the program.
        // A test thus chooses the outcome: 0 leads to a new connection, 1 to kUpdateFailed. The
        // process handle comes from a real start, so there is a real exit code to read.
        SetElevatedRunner([this](const std::string& program, const Args& args, HANDLE* process, DWORD* pid) {
            programs.push_back(program);
            argvs.push_back(args);
            return StartProcess("/bin/sh", {"-c", "exit " + std::to_string(exitCode)}, StartOptions{},
                                process, pid);
        });
    }
    // The runner holds this fixture's pointer and is set outside the fixture, so it must be gone
    // before the fixture is.
    void TearDown() override { SetElevatedRunner(nullptr); }

    // The messages the window got: the manager runs the program to its end and posts on this
    // thread, so running the pending events delivers them all.
    std::vector<std::pair<UINT, WPARAM>> Messages() {
        PumpFor(std::chrono::milliseconds(0));
        std::vector<std::pair<UINT, WPARAM>> out;
        for (const auto& m : window.received)
            out.emplace_back(m.msg, m.wParam);
        // Emptied so that each call returns only what came since the previous one; the loops below
        // compare step by step.
        window.received.clear();
        return out;
    }

    int exitCode = 0;
    std::vector<std::string> programs;
    std::vector<Args> argvs;
};

// The 2 is the code of the event that demands the update, passed on as the message's wParam.
const std::pair<UINT, WPARAM> kUpdateFailed{MSG_REFLECT_CONNECT_FAILED, 2};

}  // namespace

TEST_F(NeedUpdateTest, ElevrunGetsTheExactArgumentVectorAndTheBoxIsConnectedAgain) {
    CARVOLINK::BOX_MEETING_INFO box;
    box.address = ZString("192.168.1.40");
    box.port = 5625;
    manager->ConnectBox(box);
    // Only NewVersion goes into the command; the other value must leave no trace in it.
    Event(2, {{"NewVersion", "2.5.13"}, {"Other", "x"}});
    ASSERT_EQ(programs.size(), 1u);
    EXPECT_EQ(programs[0], folder + "elevrun");
    // Each option is one element of its own, so nothing has to be quoted even if the folder's name
    // holds a space. The folder already ends with its separator, as the plain joining shows.
    EXPECT_EQ(argvs[0], (Args{"WriteConfigFile", "-file=" + folder + "UpdateInfo.ini", "-section=VER",
                              "-key=Ver", "-value=2.5.13"}));
    // The first connection is the ConnectBox above, the second follows the program's exit code 0
    // and goes to the same box.
    ASSERT_EQ(trans.connects.size(), 2u);
    EXPECT_EQ(Text(trans.connects[1].address), "192.168.1.40");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(NeedUpdateTest, TheFourthDemandInARowIsIgnoredAndAConnectionStartsTheCountAgain) {
    // With a failing program no demand leads to a new connection, so only event 9 stands for one
    // here.
    exitCode = 1;
    struct Step {
        int code;
        bool runs;
        std::vector<std::pair<UINT, WPARAM>> posted;
    };
    const std::pair<UINT, WPARAM> connected{MSG_REFLECT_CONNECTED, 0};
    // The ignored fourth demand also starts the count again, as the fifth runs. Two demands later
    // event 9 clears the count, so three more run before the next is ignored; had the count stayed
    // at 2, the second of those three would have been the ignored one.
    const Step steps[] = {
        {2, true, {kUpdateFailed}},
        {2, true, {kUpdateFailed}},
        {2, true, {kUpdateFailed}},
        {2, false, {}},
        {2, true, {kUpdateFailed}},
        {2, true, {kUpdateFailed}},
        {9, false, {connected}},
        {2, true, {kUpdateFailed}},
        {2, true, {kUpdateFailed}},
        {2, true, {kUpdateFailed}},
        {2, false, {}},
    };
    int step = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(step++);
        size_t before = programs.size();
        Event(s.code, {{"NewVersion", "3.0"}});
        EXPECT_EQ(programs.size(), before + (s.runs ? 1 : 0));
        EXPECT_EQ(Messages(), s.posted);
    }
    EXPECT_TRUE(trans.connects.empty());
}

TEST_F(NeedUpdateTest, AVersionTextThatIsNoneNeverReachesElevrun) {
    // A version is digits and single dots, starting and ending with a digit. A space, a line break
    // or a leading minus could otherwise change the command or the ini file that is written from
    // it.
    const std::vector<std::vector<std::pair<std::string, std::string>>> cases = {
        {},
        {{"NewVersion", ""}},
        {{"NewVersion", "2.5 -file=/etc/passwd"}},
        {{"NewVersion", "2.5\n[VER]"}},
        {{"NewVersion", "-1"}},
        {{"NewVersion", "1..2"}},
        {{"NewVersion", "2.5."}},
    };
    for (const auto& values : cases) {
        SCOPED_TRACE(values.empty() ? "(none)" : values[0].second);
        // Starts the count of demands again, since a fourth one in a row would be ignored and post
        // nothing. The Messages call then drops the connected message this event posts.
        Event(9);
        Messages();
        Event(2, values);
        EXPECT_EQ(Messages(), (std::vector<std::pair<UINT, WPARAM>>{kUpdateFailed}));
    }
    EXPECT_TRUE(programs.empty());
}

TEST_F(NeedUpdateTest, AFailedStartIsLoggedWithTheCommandAndShownAsFailure) {
    // Fails before there is a process: ERROR_ACCESS_DENIED is the 5 in the log line below, and
    // with no program run the exit code there stays -1.
    SetElevatedRunner([](const std::string&, const Args&, HANDLE*, DWORD*) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    });
    Event(2, {{"NewVersion", "2.6"}});
    EXPECT_EQ(Messages(), (std::vector<std::pair<UINT, WPARAM>>{kUpdateFailed}));
    EXPECT_TRUE(trans.connects.empty());

    std::string log;
    // Reads every log file in the folder, so the test doesn't depend on their names.
    for (const auto& f : fs::directory_iterator(env.path("appdata/VeltisLog")))
        log += vt::test::ReadFile(f.path());
    EXPECT_NE(log.find("CReflectManager::handleNeedUpdate(ReflectManager.cpp:"), std::string::npos) << log;
    EXPECT_NE(log.find("SyncExecuteCommand failed 5,cmd = WriteConfigFile -file=" + folder +
                       "UpdateInfo.ini -section=VER -key=Ver -value=2.6,exit code -1"),
              std::string::npos)
        << log;
}

TEST_F(NeedUpdateTest, ElevrunWritesTheVersionTheBoxAskedFor) {
    fs::copy_file(ELEVRUN_PROGRAM, folder + "elevrun", fs::copy_options::overwrite_existing);
    SetElevatedRunner([this](const std::string& program, const Args& args, HANDLE* process, DWORD* pid) {
        programs.push_back(program);
        StartOptions options;
        // The copy lies outside the build's folder and has to be told where its libraries are.
        options.environment = {std::string("LD_LIBRARY_PATH=") + VT_PROGRAM_FOLDER};
        return StartProcess(program, args, options, process, pid);
    });
    Event(2, {{"NewVersion", "2.5.13"}});
    EXPECT_EQ(programs.size(), 1u);
    EXPECT_EQ(vt::test::ReadFile(folder + "UpdateInfo.ini"), "[VER]\nVer=2.5.13\n");
    EXPECT_EQ(trans.connects.size(), 1u);
    EXPECT_TRUE(Messages().empty());
}

namespace {

// A program folder this user may write: Elevrun runs as it is, without the runner.
class NeedUpdateWritableTest : public ReflectTest {
protected:
    void SetUp() override {
        // Records and refuses, so a demand that wrongly takes the elevated way shows in the list
        // and also fails.
        SetElevatedRunner([this](const std::string& program, const Args&, HANDLE*, DWORD*) {
            elevated.push_back(program);
            return FALSE;
        });
        // The copy finds the libraries of the build as the runner's start above gives them.
        const char* old = std::getenv("LD_LIBRARY_PATH");
        // Keeps an unset variable apart from an empty one, so that TearDown can restore either.
        // The change is made in the test's own environment, which the program it starts inherits.
        oldLibraryPath = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("LD_LIBRARY_PATH", VT_PROGRAM_FOLDER, 1);
    }
    void TearDown() override {
        SetElevatedRunner(nullptr);
        if (oldLibraryPath)
            setenv("LD_LIBRARY_PATH", oldLibraryPath->c_str(), 1);
        else
            unsetenv("LD_LIBRARY_PATH");
    }

    std::vector<std::string> elevated;
    std::optional<std::string> oldLibraryPath;
};

}  // namespace

TEST_F(NeedUpdateWritableTest, ElevrunRunsWithoutElevationWhenTheFolderIsWritable) {
    // Checks the precondition first: in a folder that isn't writable, the manager would use the
    // runner and the rest would prove nothing.
    ASSERT_TRUE(IsWritableHere(folder, "UpdateInfo.ini"));
    fs::copy_file(ELEVRUN_PROGRAM, folder + "elevrun", fs::copy_options::overwrite_existing);
    Event(2, {{"NewVersion", "2.7.1"}});
    EXPECT_TRUE(elevated.empty());
    EXPECT_EQ(vt::test::ReadFile(folder + "UpdateInfo.ini"), "[VER]\nVer=2.7.1\n");
    EXPECT_EQ(trans.connects.size(), 1u);

    // Without a program to run, the start fails as the elevated one would.
    fs::remove(folder + "elevrun");
    Event(2, {{"NewVersion", "2.7.2"}});
    EXPECT_TRUE(elevated.empty());
    // Still the one connection from the first demand; the failed start adds none.
    EXPECT_EQ(trans.connects.size(), 1u);
}

TEST(NeedUpdateFolder, WritableHere) {
    vt::test::TempEnv here;
    const std::string dir = here.path("writable").string();
    fs::create_directories(dir);
    vt::test::WriteFile(dir + "/UpdateInfo.ini", "[VER]\n");
    EXPECT_TRUE(IsWritableHere(dir, "UpdateInfo.ini"));
    EXPECT_TRUE(IsWritableHere(dir + "/", "UpdateInfo.ini"));
    // For a file that doesn't exist yet the folder decides, as the file would have to be created
    // there.
    EXPECT_TRUE(IsWritableHere(dir, "NotYet.ini"));
    EXPECT_FALSE(IsWritableHere(dir + "/missing", "UpdateInfo.ini"));
    if (geteuid() == 0)
        return;  // the administrator may write anything; the rest needs an ordinary user
    // An existing file counts by its own permission, even while its folder is still writable.
    chmod((dir + "/UpdateInfo.ini").c_str(), 0444);
    EXPECT_FALSE(IsWritableHere(dir, "UpdateInfo.ini"));
    chmod(dir.c_str(), 0555);
    EXPECT_FALSE(IsWritableHere(dir, "NotYet.ini"));
    // Gives the right to write back, because the files inside can't be deleted from a read-only
    // folder when the temporary one is cleared.
    chmod(dir.c_str(), 0755);
}
