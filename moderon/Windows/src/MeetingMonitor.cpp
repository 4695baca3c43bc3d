#include "moderon_windows/MeetingMonitor.h"

#include "plenovamgr/MeetingMgr.h"

namespace moderon {

MeetingMonitor::MeetingMonitor(QObject* parent) : QObject(parent) {
    connect(&m_timer, &QTimer::timeout, this, &MeetingMonitor::slot_startMonitor);
}

MeetingMonitor::~MeetingMonitor() {
    if (m_timer.isActive())
        m_timer.stop();
}

void MeetingMonitor::start(int intervalMs) { m_timer.start(intervalMs); }

void MeetingMonitor::slot_startMonitor() {
    switch (m_watch.poll(GetMeetingMgr()->isMeetingRunning())) {
    case MeetingPollReport::Running: emit s_meetingIsRunning(); break;
    case MeetingPollReport::Ended: emit s_meetingHasOver(); break;
    case MeetingPollReport::Nothing: break;
    }
}

}  // namespace moderon
