/*
 * Opens addresses, files and folders through the shell helpers while a fake xdg-open writes down
 * what it was asked to open. The tests start an opener, pump the event loop until the fake has
 * written enough lines, and compare them. A separate test computes the taskbar from screen
 * geometry and needs neither the fake nor a display.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "qtutil/ScreenHelpers.h"
#include "qtutil/ShellHelpers.h"
#include "testing/EventLoop.h"
#include "testing/TempEnv.h"

using namespace qtutil;
namespace fs = std::filesystem;

namespace {

// Puts a recording xdg-open first on PATH and takes no D-Bus session, so nothing is really opened.
class ShellHelpersTest : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        fs::create_directories(env.path("fakebin"));
        record = env.path("opened.txt").string();
        vt::test::WriteFile(env.path("fakebin/xdg-open"),
                            "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + record + "'\n");
        // Without the execute bit the PATH search would pass over the fake and could find a real
        // opener.
        chmod(env.path("fakebin/xdg-open").c_str(), 0700);
        const char* path = getenv("PATH");
        // Copied into a string at once, because a later setenv may invalidate the pointer from
        // getenv.
        oldPath = path ? path : "";
        const char* bus = getenv("DBUS_SESSION_BUS_ADDRESS");
        oldBus = bus ? bus : "";
        // The fake's folder comes first so that it wins; the old entries follow so that other
        // programs are still found.
        setenv("PATH", (env.path("fakebin").string() + ":" + oldPath).c_str(), 1);
        // No socket exists at this path, so an attempt to open something over the session bus
        // fails.
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath.c_str(), 1);
        // An address that was empty before is treated like an unset one and removed.
        oldBus.empty() ? unsetenv("DBUS_SESSION_BUS_ADDRESS")
                       : setenv("DBUS_SESSION_BUS_ADDRESS", oldBus.c_str(), 1);
    }
    // The lines the fake has recorded, sorted (the starts run side by side).
    std::string opened(size_t lines) {
        vt::test::PumpUntil([&] {
            std::error_code ec;
            if (!fs::exists(record, ec))
                return false;
            std::string s = vt::test::ReadFile(record);
            // Counting line ends, not lines, keeps a half-written last line from ending the wait
            // too early.
            return size_t(std::count(s.begin(), s.end(), '\n')) >= lines;
        });
        std::vector<std::string> seen;
        // If the wait ran out, whatever is there is returned and the caller's comparison fails
        // with it in the message.
        std::istringstream in(fs::exists(record) ? vt::test::ReadFile(record) : "");
        for (std::string l; std::getline(in, l);)
            seen.push_back(l);
        std::sort(seen.begin(), seen.end());
        std::string out;
        for (const std::string& l : seen)
            out += l + "\n";
        return out;
    }
    std::string record, oldPath, oldBus;
};

// Results above 32 mean that the start succeeded, as with ShellExecute. The blank in the first
// address arrives unencoded and within a single argument, since the fake would print a second
// argument on its own line.
TEST_F(ShellHelpersTest, OpenUrlAddsTheSchemeOnlyWhenMissing) {
    EXPECT_GT(openUrl("example.com/a b"), 32);
    EXPECT_GT(openUrl("ftp://h/x"), 32);
    EXPECT_EQ(opened(2), "ftp://h/x\nhttp://example.com/a b\n");
}

TEST_F(ShellHelpersTest, OpenUrlKeepsTheOpenersLinesOffTheTerminalAndReportsItsFailure) {
    // An opener that finds no browser prints the address on both of its streams and fails.
    vt::test::WriteFile(env.path("fakebin/xdg-open"),
                        "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + record +
                            "'\necho \"no method for $1\"\necho \"no method for $1\" >&2\n"
                            "exit 3\n");
    chmod(env.path("fakebin/xdg-open").c_str(), 0700);
    // Capturing has to begin before the opener starts, because a child process inherits the
    // streams as they are at that moment.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int failures = 0;
    // The start itself succeeds although the opener exits with 3 later; that failure arrives
    // through the callback, which must run exactly once.
    const int started = openUrl("http://h/page?accesskey=0c89fa0f301cccba", [&] { ++failures; });
    const bool reported = vt::test::PumpUntil([&] { return failures > 0; });
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_GT(started, 32);
    EXPECT_TRUE(reported);
    EXPECT_EQ(failures, 1);
    // The query part of the address acts as the marker: the opener echoes it on both streams, and
    // neither may show it.
    EXPECT_EQ(out.find("0c89fa0f301cccba"), std::string::npos) << out;
    EXPECT_EQ(err.find("0c89fa0f301cccba"), std::string::npos) << err;
    // The opener got the whole address.
    EXPECT_EQ(opened(1), "http://h/page?accesskey=0c89fa0f301cccba\n");
}

// A file leads to its folder, and a missing one does too, even if that folder is itself missing. A
// relative name starting with a dash gets ./ in front, so the opener cannot take it for an option.
TEST_F(ShellHelpersTest, ExplorerOpensTheFolderOfAnItem) {
    vt::test::WriteFile(env.path("docs/report.txt"), "x");
    EXPECT_GT(openInExplorer(QString::fromStdString(env.path("docs/report.txt").string())), 32);
    EXPECT_GT(openInExplorer(QString::fromStdString(env.path("docs/gone/none.txt").string())), 32);
    EXPECT_GT(shellOpen("-rf"), 32);
    std::string docs = env.path("docs").string();
    EXPECT_EQ(opened(3), "./-rf\n" + docs + "\n" + docs + "/gone\n");
}

// The taskbar is the strip of the screen that the available area leaves out: 1080 - 1040 leaves 40
// pixels at y 1040, the bottom edge. Edges count 0 left, 1 top, 2 right, 3 bottom. If nothing is
// left out, the bar counts as hidden at the bottom with no height.
TEST(ScreenHelpers, TaskbarFromGeometry) {
    const QRect screen(0, 0, 1920, 1080);
    struct Case {
        QRect available;
        int edge;
        QRect rect;
        bool autoHide;
    } cases[] = {
        {{0, 0, 1920, 1040}, 3, {0, 1040, 1920, 40}, false},
        {{0, 30, 1920, 1050}, 1, {0, 0, 1920, 30}, false},
        {{60, 0, 1860, 1080}, 0, {0, 0, 60, 1080}, false},
        {{0, 0, 1850, 1080}, 2, {1850, 0, 70, 1080}, false},
        {{0, 0, 1920, 1080}, 3, {0, 1080, 1920, 0}, true},
    };
    for (const Case& c : cases) {
        TaskbarInfo t = taskbarFromGeometry(screen, c.available);
        EXPECT_EQ(t.edge, c.edge);
        EXPECT_EQ(t.rect, c.rect);
        EXPECT_EQ(t.autoHide, c.autoHide);
    }
    // Without a GUI application there is no screen: the defaults, and the scale stays 1.
    initScreenScale(true);
    EXPECT_FLOAT_EQ(getScreenScale(), 1.0f);
}

}  // namespace
