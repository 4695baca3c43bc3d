#include <gloox/client.h>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "DataMgrTestUtil.h"
#include "Logic/PresenceMgr.h"
#include "testing/CoreContextFake.h"

namespace {

// A core that takes every task and stops before running any.
class StoppingContext : public coretest::CoreContextFake {
public:
    using CoreContextFake::CoreContextFake;
    int PostTask(std::function<void(void*)> func, void* arg) override {
        dropped.emplace_back(std::move(func), arg);
        return 0;
    }
    std::vector<std::pair<std::function<void(void*)>, void*>> dropped;
};

class PresenceProbeTest : public datatest::DataMgrTest {};

// A probe the core drops unrun frees what it was to probe (the list was left beside the task, and
// LeakSanitizer named it at the end of a window test that closed while a probe waited).
TEST_F(PresenceProbeTest, AProbeTheCoreDropsUnrunLeavesNothingBehind) {
    StoppingContext context(*Mgr());
    gloox::Client client(gloox::JID("1001@z/pc_win"), "");
    {
        CPresenceMgr presences(&client, &context);
        presences.ProbeAsync({"1002", "1003"}, 0);
    }
    ASSERT_EQ(context.dropped.size(), 1u);
    EXPECT_EQ(context.dropped[0].second, nullptr) << "the list travels in the task";
    context.dropped.clear();
}

}  // namespace
