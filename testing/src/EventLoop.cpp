/*
 * Lets a test wait while Qt events keep running on its thread: PumpUntil stops at a condition or a
 * time-out, PumpFor after a fixed time.
 */
#include "testing/EventLoop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

namespace vt::test {

bool PumpUntil(const std::function<bool()>& pred, std::chrono::milliseconds timeout) {
    auto end = std::chrono::steady_clock::now() + timeout;
    while (!pred()) {
        // The condition is asked once more, so one met during the last pass is not reported as a
        // time-out.
        if (std::chrono::steady_clock::now() >= end)
            return pred();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Delivers what the handlers have just posted before the condition is asked again.
        QCoreApplication::sendPostedEvents();
        QThread::usleep(200);
    }
    return true;
}

void PumpFor(std::chrono::milliseconds duration) {
    auto end = std::chrono::steady_clock::now() + duration;
    // Whatever is pending runs even for a zero duration.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
    while (std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::usleep(200);
    }
}

}  // namespace vt::test
