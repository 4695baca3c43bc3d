// Confera's application object: watches every event for user activity and raises the auto-exit
// signal after a set time without any. GUI thread only.
#pragma once

#include <QApplication>

#include "confera_logic/ActivityClock.h"

class QTimer;

namespace confera {

class QMeetingApplication : public QApplication {
    Q_OBJECT
public:
    QMeetingApplication();
    ~QMeetingApplication() override;

    // Seconds without activity before s_systemAutoExit(); see normalizeAutoExitSecs. Does not
    // start the timer: only counted user events do.
    void setAutoExitSecs(int secs) { m_clock.setAutoExitSecs(secs); }
    int autoExitSecs() const { return m_clock.autoExitSecs(); }
    bool isActive() const { return m_clock.active(); }
    uint32_t lastActivityTick() const { return m_clock.lastActivity(); }
    uint32_t lastInputTick() const { return m_clock.lastInput(); }
    bool autoExitTimerRunning() const;

    bool notify(QObject* receiver, QEvent* event) override;

signals:
    void s_appActivate();
    void s_appDeactivate();
    void s_systemAutoExit();
    void s_appMousePressed(QObject* receiver);

private:
    ActivityClock m_clock;
    QTimer* m_autoExitTimer;
};

}  // namespace confera
