/*
 * Simulates a live broadcast that can be started, stopped and queried. Calls are recorded with
 * PlenovaRecord, except setLiveElapsed, and work on two shared values: the flag m_on and the start
 * time m_liveSince. State changes at once, while the signals that report it follow in a task
 * handed to PlenovaPost. An answer scripted for a PlenovaAnswer key takes the place of the default
 * written beside it, which lets a refusal or a silent engine be played.
 */
#include "plenova/CBroadCast.h"

#include <QDateTime>

#include "plenova/PlenovaControl.h"

namespace {
// The kind of an answer: 1 answers a start, 0 a stop.
constexpr int kStartAnswer = 1;
constexpr int kStopAnswer = 0;
}  // namespace

void CBroadCast::start(const Plenova::BroadcastConfig* config) {
    PlenovaRecord(
        "CBroadCast", "start",
        config ? QStringLiteral("%1,%2").arg(config->value).arg(config->flag) : QStringLiteral("null"));
    const auto code = PlenovaAnswer("CBroadCast::start", PLENOVA_OK);
    // A start while already live leaves m_liveSince alone, so the elapsed time keeps counting from
    // the first start.
    if (code == PLENOVA_OK && !m_on) {
        m_on = true;
        m_liveSince = QDateTime::currentMSecsSinceEpoch();
    }
    const int audience = PlenovaAnswer("CBroadCast::audience", 1);
    // With this answer scripted to false no signal follows, although m_on may already have changed
    // above.
    if (!PlenovaAnswer("CBroadCast::answer", true))
        return;
    PlenovaPost([this, code, audience] {
        emit s_startBroadCastRsp(code);
        if (code != PLENOVA_OK) {
            emit s_modifyBroadCastEx(kStartAnswer, code);
            return;
        }
        emit s_modifyBroadCastRsp(kStartAnswer);
        emit s_numberChanged(audience);
    });
}

void CBroadCast::stop() {
    PlenovaRecord("CBroadCast", "stop", QString());
    // The old state is saved before it is cleared, because the posted task must tell a real stop
    // from a stop with nothing live; the latter is answered with PLENOVA_ERR_REFUSED.
    const bool was = m_on;
    m_on = false;
    if (!PlenovaAnswer("CBroadCast::answer", true))
        return;
    PlenovaPost([this, was] {
        emit s_stopBroadCastRsp(was ? PLENOVA_OK : PLENOVA_ERR_REFUSED);
        if (!was) {
            emit s_modifyBroadCastEx(kStopAnswer, PLENOVA_ERR_REFUSED);
            return;
        }
        emit s_modifyBroadCastRsp(kStopAnswer);
        emit s_numberChanged(0);
    });
}

bool CBroadCast::isBroadcasting() {
    PlenovaRecord("CBroadCast", "isBroadcasting", QString());
    return m_on;
}

int CBroadCast::getLiveDefinition() {
    PlenovaRecord("CBroadCast", "getLiveDefinition", QString());
    return m_definition;
}

void CBroadCast::setLiveDefinition(int code) {
    PlenovaRecord("CBroadCast", "setLiveDefinition", QString::number(code));
    m_definition = code;
}

bool CBroadCast::isPushStream() {
    PlenovaRecord("CBroadCast", "isPushStream", QString());
    return m_push;
}

void CBroadCast::setPushStream(bool push) {
    PlenovaRecord("CBroadCast", "setPushStream", push ? QStringLiteral("1") : QStringLiteral("0"));
    m_push = push;
}

void CBroadCast::start(const QVariant&) { start(static_cast<const Plenova::BroadcastConfig*>(nullptr)); }

void CBroadCast::stop(const QVariant&) { stop(); }

int CBroadCast::getLiveElapsed() {
    PlenovaRecord("CBroadCast", "getLiveElapsed", QString());
    if (!m_on)
        return 0;
    return int(QDateTime::currentMSecsSinceEpoch() - m_liveSince);
}

void CBroadCast::genPlaybackVideo(const QVariant&) {
    PlenovaRecord("CBroadCast", "genPlaybackVideo", QString());
}

void CBroadCast::setLiveElapsed(int ms) {
    // Backdates the start: with ms 60000, getLiveElapsed returns about 60000 at once and grows
    // from there. No signal is emitted.
    m_on = true;
    m_liveSince = QDateTime::currentMSecsSinceEpoch() - ms;
}
