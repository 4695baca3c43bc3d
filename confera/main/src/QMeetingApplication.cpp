#include "confera/QMeetingApplication.h"

#include <QInputMethodEvent>
#include <QTimer>

#include "win/Time.h"

namespace confera {

namespace {
int g_meetingAppArgc = 0;
}

QMeetingApplication::QMeetingApplication()
    : QApplication(g_meetingAppArgc, nullptr), m_clock(GetTickCount()), m_autoExitTimer(new QTimer(this)) {
    connect(m_autoExitTimer, &QTimer::timeout, this, &QMeetingApplication::s_systemAutoExit);
}

QMeetingApplication::~QMeetingApplication() = default;

bool QMeetingApplication::autoExitTimerRunning() const { return m_autoExitTimer->isActive(); }

bool QMeetingApplication::notify(QObject* receiver, QEvent* event) {
    const int type = event->type();
    const ActivityEffect effect = activityEffect(type);
    if (effect.mousePressed)
        emit s_appMousePressed(receiver);
    if (m_clock.onEffect(effect, GetTickCount()))
        m_autoExitTimer->start(m_clock.autoExitSecs() * 1000);
    if (type == QEvent::InputMethod) {
        // An empty pre-edit keeps its cursor at the start.
        auto* im = static_cast<QInputMethodEvent*>(event);
        if (im->preeditString().isEmpty()) {
            auto& attributes = const_cast<QList<QInputMethodEvent::Attribute>&>(im->attributes());
            for (auto& attribute : attributes) {
                if (attribute.type == QInputMethodEvent::Cursor) {
                    attribute.start = 0;
                    break;
                }
            }
        }
    }
    if (effect.activate)
        emit s_appActivate();
    if (effect.deactivate)
        emit s_appDeactivate();
    return QApplication::notify(receiver, event);
}

}  // namespace confera
