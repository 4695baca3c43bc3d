#include "confera_logic/CCpuUsage.h"

#include <QFile>
#include <QTimerEvent>

namespace confera {

CCpuUsage* CCpuUsage::instance() {
    // Never freed: the sampler runs until the process ends.
    static CCpuUsage* sampler = new CCpuUsage(QStringLiteral("/proc/stat"));
    return sampler;
}

CCpuUsage::CCpuUsage(const QString& statPath) : m_statPath(statPath) {
    setObjectName(QStringLiteral("CCpuUsage"));
    m_havePrevious = readTimes(m_previous);
    moveToThread(this);
}

bool CCpuUsage::readTimes(CpuTimes& out) const {
    QFile file(m_statPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return parseCpuTimes(file.readAll(), out);
}

void CCpuUsage::sample() {
    CpuTimes now;
    if (!readTimes(now))
        return;
    if (m_havePrevious) {
        int load = cpuLoadPercent(m_previous, now);
        if (load >= 0)
            m_load.store(load, std::memory_order_relaxed);
    }
    m_previous = now;
    m_havePrevious = true;
}

void CCpuUsage::run() {
    applyThreadName();
    int timer = startTimer(1000);
    exec();
    killTimer(timer);
}

void CCpuUsage::timerEvent(QTimerEvent*) { sample(); }

void startThreadIfStopped(QThread* thread) {
    if (thread && !thread->isRunning())
        thread->start(QThread::InheritPriority);
}

}  // namespace confera
