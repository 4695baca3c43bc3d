/*
 * Counts who answered a roll call and how long it has run, and supplies its translated texts.
 * start() stores the time that later tick() calls measure from; the text functions keep no state
 * and are handed the numbers.
 */
#include "confera_classroom_logic/RollCallRules.h"

#include <QCoreApplication>

namespace confera {

namespace {
QString RollCallText(const char* text) { return QCoreApplication::translate("RollCallUI", text); }
}  // namespace

RollCallTally::RollCallTally(Clock clock) : m_clock(std::move(clock)) {}

// Without a clock passed in, the system's local time is used.
QDateTime RollCallTally::now() const { return m_clock ? m_clock() : QDateTime::currentDateTime(); }

void RollCallTally::start() {
    m_start = now();
    m_replies.clear();
    m_elapsed = 0;
}

// Recomputed from the start time, not incremented, so late or missed ticks cause no drift.
void RollCallTally::tick() { m_elapsed = int(m_start.secsTo(now())); }

// False for the local member's own echo and for a repeated reply, so true means the count has just
// grown.
bool RollCallTally::addReply(short memberId, short localId) {
    if (isOwnRollCallEcho(memberId, localId) || m_replies.contains(memberId))
        return false;
    m_replies.insert(memberId);
    return true;
}

void RollCallTally::clear() {
    m_replies.clear();
    m_elapsed = 0;
}

QString rollCallIdleButtonText() { return RollCallText("Start roll call"); }

QString rollCallStartButtonText() { return RollCallText("start roll call"); }

QString rollCallStopButtonText() { return RollCallText("stop roll call"); }

QString rollCallIdleDesc() { return RollCallText("Click start roll call"); }

QString rollCallRunningDesc(int elapsedSeconds) {
    return RollCallText("Roll Call duration:%1 seconds").arg(elapsedSeconds);
}

QString rollCallReplyLine(int replies) { return RollCallText("Reply person: %1").arg(replies); }

QString rollCallTotalLine(int replies) { return RollCallText("totally %1 reply").arg(replies); }

QString rollCallNotStartedDesc() { return RollCallText("The roll call hasn't started yet"); }

QString rollCallOtherStartedDesc(const QString& name) {
    // A single arg() call substitutes once, so a %1 inside the name stays as typed.
    return RollCallText("\"%1\"It is roll calling now!").arg(name);
}

QString rollCallOtherStoppedDesc(const QString& name) {
    return RollCallText("\"%1\"Start the roll call has stopped!").arg(name);
}

QString checkInDurationText(int seconds) {
    // Two digits is a minimum width: 6000 seconds give 100:00.
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace confera
