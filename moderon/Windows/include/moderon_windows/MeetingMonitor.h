// Watches the meeting application the engine started: asks the engine every 3 seconds and reports
// a running meeting on each poll and its end once. GUI thread only.
#pragma once

#include <QObject>
#include <QTimer>

#include "moderon_logic/WatchRules.h"

namespace moderon {

class MeetingMonitor : public QObject {
    Q_OBJECT
public:
    explicit MeetingMonitor(QObject* parent = nullptr);
    ~MeetingMonitor() override;
    // Polls every intervalMs from now on (the first poll one interval later).
    void start(int intervalMs = kMeetingPollMs);
    bool running() const { return m_watch.running(); }

signals:
    void s_meetingHasOver();
    void s_meetingIsRunning();

public slots:
    void slot_startMonitor();

private:
    QTimer m_timer;
    MeetingWatch m_watch;
};

}  // namespace moderon
