/*
 * Puts off loading the meeting core until Load is called, as Login does, and holds listeners and
 * calls that come earlier. Load creates the core, hands over what was held and then opens the
 * direct path through m_passing. Loading is serialised by m_loading, while m_lock guards the held
 * state and is taken second.
 */
#include "Logic/MeetingCoreOnFirstUse.h"

IMeetingCore* CMeetingCoreOnFirstUse::Load() {
    if (IMeetingCore* core = m_core.load())
        return core;
    std::lock_guard<std::mutex> loading(m_loading);
    // Another thread may have finished loading while this one waited for the mutex.
    if (IMeetingCore* core = m_core.load())
        return core;
    if (!m_open)
        return nullptr;
    IMeetingCore* core = LoadCore();
    std::unique_lock<std::mutex> lock(m_lock);
    m_failed = !core;
    // A failed load drops the held calls.
    if (!core) {
        m_held.clear();
        return nullptr;
    }
    m_core.store(core);
    // Handed over outside the lock: the core may call its listeners at once, and they reach for its
    // managers. What comes meanwhile is held and handed over in the next round.
    for (;;) {
        Listeners listeners = std::exchange(m_listeners, Listeners());
        std::deque<std::function<void(IMeetingCore&)>> held = std::exchange(m_held, {});
        const bool none = std::apply([](const auto&... kept) { return (!kept && ...); }, listeners);
        if (none && held.empty())
            break;
        lock.unlock();
        if (IMeetingCoreManagers* managers = core->Managers())
            std::apply(
                [managers](const auto&... kept) { ((kept ? managers->SetListener(*kept) : void()), ...); },
                listeners);
        for (const auto& call : held)
            call(*core);
        lock.lock();
    }
    // Set while m_lock is held and after a round that found nothing waiting, so a direct call
    // cannot overtake a held one.
    m_passing.store(true);
    return core;
}

void CMeetingCoreOnFirstUse::HandleXml(const std::string& xml) {
    if (m_passing.load()) {
        if (m_open)
            m_core.load()->HandleXml(xml);
        return;
    }
    // The text is captured by value because the call may be held after this method returns.
    Pass([xml](IMeetingCore& core) { core.HandleXml(xml); });
}

void CMeetingCoreOnFirstUse::Logout() {
    Pass([](IMeetingCore& core) { core.Logout(); });
}

void CMeetingCoreOnFirstUse::Login(const std::string& account, const std::string& name,
                                   const std::string& token) {
    if (Load())
        Pass([account, name, token](IMeetingCore& core) { core.Login(account, name, token); });
}

void CMeetingCoreOnFirstUse::OpenLoading() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_open = true;
}

// Waits for a load in progress, then drops held calls. The result is null if no core was loaded.
IMeetingCore* CMeetingCoreOnFirstUse::CloseLoading() {
    std::lock_guard<std::mutex> loading(m_loading);
    std::lock_guard<std::mutex> lock(m_lock);
    m_open = false;
    m_held.clear();
    return m_core.load();
}
