/*
 * Tests ParseCmd and WaitForNetwork against FakeCmdLineHost, which records calls instead of
 * sleeping or changing autostart. The option tests start from DefaultStartupState, so an ignored
 * option shows as an unchanged default. Tables hold the variants of one option, with the program
 * name as the first argument just as in a real start.
 */
#include <gtest/gtest.h>

#include "FakeCmdLineHost.h"
#include "main/CmdLine.h"

namespace {

struct ServerCase {
    std::vector<std::string> args;
    std::vector<std::pair<std::string, int>> servers;
};

// Turns the servers into pairs, which gtest can compare and print.
std::vector<std::pair<std::string, int>> Servers(const stStartupState& s) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& l : s.loadServers)
        out.emplace_back(l.host, l.port);
    return out;
}

TEST(CmdLine, LoadServerOption) {
    stStartupState defaults = DefaultStartupState();
    // Taken from the defaults rather than written out, so the cases below do not depend on the
    // built-in host names.
    auto builtIn = Servers(defaults);
    ASSERT_EQ(builtIn.size(), 2u);
    // A given host replaces both built-in servers. "-S" checks that case is ignored, and "h:x"
    // that a port without digits becomes 0.
    const ServerCase cases[] = {
        {{"veltis"}, builtIn},
        {{"veltis", "-s", "host.example"}, {{"host.example", 50000}}},
        {{"veltis", "-S", "host.example:8080"}, {{"host.example", 8080}}},
        {{"veltis", "-s", ":8080"}, builtIn},  // empty host keeps the built-in servers
        {{"veltis", "-s", ""}, builtIn},
        {{"veltis", "-s"}, builtIn},  // an option needing a value as the last argument
        {{"veltis", "-s", "h:x"}, {{"h", 0}}},
    };
    for (const auto& c : cases) {
        stStartupState s = DefaultStartupState();
        FakeCmdLineHost host;
        EXPECT_EQ(ParseCmd(c.args, s, host), 0);
        // The last argument is printed on failure to tell which case it was.
        EXPECT_EQ(Servers(s), c.servers) << c.args.back();
    }
}

TEST(CmdLine, BoxSearchOption) {
    // The first two cases are valid, the second with colons in the address. The others each break
    // one rule, such as a missing port, port 0, port 65536, an empty address or a non-digit, and
    // must leave boxNet at its defaults.
    const struct {
        std::vector<std::string> args;
        const char* address;  // "": the box protocol's own broadcast and ports
        int searchPort;
        int transferPort;
    } cases[] = {
        {{"veltis", "-box", "127.0.0.1:40001:40002"}, "127.0.0.1", 40001, 40002},
        {{"veltis", "-BOX", "::1:7525:5625"}, "::1", 7525, 5625},
        {{"veltis", "-box", "127.0.0.1:40001"}, "", 0, 0},
        {{"veltis", "-box", "127.0.0.1:0:40002"}, "", 0, 0},
        {{"veltis", "-box", "127.0.0.1:40001:65536"}, "", 0, 0},
        {{"veltis", "-box", ":40001:40002"}, "", 0, 0},
        {{"veltis", "-box", "127.0.0.1:x1:40002"}, "", 0, 0},
        {{"veltis", "-box"}, "", 0, 0},
    };
    for (const auto& c : cases) {
        stStartupState s = DefaultStartupState();
        FakeCmdLineHost host;
        EXPECT_EQ(ParseCmd(c.args, s, host), 0);
        EXPECT_EQ(s.boxNet.address, c.address) << c.args.back();
        EXPECT_EQ(s.boxNet.searchPort, c.searchPort) << c.args.back();
        EXPECT_EQ(s.boxNet.transferPort, c.transferPort) << c.args.back();
    }
}

TEST(CmdLine, ValuesAndFlags) {
    stStartupState s = DefaultStartupState();
    FakeCmdLineHost host;
    // Mixes cases and puts an unknown argument in the middle, so the options after it prove that
    // parsing went on.
    EXPECT_EQ(ParseCmd({"veltis", "-P", "5223", "-ms", "https://w.example/", "-EDU", "https://e.example/h",
                        "unknown", "-SuperPC", "-place", "2/2"},
                       s, host),
              0);
    EXPECT_EQ(s.xmppPort, 5223);
    // The place counts from 1 and the index from 0, so "2/2" is index 1 of 2 columns.
    EXPECT_EQ(s.windowColumn.index, 1);
    EXPECT_EQ(s.windowColumn.count, 2);
    EXPECT_EQ(s.webBase, "https://w.example/");
    EXPECT_EQ(s.eduHome, "https://e.example/h");
    EXPECT_TRUE(s.superPc);
    // None of these options may reach the host.
    EXPECT_TRUE(host.calls.empty());

    stStartupState t = DefaultStartupState();
    EXPECT_EQ(ParseCmd({"veltis", "-p", "abc"}, t, host), 0);
    EXPECT_EQ(t.xmppPort, 0);  // a text that is no number
    // With its value missing, -p leaves the port at the 0 set by the parse before.
    EXPECT_EQ(ParseCmd({"veltis", "-p"}, t, host), 0);
    EXPECT_EQ(t.xmppPort, 0);
    // The second -place has no value, so it must be passed over without reading beyond the
    // arguments.
    EXPECT_EQ(ParseCmd({"veltis", "-place", "3/2", "-place"}, t, host), 0);
    EXPECT_EQ(t.windowColumn.count, 0);  // a place outside the columns is ignored
}

TEST(CmdLine, AutoRunOptionsEndTheProgram) {
    struct Case {
        std::vector<std::string> args;
        int result;
        std::vector<std::string> calls;
    };
    // The first two do their work and end the program with 1; a free upgrade mutex lets it go on
    // with 0.
    const Case cases[] = {
        {{"veltis", "--setautorun"}, 1, {"setautorun /opt/A/B"}},
        {{"veltis", "--DeleteAutoRun"}, 1, {"deleteautorun"}},
        {{"veltis", "-upgrademutex"}, 0, {"upgrademutex"}},
    };
    for (const auto& c : cases) {
        stStartupState s = DefaultStartupState();
        FakeCmdLineHost host;
        EXPECT_EQ(ParseCmd(c.args, s, host), c.result) << c.args[1];
        EXPECT_EQ(host.calls, c.calls);
    }
    stStartupState s = DefaultStartupState();
    // Here the mutex is already held, so parsing stops with 1 before it reaches -superpc.
    FakeCmdLineHost taken;
    taken.upgradeMutexFree = false;
    EXPECT_EQ(ParseCmd({"veltis", "-upgrademutex", "-superpc"}, s, taken), 1);
    EXPECT_FALSE(s.superPc);  // nothing after it is read
}

TEST(CmdLine, TrayWaitsForTheNetwork) {
    FakeCmdLineHost up;
    EXPECT_EQ(WaitForNetwork(up), 0);
    // A network that answers at once costs one probe and no sleep.
    EXPECT_EQ(up.calls, (std::vector<std::string>{"network"}));

    FakeCmdLineHost late;
    // The fake fails while its counter is above 0: the probes see 2, 1 and 0, and the third
    // succeeds.
    late.networkFailures = 2;
    EXPECT_EQ(WaitForNetwork(late), 2);
    EXPECT_EQ(late.calls,
              (std::vector<std::string>{"network", "sleep 3000", "network", "sleep 3000", "network"}));

    // no network: 10 sleeps of 3000 ms, then start-up goes on
    FakeCmdLineHost down;
    down.networkFailures = -1;
    stStartupState s = DefaultStartupState();
    EXPECT_EQ(ParseCmd({"veltis", "--tray"}, s, down), 0);
    // Only the sleeps are counted, as the fake's list also holds the probes between them.
    int sleeps = 0;
    for (const auto& c : down.calls)
        sleeps += c == "sleep 3000";
    EXPECT_EQ(sleeps, 10);
}

}  // namespace
