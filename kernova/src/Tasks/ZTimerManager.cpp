/*
 * Maps Qt timer ids to listeners and calls the listener when its timer expires. The maps and the
 * cap are used only inside executeTask or timerEvent, so they stay on the platform thread and need
 * no lock. A one-shot timer leaves m_timers before its listener is called; a repeating one stays
 * until removeTimer. A cap arms one extra timer, whose expiry fires the waiting one-shot timers
 * together.
 */
#include "Tasks/ZTimerManager.h"

#include <QTimerEvent>

#include "kernova_data/KernovaLog.h"
#include "UniversalPlatform.h"

ZTimerManager& ZTimerManager::instance() {
    static ZTimerManager manager;
    return manager;
}

// Qt starts, kills and delivers timers only in the thread their object lives in.
ZTimerManager::ZTimerManager() { moveToThread(&UniversalPlatform::instance()); }

int ZTimerManager::scaled(int msec) const {
    // With a scale of 100, 30000 becomes 300; 50 would become 0 and is raised to 1.
    int value = msec / m_scale.load();
    return value > 0 || msec <= 0 ? value : 1;
}

int ZTimerManager::start(int msec, ZTimerListener* listener, bool single) {
    int id = 0;
    UniversalPlatform::instance().executeTask([&] {
        int interval = single && m_maxInterval > 0 ? m_maxInterval : msec;
        id = startTimer(scaled(interval), Qt::CoarseTimer);
        if (id != 0)
            m_timers[id] = Entry{single ? 1 : 0, listener};
    });
    return id;
}

int ZTimerManager::addTimer(int msec, ZTimerListener* listener) { return start(msec, listener, false); }

int ZTimerManager::addSingleTimer(int msec, ZTimerListener* listener) { return start(msec, listener, true); }

void ZTimerManager::removeTimer(int timerId) {
    if (timerId == 0)
        return;
    UniversalPlatform::instance().executeTask([&] {
        // A timer in m_firing is already killed and out of m_timers, so erasing it here is enough
        // to cancel it.
        m_firing.erase(timerId);
        auto it = m_timers.find(timerId);
        if (it == m_timers.end())
            return;
        m_timers.erase(it);
        killTimer(timerId);
    });
}

void ZTimerManager::resetMaxInterval(int msec) {
    UniversalPlatform::instance().executeTask([&] {
        // A new cap while the cap timer runs changes the interval of later one-shot timers, not
        // that timer's expiry.
        m_maxInterval = msec;
        if (msec <= 0) {
            if (m_capTimer != 0) {
                killTimer(m_capTimer);
                m_capTimer = 0;
            }
        } else if (m_capTimer == 0) {
            m_capTimer = startTimer(scaled(msec), Qt::CoarseTimer);
        }
    });
}

void ZTimerManager::timerEvent(QTimerEvent* event) {
    const int id = event->timerId();
    if (id == m_capTimer) {
        m_capTimer = 0;
        killTimer(id);
        // Fire every one-shot timer now, in ascending id order; a listener may arm new ones.
        for (auto it = m_timers.begin(); it != m_timers.end();) {
            if (it->second.singleShot) {
                killTimer(it->first);
                m_firing.insert(*it);
                it = m_timers.erase(it);
            } else {
                ++it;
            }
        }
        // A listener may remove a timer that is still due (its task ended): it then does not fire.
        while (!m_firing.empty()) {
            auto first = m_firing.begin();
            const int dueId = first->first;
            const Entry entry = first->second;
            m_firing.erase(first);
            fire(entry.listener, dueId);
        }
        return;
    }
    auto it = m_timers.find(id);
    if (it == m_timers.end()) {
        killTimer(id);
        return;
    }
    // Copied, because the erase below or a removeTimer call by the listener destroys the map's
    // entry.
    Entry entry = it->second;
    if (entry.singleShot) {
        m_timers.erase(it);
        killTimer(id);
    }
    fire(entry.listener, id);
}

void ZTimerManager::fire(ZTimerListener* listener, int id) {
    if (!listener)
        return;
    try {
        listener->timeout(id);
    } catch (const std::exception& e) {
        KLOG(2, "uncaught exception " << e.what());
    } catch (...) {
        KLOG(2, "uncaught unknown exception");
    }
}
