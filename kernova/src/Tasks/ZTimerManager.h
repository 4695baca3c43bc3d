// Millisecond timers of the platform thread. Every operation may be called from any thread: on the
// platform thread it acts at once, elsewhere the caller waits until the platform thread has done it.
// A timer id of 0 means no timer. While a cap is set (logout), every one-shot timer fires within
// the cap.
#pragma once

#include <atomic>
#include <map>

#include <QObject>

#include "Tasks/ZTimerListener.h"

class ZTimerManager : public QObject {
public:
    static ZTimerManager& instance();

    int addTimer(int msec, ZTimerListener* listener);
    int addSingleTimer(int msec, ZTimerListener* listener);
    void removeTimer(int timerId);
    void resetMaxInterval(int msec);

    // Divides every interval (tests run the 30 s, 90 s and 300 s limits in a fraction of the time).
    void setTimeScale(int divisor) { m_scale = divisor > 0 ? divisor : 1; }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    struct Entry {
        int singleShot = 1;
        ZTimerListener* listener = nullptr;
    };

    ZTimerManager();
    int scaled(int msec) const;
    int start(int msec, ZTimerListener* listener, bool single);
    void fire(ZTimerListener* listener, int id);

    std::map<int, Entry> m_timers;
    std::map<int, Entry> m_firing;  // one-shot timers a cap's expiry is firing
    int m_maxInterval = -1;
    int m_capTimer = 0;
    std::atomic<int> m_scale{1};
};
