// The one mapping of results to 8-bit exit statuses, with the status file for the rest.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/ExitCode.h"
#include "testing/ChildProcess.h"
#include "testing/TempEnv.h"
#include "win/Process.h"

namespace fs = std::filesystem;
using namespace launchet;

// Leaves with the exit status of the result in its argument.
VT_CHILD_BODY(LeavesWithResult) { return ExitStatusFor(std::stoi(args.at(0))); }

class ExitCodeTest : public vt::test::TempEnvTest {};

TEST_F(ExitCodeTest, SmallResultsPassStraight) {
    for (int r : {0, 1, 14, 15, 200, 253}) {
        EXPECT_EQ(ExitStatusFor(r), r);
        EXPECT_EQ(ResultFromExitStatus(1234, static_cast<DWORD>(r)), r);
    }
    EXPECT_EQ(ExitStatusFor(-1), kExitStatusFailed);
    EXPECT_EQ(ResultFromExitStatus(1234, 255), -1);
    EXPECT_FALSE(fs::exists(ExitStatusFilePath(GetCurrentProcessId())));
}

TEST_F(ExitCodeTest, WideResultsTravelThroughTheStatusFile) {
    for (int result : {254, 255, 300, 4194304, -2, -2147483647 - 1, 2147483647}) {
        pid_t child = vt::test::StartChild("LeavesWithResult", {std::to_string(result)});
        int status = vt::test::WaitChild(child);
        EXPECT_EQ(status, kExitStatusInFile) << result;
        std::string file = ExitStatusFilePath(static_cast<DWORD>(child));
        EXPECT_TRUE(fs::exists(file));
        EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(ResultFromExitStatus(static_cast<DWORD>(child), static_cast<DWORD>(status)), result);
        EXPECT_FALSE(fs::exists(file));  // read once
    }
    // Without its file the status stays what it is.
    EXPECT_EQ(ResultFromExitStatus(999999, kExitStatusInFile), kExitStatusInFile);
}
