#include "moderon_logic/LineOffCountdown.h"

#include <QCoreApplication>

#include "moderon_logic/MgrTexts.h"

namespace moderon {

void LineOffCountdown::start(int code) {
    m_state = State::Counting;
    m_code = code;
    m_secondsLeft = 31;
    tick();
}

bool LineOffCountdown::tick() {
    if (m_state != State::Counting)
        return false;
    if (m_secondsLeft > 0)
        --m_secondsLeft;
    if (m_secondsLeft > 0)
        return false;
    m_state = State::Reconnecting;
    m_code = 11000;
    m_secondsLeft = 0;
    return true;
}

void LineOffCountdown::reset() {
    m_state = State::Idle;
    m_secondsLeft = 0;
}

QString LineOffCountdown::text() const {
    switch (m_state) {
    case State::Counting:
        return QCoreApplication::translate(
                   "LineOffPage", "Disconnected from the server(%1), automatic reconnect after %2 seconds.")
            .arg(getMgrErrDesc(m_code))
            .arg(m_secondsLeft);
    case State::Reconnecting: return QCoreApplication::translate("LineOffPage", "Reconnecting the server...");
    case State::Idle: break;
    }
    return QCoreApplication::translate("LineOffPage", "Disconnected from the server.");
}

}  // namespace moderon
