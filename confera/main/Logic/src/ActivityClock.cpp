#include "confera_logic/ActivityClock.h"

#include <QEvent>

#include "confera_logic/ShellRules.h"

namespace confera {

ActivityEffect activityEffect(int eventType) {
    ActivityEffect effect;
    switch (eventType) {
    case QEvent::MouseButtonPress:
        effect.mousePressed = true;
        effect.counted = true;
        effect.input = true;
        break;
    case QEvent::MouseMove: effect.counted = true; break;
    case QEvent::KeyPress:
    case QEvent::Wheel:
        effect.counted = true;
        effect.input = true;
        break;
    case QEvent::ApplicationActivate: effect.activate = true; break;
    case QEvent::ApplicationDeactivate: effect.deactivate = true; break;
    default: break;
    }
    return effect;
}

bool ActivityClock::onEffect(const ActivityEffect& effect, uint32_t now) {
    if (effect.counted) {
        m_lastActivity = now;
        if (effect.input)
            m_lastInput = now;
    }
    if (effect.activate) {
        m_active = true;
        m_lastActivity = now;
        m_lastInput = now;
    }
    if (effect.deactivate)
        m_active = false;
    return effect.counted;
}

void ActivityClock::setAutoExitSecs(int secs) { m_autoExitSecs = normalizeAutoExitSecs(secs); }

}  // namespace confera
