/*
 * Ends the process after a delay unless the countdown is cancelled first. The public calls emit
 * signals, and the slots behind them work the timer in this object's own thread, so a blocked
 * caller does not hold up the exit.
 */
#include "confera_logic/QMonitorExitThread.h"

#include <unistd.h>

#include <QTimer>

#include "confera_shared/MainLog.h"
#include "scrivo/Scrivo.h"

namespace confera {

QMonitorExitThread* QMonitorExitThread::instance() {
    // Never freed: the thread runs until the process ends.
    static QMonitorExitThread* watchdog = new QMonitorExitThread();
    return watchdog;
}

QMonitorExitThread::QMonitorExitThread() : m_timer(new QTimer()) {
    m_timer->setSingleShot(true);
    connect(this, &QMonitorExitThread::s_ExitProcessAfter, this, &QMonitorExitThread::slot_ExitProcessAfter);
    connect(this, &QMonitorExitThread::s_CancelExit, this, &QMonitorExitThread::slot_CancelExit);
    connect(m_timer, &QTimer::timeout, this, &QMonitorExitThread::slot_Timeout);
    // Qt chooses direct or queued delivery at emit time, so emits from other threads are now
    // queued to this one. The parentless timer must follow, as a QTimer has to be started and
    // stopped in its own thread.
    moveToThread(this);
    m_timer->moveToThread(this);
}

void QMonitorExitThread::exitProcessAfter(int ms) {
    if (!isRunning())
        start(QThread::InheritPriority);
    emit s_ExitProcessAfter(ms);
}

void QMonitorExitThread::cancelExit() { emit s_CancelExit(); }

void QMonitorExitThread::slot_ExitProcessAfter(int ms) {
    mainLogDebug("meetingApp start exit monitor...");
    m_timer->start(ms);
}

void QMonitorExitThread::slot_CancelExit() {
    mainLogDebug("meetingApp cancel exit monitor!");
    m_timer->stop();
}

void QMonitorExitThread::slot_Timeout() {
    mainLogWarn("meetingApp killed by monitor!");
    // Has to precede _exit, which skips destructors and atexit handlers.
    ScrivoClose();
    _exit(0);
}

}  // namespace confera
