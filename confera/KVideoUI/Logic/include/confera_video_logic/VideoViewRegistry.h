// The decisions of the video view registry without Qt timers or the engine: which views show which
// camera, the engine subscription they add up to (one update for every burst of changes), and the
// fan-out of a frame notification (stale ones dropped, one fetch however many views). The engine
// calls and the delayed update are hooks. GUI thread.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <QString>

#include "confera_services/KVideoHelper.h"
#include "plenova/VideoMgr.h"

namespace confera {

struct VideoRegistryHooks {
    // Copies the camera's latest frame into the record; false when there is none.
    std::function<bool(const Plenova::UsrCamID&, Plenova::VideoImg&)> fetch;
    // Replaces the engine's subscription (an empty map stops all reception).
    std::function<void(const Plenova::SubscribeMap&)> subscribe;
    // Calls makeSubscription once after delayMs.
    std::function<void(int delayMs)> schedule;
};

class VideoViewRegistry {
public:
    // Size values of 255 or more ask for nothing.
    static constexpr int kNoSize = 255;
    static constexpr int kAddDelayMs = 30;
    static constexpr int kRemoveDelayMs = 10;

    explicit VideoViewRegistry(VideoRegistryHooks hooks);

    // Member id not 0 and camera id above 0.
    static bool validCamera(const Plenova::UsrCamID& cam);

    void addView(KVideoHelper* view);
    void removeView(KVideoHelper* view);
    // The delayed update: subscribes every camera at the smallest size value of its views.
    void makeSubscription();
    // A frame notification of the engine.
    void frameArrived(const Plenova::UsrCamID& cam, quint64 stamp);

    // The subscription the views add up to now.
    Plenova::SubscribeMap subscription() const;
    bool updatePending() const { return !m_maySchedule; }
    bool hasCamera(const Plenova::UsrCamID& cam) const { return m_cameras.count(cam) != 0; }
    std::vector<KVideoHelper*> viewsOf(const Plenova::UsrCamID& cam) const;
    // The stamp of the last frame handed out for the camera (0: none or no entry).
    quint64 stampOf(const Plenova::UsrCamID& cam) const;

private:
    struct CameraEntry {
        quint64 stamp = 0;
        std::vector<KVideoHelper*> views;  // each at most once, never empty
    };

    void scheduleUpdate(int delayMs);

    VideoRegistryHooks m_hooks;
    std::map<Plenova::UsrCamID, CameraEntry> m_cameras;
    bool m_maySchedule = true;
};

// The pressure test's period from [PRESSURE_TEST] TESTING and VIDEOOPENRATE (frames a second as
// text): 1000 / rate ms, truncated; nullopt when the test is off, the rate no number or at most
// 0.001.
std::optional<int> videoPressureIntervalMs(int testing, const QString& rate);

// One pressure-test tick: nothing while not in the meeting (login state not 2) or without a usable
// camera (status 1 or less); the own default camera at size 0 while it is closed (status 2); an
// empty subscription while it is open.
std::optional<Plenova::SubscribeMap> videoPressureTick(int loginState, int videoStatus,
                                                       const Plenova::UsrCamID& defaultCam);

}  // namespace confera
