#include "confera_video_logic/VideoViewRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace confera;

namespace {

// A view that counts what the registry hands it.
class RegistryTestView : public KVideoHelper {
public:
    RegistryTestView(short termId, short camId, int size) : m_cam{termId, camId}, m_size(size) {}

    const Plenova::UsrCamID& usrCamID() override { return m_cam; }
    int videoShowSize() override { return m_size; }
    void setVideoFrame(const Plenova::VideoImg& frame) override {
        ++frames;
        lastStamp = frame.stamp;
        lastBytes = frame.data.constData();
        if (onFrame)
            onFrame();
    }
    void clearVideoFrame() override { ++clears; }

    int frames = 0;
    int clears = 0;
    quint64 lastStamp = 0;
    const char* lastBytes = nullptr;
    std::function<void()> onFrame;

private:
    Plenova::UsrCamID m_cam;
    int m_size;
};

// The registry over scripted engine hooks: schedules, subscriptions and fetches are recorded.
struct RegistryHarness {
    RegistryHarness()
        : registry({[this](const Plenova::UsrCamID& cam, Plenova::VideoImg& frame) {
                        fetched.push_back(cam);
                        if (!fetchWorks)
                            return false;
                        frame.data = QByteArray(16, 'x');
                        frame.width = 2;
                        frame.height = 2;
                        frame.stamp = fetchStamp;
                        return true;
                    },
                    [this](const Plenova::SubscribeMap& map) { subscribed.push_back(map); },
                    [this](int delayMs) { delays.push_back(delayMs); }}) {}

    RegistryTestView* view(short termId, short camId, int size) {
        views.push_back(std::make_unique<RegistryTestView>(termId, camId, size));
        return views.back().get();
    }
    RegistryTestView* add(short termId, short camId, int size) {
        RegistryTestView* v = view(termId, camId, size);
        registry.addView(v);
        return v;
    }
    // The pending single-shot update runs.
    void runUpdate() {
        ASSERT_TRUE(registry.updatePending());
        registry.makeSubscription();
    }

    bool fetchWorks = true;
    quint64 fetchStamp = 0;
    std::vector<Plenova::UsrCamID> fetched;
    std::vector<Plenova::SubscribeMap> subscribed;
    std::vector<int> delays;
    std::vector<std::unique_ptr<RegistryTestView>> views;
    VideoViewRegistry registry;
};

Plenova::SubscribeMap RegistryMap(std::initializer_list<std::pair<Plenova::UsrCamID, int>> entries) {
    Plenova::SubscribeMap map;
    for (const auto& [cam, size] : entries)
        map[cam] = static_cast<Plenova::VIDEO_SHOW_SIZE>(size);
    return map;
}

struct SubscriptionCase {
    const char* what;
    std::function<void(RegistryHarness&)> steps;
    std::vector<int> delays;                        // scheduled before the update runs
    std::vector<Plenova::SubscribeMap> subscribed;  // after the update
    std::vector<Plenova::UsrCamID> camerasKept;
    std::vector<Plenova::UsrCamID> camerasGone;
};

TEST(VideoViewRegistry, ViewsAddUpToOneSubscriptionPerBurst) {
    const SubscriptionCase cases[] = {
        {"three views of one camera subscribe it once at the smallest size",
         [](RegistryHarness& h) {
             h.add(5, 1, 5);
             h.add(5, 1, 0);
             h.add(5, 1, 3);
         },
         {30},
         {RegistryMap({{{5, 1}, 0}})},
         {{5, 1}},
         {}},
        {"an add and a removal within the delay make one update with an empty map",
         [](RegistryHarness& h) { h.registry.removeView(h.add(5, 1, 2)); },
         {30},
         {RegistryMap({})},
         {},
         {{5, 1}}},
        {"a removal alone updates after 10 ms",
         [](RegistryHarness& h) { h.registry.removeView(h.view(5, 1, 2)); },
         {10},
         {RegistryMap({})},
         {},
         {{5, 1}}},
        {"views asking 255 or more keep their entry but are left out",
         [](RegistryHarness& h) {
             h.add(5, 1, 255);
             h.add(5, 1, 300);
             h.add(6, 2, 1);
         },
         {30},
         {RegistryMap({{{6, 2}, 1}})},
         {{5, 1}, {6, 2}},
         {}},
        {"cameras are subscribed in member, then camera order",
         [](RegistryHarness& h) {
             h.add(7, 1, 1);
             h.add(-3, 2, 0);
             h.add(7, 0x7fff, 2);
             h.add(2, 3, 3);
         },
         {30},
         {RegistryMap({{{-3, 2}, 0}, {{2, 3}, 3}, {{7, 1}, 1}, {{7, 0x7fff}, 2}})},
         {{-3, 2}, {2, 3}},
         {}},
        {"a view added twice counts once and one removal takes it out",
         [](RegistryHarness& h) {
             RegistryTestView* v = h.add(5, 1, 1);
             h.registry.addView(v);
             h.registry.removeView(v);
         },
         {30},
         {RegistryMap({})},
         {},
         {{5, 1}}},
        {"invalid cameras and null views schedule nothing",
         [](RegistryHarness& h) {
             h.add(0, 1, 0);
             h.add(5, 0, 0);
             h.add(5, -1, 0);
             h.registry.addView(nullptr);
             h.registry.removeView(nullptr);
             h.registry.removeView(h.view(0, 2, 0));
         },
         {},
         {},
         {},
         {{0, 1}, {5, 0}, {5, -1}}},
    };
    for (const SubscriptionCase& c : cases) {
        SCOPED_TRACE(c.what);
        RegistryHarness h;
        c.steps(h);
        EXPECT_EQ(h.delays, c.delays);
        EXPECT_TRUE(h.subscribed.empty());
        if (!c.delays.empty())
            h.runUpdate();
        EXPECT_FALSE(h.registry.updatePending());
        ASSERT_EQ(h.subscribed.size(), c.subscribed.size());
        for (size_t i = 0; i < c.subscribed.size(); ++i)
            EXPECT_EQ(h.subscribed[i], c.subscribed[i]);
        for (const Plenova::UsrCamID& cam : c.camerasKept)
            EXPECT_TRUE(h.registry.hasCamera(cam)) << cam.termID << "." << cam.camID;
        for (const Plenova::UsrCamID& cam : c.camerasGone)
            EXPECT_FALSE(h.registry.hasCamera(cam)) << cam.termID << "." << cam.camID;
    }
}

TEST(VideoViewRegistry, TheNextChangeAfterAnUpdateSchedulesAgain) {
    RegistryHarness h;
    RegistryTestView* first = h.add(5, 1, 2);
    h.add(6, 1, 1);
    h.runUpdate();
    h.registry.removeView(first);
    EXPECT_EQ(h.delays, (std::vector<int>{30, 10}));
    h.runUpdate();
    ASSERT_EQ(h.subscribed.size(), 2u);
    EXPECT_EQ(h.subscribed[1], RegistryMap({{{6, 1}, 1}}));
    // The size value is read at each update: a view that asks for another size gets it next time.
    EXPECT_EQ(h.registry.subscription(), RegistryMap({{{6, 1}, 1}}));
}

struct FanOutCase {
    const char* what;
    quint64 storedStamp;  // set by a first frame (0: none)
    quint64 notifiedStamp;
    bool fetchWorks;
    quint64 fetchedStamp;
    bool fetches;
    int framesEach;
    int clearsEach;
    quint64 stampAfter;
};

TEST(VideoViewRegistry, FramesReachEveryViewOfTheirCameraOnce) {
    const FanOutCase cases[] = {
        {"a first frame is fetched and handed out", 0, 4, true, 4, true, 1, 0, 4},
        {"the stored stamp is the fetched frame's, not the notice's", 0, 4, true, 9, true, 1, 0, 9},
        {"a lower stamp is dropped before any fetch", 10, 9, true, 11, false, 1, 0, 10},
        {"an equal stamp is taken", 10, 10, true, 12, true, 2, 0, 12},
        {"a higher stamp is taken", 10, 11, true, 11, true, 2, 0, 11},
        {"stamps compare unsigned", 10, ~0ull, true, ~0ull, true, 2, 0, ~0ull},
        {"a failed fetch clears the views and keeps the stamp", 10, 12, false, 0, true, 1, 1, 10},
    };
    for (const FanOutCase& c : cases) {
        SCOPED_TRACE(c.what);
        RegistryHarness h;
        RegistryTestView* a = h.add(5, 1, 0);
        RegistryTestView* b = h.add(5, 1, 2);
        RegistryTestView* other = h.add(6, 1, 0);
        if (c.storedStamp) {
            h.fetchStamp = c.storedStamp;
            h.registry.frameArrived({5, 1}, c.storedStamp);
            ASSERT_EQ(h.registry.stampOf({5, 1}), c.storedStamp);
        }
        const size_t fetchesBefore = h.fetched.size();
        h.fetchWorks = c.fetchWorks;
        h.fetchStamp = c.fetchedStamp;
        h.registry.frameArrived({5, 1}, c.notifiedStamp);
        EXPECT_EQ(h.fetched.size() - fetchesBefore, c.fetches ? 1u : 0u);
        for (RegistryTestView* v : {a, b}) {
            EXPECT_EQ(v->frames, c.framesEach);
            EXPECT_EQ(v->clears, c.clearsEach);
        }
        EXPECT_EQ(other->frames + other->clears, 0);
        EXPECT_EQ(h.registry.stampOf({5, 1}), c.stampAfter);
    }
}

TEST(VideoViewRegistry, OneFetchServesAllViewsAndGoneCamerasCostNothing) {
    RegistryHarness h;
    std::vector<RegistryTestView*> views;
    for (int i = 0; i < 4; ++i)
        views.push_back(h.add(5, 1, i));
    h.fetchStamp = 3;
    h.registry.frameArrived({5, 1}, 3);
    ASSERT_EQ(h.fetched.size(), 1u);
    for (RegistryTestView* v : views) {
        EXPECT_EQ(v->frames, 1);
        EXPECT_EQ(v->lastStamp, 3u);
        EXPECT_EQ(v->lastBytes, views[0]->lastBytes);  // the one record, by reference
    }
    // Removing the last view erases the entry: a later notice makes no engine call, and a new
    // entry starts again at stamp 0.
    for (RegistryTestView* v : views)
        h.registry.removeView(v);
    EXPECT_FALSE(h.registry.hasCamera({5, 1}));
    h.registry.frameArrived({5, 1}, 4);
    h.registry.frameArrived({8, 1}, 4);
    EXPECT_EQ(h.fetched.size(), 1u);
    h.registry.addView(views[0]);
    EXPECT_EQ(h.registry.stampOf({5, 1}), 0u);
}

TEST(VideoViewRegistry, AViewLeavingDuringTheFanOutGetsNothingMore) {
    RegistryHarness h;
    RegistryTestView* first = h.add(5, 1, 0);
    RegistryTestView* second = h.add(5, 1, 0);
    RegistryTestView* third = h.add(5, 1, 0);
    first->onFrame = [&] { h.registry.removeView(second); };
    h.registry.frameArrived({5, 1}, 1);
    EXPECT_EQ(first->frames, 1);
    EXPECT_EQ(second->frames, 0);
    EXPECT_EQ(third->frames, 1);

    // The last view leaving erases the entry in the middle of its own fan-out.
    RegistryHarness solo;
    RegistryTestView* only = solo.add(5, 1, 0);
    only->onFrame = [&] { solo.registry.removeView(only); };
    solo.registry.frameArrived({5, 1}, 1);
    EXPECT_EQ(only->frames, 1);
    EXPECT_FALSE(solo.registry.hasCamera({5, 1}));
}

TEST(VideoViewRegistry, PressureTestPeriodFollowsTheRate) {
    struct {
        int testing;
        const char* rate;
        std::optional<int> interval;
    } const cases[] = {
        {1, "4", 250},     {1, "3", 333}, {1, "0.5", 2000}, {1, " 10 ", 100}, {0, "4", {}}, {1, "0.001", {}},
        {1, "0.0005", {}}, {1, "0", {}},  {1, "-2", {}},    {1, "fast", {}},  {1, "", {}},  {2, "1", 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rate) + " testing " + std::to_string(c.testing));
        EXPECT_EQ(videoPressureIntervalMs(c.testing, QString::fromLatin1(c.rate)), c.interval);
    }
}

TEST(VideoViewRegistry, PressureTestTicksAlternateTheOwnCamera) {
    const Plenova::UsrCamID own{3, 1};
    struct {
        int loginState;
        int videoStatus;
        std::optional<Plenova::SubscribeMap> map;
    } const cases[] = {
        {1, 2, {}},
        {2, 0, {}},
        {2, 1, {}},
        {2, 2, RegistryMap({{own, 0}})},
        {2, 3, RegistryMap({})},
        {2, 4, RegistryMap({})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.loginState) + "/" + std::to_string(c.videoStatus));
        EXPECT_EQ(videoPressureTick(c.loginState, c.videoStatus, own), c.map);
    }
}

}  // namespace
