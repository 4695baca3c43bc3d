// The exit watchdog: once armed it ends the process (exit code 0) from its own thread when the
// shutdown takes longer than the armed time, so a hanging engine stop or destructor never keeps a
// finished meeting alive. Arm and cancel from the GUI thread; the slots and the timer run on the
// watchdog's thread, which ends only with the process.
#pragma once

#include <QThread>

class QTimer;

namespace confera {

class QMonitorExitThread : public QThread {
    Q_OBJECT
public:
    // The process-wide watchdog, built on first use (on the GUI thread).
    static QMonitorExitThread* instance();

    // Starts the thread when it is not running, then (re)arms the timer.
    void exitProcessAfter(int ms);
    // Disarms; does not start the thread (a cancel sent before the start is handled first).
    void cancelExit();

signals:
    void s_ExitProcessAfter(int ms);
    void s_CancelExit();

private slots:
    void slot_ExitProcessAfter(int ms);
    void slot_CancelExit();
    void slot_Timeout();

private:
    QMonitorExitThread();
    QTimer* m_timer;
};

}  // namespace confera
