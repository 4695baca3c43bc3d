// The capture settings the manager hands to the wrapper: priority, the box's encoding restriction
// and the share targets.
#include <gtest/gtest.h>

#include <thread>

#include <QWidget>

#include <unistd.h>

#include "ReflectTestUtil.h"
#include "testing/EventLoop.h"

using namespace mirrana_test;
using vt::test::PumpUntil;

namespace {

// Feeds the manager box events, priority choices and share targets, then checks the settings that
// reach the transfer engine, which trans.cfgs records in order of arrival. Event code 16 sets the
// encoding type, ApplyPriority derives the rates from it, and ShareRegion and ShareProgram each
// put one target in place of the last. These calls send a whole configuration at once, while
// ClearShareTargets only changes what the next one carries.
class CaptureSettingsTest : public ReflectTest {};

}  // namespace

TEST_F(CaptureSettingsTest, PriorityFollowsTheBoxRestriction) {
    struct Case {
        const char* restrict;  // null: the event carries no "Restrict"
        bool speed;
        int encodeType;
        int kbps;
        int crf;
    };
    // One manager serves all rows, so the restriction carries over: "0" after the "1" rows shows
    // that it can be lifted. Speed lowers kbps from 800 to 600 either way, but crf moves with it
    // only under encodeType 1, from 24 to 29.
    const Case cases[] = {
        {nullptr, false, 0, 800, 38}, {nullptr, true, 0, 600, 38}, {"1", false, 1, 800, 24},
        {"1", true, 1, 600, 29},      {"0", true, 0, 600, 38},     {"yes", false, 0, 800, 38},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.restrict ? c.restrict : "(none)");
        size_t sent = trans.cfgs.size();
        if (c.restrict)
            Event(16, {{"Restrict", c.restrict}});
        else
            Event(16, {{"Other", "1"}});
        // The event sends a configuration by itself, before any priority is applied; without the
        // count, LastCfg could be an older one.
        ASSERT_EQ(trans.cfgs.size(), sent + 1);
        EXPECT_EQ(trans.LastCfg().encodeType, c.encodeType);
        manager->ApplyPriority(c.speed);
        ASSERT_EQ(trans.cfgs.size(), sent + 2);
        const CARVOLINK::SSCFG cfg = trans.LastCfg();
        EXPECT_EQ(cfg.encodeType, c.encodeType);
        EXPECT_EQ(cfg.kbps, c.kbps);
        EXPECT_EQ(cfg.crf, c.crf);
        EXPECT_EQ(cfg.fps, 8);
    }
}

TEST_F(CaptureSettingsTest, ARegionOrAProgramReplacesTheOtherTargets) {
    manager->ShareRegion({100, 50, 300, 250});
    CARVOLINK::SSCFG cfg = trans.LastCfg();
    ASSERT_EQ(cfg.regions.GetSize(), 1);
    EXPECT_EQ(cfg.regions[0].left, 100);
    EXPECT_EQ(cfg.regions[0].bottom, 250);
    manager->ShareRegion({0, 0, 10, 10});
    EXPECT_EQ(trans.LastCfg().regions.GetSize(), 1);

    // A window of this very process, so the owner that the manager looks up must be getpid().
    QWidget program;
    program.show();
    const auto window = static_cast<uint32_t>(program.winId());
    manager->ShareProgram(window);
    cfg = trans.LastCfg();
    EXPECT_EQ(cfg.regions.GetSize(), 0);
    ASSERT_EQ(cfg.programWindows.GetSize(), 1);
    EXPECT_EQ(cfg.programWindows[0], window);
    EXPECT_EQ(manager->GetSharedProcess(), static_cast<uint32_t>(getpid()));

    size_t sent = trans.cfgs.size();
    manager->ClearShareTargets();
    EXPECT_EQ(trans.cfgs.size(), sent);  // cleared here, sent with the next change
    manager->ApplyPriority(false);
    EXPECT_EQ(trans.LastCfg().programWindows.GetSize(), 0);
}

TEST_F(CaptureSettingsTest, ChangesFromTheWindowAndAnSdkThreadBothArrive) {
    std::thread sdk([&] {
        for (int i = 0; i < 200; ++i)
            Event(16, {{"Restrict", i % 2 ? "1" : "0"}});
    });
    for (int i = 0; i < 200; ++i)
        manager->ShareRegion({i, i, i + 10, i + 10});
    sdk.join();
    // 200 events and 200 regions make 400 only if no change is lost or merged. Each thread sets
    // its own part, so the end state doesn't depend on their order: i = 199 is odd and leaves "1",
    // and the last region starts at 199.
    EXPECT_EQ(trans.cfgs.size(), 400u);
    const CARVOLINK::SSCFG cfg = manager->GetCaptureCfg();
    EXPECT_EQ(cfg.encodeType, 1);
    ASSERT_EQ(cfg.regions.GetSize(), 1);
    EXPECT_EQ(cfg.regions[0].left, 199);
}
