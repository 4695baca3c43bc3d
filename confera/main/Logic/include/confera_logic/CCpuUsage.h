// The system-wide CPU load sampler: once a second on its own thread it reads the processors'
// times and publishes the busy share in percent (-1 until the first measurement). The load is an
// atomic, read from any thread.
#pragma once

#include <atomic>

#include <QString>

#include "confera_logic/SystemInfo.h"
#include "qtutil/QNamedThread.h"

namespace confera {

class CCpuUsage : public qtutil::QNamedThread {
    Q_OBJECT
public:
    // The process-wide sampler over /proc/stat, built on first use, not started.
    static CCpuUsage* instance();

    // A sampler over another times file (tests).
    explicit CCpuUsage(const QString& statPath);

    int load() const { return m_load.load(std::memory_order_relaxed); }

    // One measurement against the previous sample; a failed read changes nothing.
    void sample();

protected:
    void run() override;
    void timerEvent(QTimerEvent* event) override;

private:
    bool readTimes(CpuTimes& out) const;

    QString m_statPath;
    std::atomic<int> m_load{-1};
    CpuTimes m_previous;
    bool m_havePrevious = false;
};

// Starts the thread with inherited priority unless it runs.
void startThreadIfStopped(QThread* thread);

}  // namespace confera
