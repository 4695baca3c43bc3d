#include "confera_video_logic/VideoViewRegistry.h"

#include <algorithm>

namespace confera {

VideoViewRegistry::VideoViewRegistry(VideoRegistryHooks hooks) : m_hooks(std::move(hooks)) {}

bool VideoViewRegistry::validCamera(const Plenova::UsrCamID& cam) { return cam.termID != 0 && cam.camID > 0; }

void VideoViewRegistry::addView(KVideoHelper* view) {
    if (!view || !validCamera(view->usrCamID()))
        return;
    std::vector<KVideoHelper*>& views = m_cameras[view->usrCamID()].views;
    if (std::find(views.begin(), views.end(), view) == views.end())
        views.push_back(view);
    scheduleUpdate(kAddDelayMs);
}

void VideoViewRegistry::removeView(KVideoHelper* view) {
    if (!view || !validCamera(view->usrCamID()))
        return;
    auto it = m_cameras.find(view->usrCamID());
    if (it != m_cameras.end()) {
        std::vector<KVideoHelper*>& views = it->second.views;
        views.erase(std::remove(views.begin(), views.end(), view), views.end());
        if (views.empty())
            m_cameras.erase(it);
    }
    scheduleUpdate(kRemoveDelayMs);
}

void VideoViewRegistry::scheduleUpdate(int delayMs) {
    if (!m_maySchedule)
        return;
    m_maySchedule = false;
    if (m_hooks.schedule)
        m_hooks.schedule(delayMs);
}

Plenova::SubscribeMap VideoViewRegistry::subscription() const {
    Plenova::SubscribeMap map;
    for (const auto& [cam, entry] : m_cameras) {
        int size = kNoSize;
        for (KVideoHelper* view : entry.views)
            size = std::min(size, view->videoShowSize());
        if (size < kNoSize)
            map[cam] = static_cast<Plenova::VIDEO_SHOW_SIZE>(size);
    }
    return map;
}

void VideoViewRegistry::makeSubscription() {
    m_maySchedule = true;
    const Plenova::SubscribeMap map = subscription();
    if (m_hooks.subscribe)
        m_hooks.subscribe(map);
}

void VideoViewRegistry::frameArrived(const Plenova::UsrCamID& cam, quint64 stamp) {
    auto it = m_cameras.find(cam);
    if (it == m_cameras.end() || it->second.stamp > stamp)
        return;
    Plenova::VideoImg frame;
    const bool fetched = m_hooks.fetch && m_hooks.fetch(cam, frame);
    if (fetched)
        it->second.stamp = frame.stamp;
    // A view may leave (or others join) while it takes the frame: hand it only to views still
    // registered, and look the entry up afresh each time.
    const std::vector<KVideoHelper*> views = it->second.views;
    for (KVideoHelper* view : views) {
        auto now = m_cameras.find(cam);
        if (now == m_cameras.end())
            break;
        const std::vector<KVideoHelper*>& current = now->second.views;
        if (std::find(current.begin(), current.end(), view) == current.end())
            continue;
        if (fetched)
            view->setVideoFrame(frame);
        else
            view->clearVideoFrame();
    }
}

std::vector<KVideoHelper*> VideoViewRegistry::viewsOf(const Plenova::UsrCamID& cam) const {
    auto it = m_cameras.find(cam);
    return it == m_cameras.end() ? std::vector<KVideoHelper*>() : it->second.views;
}

quint64 VideoViewRegistry::stampOf(const Plenova::UsrCamID& cam) const {
    auto it = m_cameras.find(cam);
    return it == m_cameras.end() ? 0 : it->second.stamp;
}

std::optional<int> videoPressureIntervalMs(int testing, const QString& rate) {
    if (testing == 0)
        return std::nullopt;
    bool ok = false;
    const float value = rate.trimmed().toFloat(&ok);
    if (!ok || !(value > 0.001f))
        return std::nullopt;
    return int(1000.0f / value);
}

std::optional<Plenova::SubscribeMap> videoPressureTick(int loginState, int videoStatus,
                                                       const Plenova::UsrCamID& defaultCam) {
    if (loginState != 2 || videoStatus <= 1)
        return std::nullopt;
    Plenova::SubscribeMap map;
    if (videoStatus == 2)
        map[defaultCam] = Plenova::SHOW_SMALL;
    return map;
}

}  // namespace confera
