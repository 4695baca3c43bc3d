/*
 * Checks that one holder of an instance name at a time succeeds in Acquire, and that a refused
 * attempt reaches the holder's callback through the event loop. Release frees the name for a later
 * object. The second test looks at the file permissions around the socket.
 */
#include <gtest/gtest.h>

#include "main/SingleInstance.h"
#include "testing/EventLoop.h"
#include "testing/TempEnv.h"

namespace {

TEST(SingleInstance, SecondStartActivatesTheFirst) {
    vt::test::TempEnv env;
    int activations = 0;
    CSingleInstance first("VeltisTestInstance", [&] { ++activations; });
    ASSERT_TRUE(first.Acquire());

    CSingleInstance second("VeltisTestInstance", [] { FAIL() << "the second instance is never asked"; });
    EXPECT_FALSE(second.Acquire());
    // The callback needs the event loop to run, so the count is awaited, not read at once.
    EXPECT_TRUE(vt::test::PumpUntil([&] { return activations == 1; }));

    CSingleInstance third("VeltisTestInstance", nullptr);
    EXPECT_FALSE(third.Acquire());
    EXPECT_TRUE(vt::test::PumpUntil([&] { return activations == 2; }));

    // once the first ends, the next start is the first again
    first.Release();
    CSingleInstance fourth("VeltisTestInstance", nullptr);
    EXPECT_TRUE(fourth.Acquire());
}

TEST(SingleInstance, SocketIsPrivate) {
    vt::test::TempEnv env;
    CSingleInstance one("VeltisTestPrivate", nullptr);
    ASSERT_TRUE(one.Acquire());
    std::string path = one.SocketPath();
    ASSERT_FALSE(path.empty());
    // The folder holding the socket is checked, not the socket itself: mode 0700 passes, 0750
    // leaves 0050 and fails.
    auto perms = std::filesystem::status(std::filesystem::path(path).parent_path()).permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

}  // namespace
