// A meeting core loaded on first use: by the sign-in, a getter of its managers or Load. Until then
// the stanzas and logouts handed to it are held in order and the listeners set are kept; the load
// hands the listeners over first, then what was held, and only then the calls made meanwhile. A core
// that cannot be loaded drops what was held and what comes until a later load succeeds, and its
// getters answer null. HandleXml and Logout from any thread; the load on the thread that uses the
// managers (the UI thread), one load at a time.
#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "Logic/MeetingHost.h"
#include "Logic/MeetingListeners.h"

class CMeetingCoreOnFirstUse : public IMeetingCore, public IMeetingCoreManagers {
public:
    // The core, loaded now when loading is open and it is not loaded yet; null when it is not loaded.
    IMeetingCore* Load();
    bool Loaded() const { return m_core.load() != nullptr; }

    void HandleXml(const std::string& xml) override;
    void Logout() override;
    // Loads the core first.
    void Login(const std::string& account, const std::string& name, const std::string& token) override;
    IMeetingCoreManagers* Managers() override { return this; }

    void SetListener(IMeetingListener* listener) override { Keep(listener); }
    void SetListener(IVideoCallListener* listener) override { Keep(listener); }
    void SetListener(IMemberListener* listener) override { Keep(listener); }
    void SetListener(IVideoListener* listener) override { Keep(listener); }
    void SetListener(IAudioListener* listener) override { Keep(listener); }
    void SetListener(ILiveListener* listener) override { Keep(listener); }
    void SetListener(IMeetingRecordListener* listener) override { Keep(listener); }
    void SetListener(ITransparentListener* listener) override { Keep(listener); }
    void SetListener(IDocDemoManagerListener* listener) override { Keep(listener); }
    void SetListener(IScreenShareListener* listener) override { Keep(listener); }
    void SetListener(IMediaListener* listener) override { Keep(listener); }

    // Each loads the core first.
    IMeetingManager* Meeting() override { return Of(&IMeetingCoreManagers::Meeting); }
    IMemberManager* Member() override { return Of(&IMeetingCoreManagers::Member); }
    IVideoManager* Video() override { return Of(&IMeetingCoreManagers::Video); }
    IAudioManager* Audio() override { return Of(&IMeetingCoreManagers::Audio); }
    IMeetingRecordManager* MeetingRecord() override { return Of(&IMeetingCoreManagers::MeetingRecord); }
    IDocDemoManager* DocDemo() override { return Of(&IMeetingCoreManagers::DocDemo); }
    IScreenShareManager* ScreenShare() override { return Of(&IMeetingCoreManagers::ScreenShare); }
    IMediaManager* Media() override { return Of(&IMeetingCoreManagers::Media); }
    IVideoCallManager* VideoCall() override { return Of(&IMeetingCoreManagers::VideoCall); }

protected:
    CMeetingCoreOnFirstUse() = default;
    ~CMeetingCoreOnFirstUse() = default;

    // From now the core may be loaded, and the calls are held until it is.
    void OpenLoading();
    // From now nothing is loaded, held or passed on (the listeners of a loaded core still are); the
    // core when it was loaded, else null.
    IMeetingCore* CloseLoading();
    // Loads and starts the core; null when it cannot be (asked again at the next use).
    virtual IMeetingCore* LoadCore() = 0;

private:
    using Listeners = std::tuple<std::optional<IMeetingListener*>, std::optional<IVideoCallListener*>,
                                 std::optional<IMemberListener*>, std::optional<IVideoListener*>,
                                 std::optional<IAudioListener*>, std::optional<ILiveListener*>,
                                 std::optional<IMeetingRecordListener*>, std::optional<ITransparentListener*>,
                                 std::optional<IDocDemoManagerListener*>,
                                 std::optional<IScreenShareListener*>, std::optional<IMediaListener*>>;

    template <class Listener>
    void Keep(Listener* listener) {
        if (!m_passing.load()) {
            std::lock_guard<std::mutex> lock(m_lock);
            if (!m_passing.load()) {
                std::get<std::optional<Listener*>>(m_listeners) = listener;
                return;
            }
        }
        if (IMeetingCoreManagers* managers = m_core.load()->Managers())
            managers->SetListener(listener);
    }
    // call(core) now when what was held is handed over, else held (or dropped when nothing can load).
    template <class Call>
    void Pass(Call&& call) {
        if (!m_passing.load()) {
            std::lock_guard<std::mutex> lock(m_lock);
            if (!m_passing.load()) {
                if (m_open && !m_failed)
                    m_held.emplace_back(std::forward<Call>(call));
                return;
            }
        }
        if (m_open)
            call(*m_core.load());
    }
    template <class Manager>
    Manager* Of(Manager* (IMeetingCoreManagers::*getter)()) {
        IMeetingCore* core = Load();
        IMeetingCoreManagers* managers = core ? core->Managers() : nullptr;
        return managers ? (managers->*getter)() : nullptr;
    }

    std::mutex m_loading;  // one load at a time, taken before m_lock
    std::mutex m_lock;
    std::atomic<bool> m_open{false};
    bool m_failed = false;  // guarded by m_lock: the last load failed
    std::atomic<IMeetingCore*> m_core{nullptr};
    std::atomic<bool> m_passing{false};                     // set under m_lock once all was handed over
    std::deque<std::function<void(IMeetingCore&)>> m_held;  // guarded by m_lock
    Listeners m_listeners;                                  // guarded by m_lock: set, not handed over
};
