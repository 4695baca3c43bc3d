/*
 * Simulates logging in to a meeting and out of it. login sets m_state to 1 and posts the rest: on
 * failure the state returns to 0, on success the scripted meeting is played, the state becomes 2
 * and the signals go out before the members arrive. The other getters and requests answer with
 * scripted values or simple defaults.
 */
#include "plenova/CLoginMgr.h"

#include <QDateTime>

#include "Answering.h"
#include "PlenovaLink.h"
#include "ScriptPlayer.h"
#include "plenova/Plenova.h"

namespace {

void Record(const char* op, const QString& args = QString()) { PlenovaRecord("CLoginMgr", op, args); }

QString MapText(const std::map<std::string, std::string>& map) {
    QStringList parts;
    for (const auto& [key, value] : map)
        parts << QString::fromStdString(key + "=" + value);
    return parts.join(';');
}

}  // namespace

bool CLoginMgr::setProxy(const Plenova::ProxyDat& proxy) {
    Record("setProxy", QStringLiteral("%1,%2,%3,%4,%5")
                           .arg(proxy.type)
                           .arg(QString::fromStdString(proxy.s1), QString::fromStdString(proxy.s2),
                                QString::fromStdString(proxy.s3), QString::fromStdString(proxy.s4)));
    return PlenovaAnswer("CLoginMgr::setProxy", true);
}

void CLoginMgr::login(const QString& token, const std::map<std::string, std::string>& props) {
    Record("login", token + "," + MapText(props));
    m_state = 1;
    const auto code = PlenovaAnswer("CLoginMgr::login", PLENOVA_OK);
    // The meeting asked for is worked out now, because the posted task no longer has the token.
    const PlenovaMeetingScript::Request requested = PlenovaMeetingScript::request(token);
    const auto jid = props.find("_jid");
    // Without a "_jid" property the own id is an empty string; it is passed on in that form.
    const std::string ownJid = jid == props.end() ? std::string() : jid->second;
    PlenovaPost([this, code, requested, ownJid] {
        if (code != PLENOVA_OK) {
            m_state = 0;
            emit s_loginFailed(code);
            return;
        }
        // Order matters here: the meeting is played and m_state is 2 before s_loginSuccess, so
        // slots can already query them. The members follow after the signals, and the link is
        // joined last.
        PlenovaPlayScriptedMeeting(requested, ownJid);
        m_state = 2;
        ++m_successCount;
        emit s_loginSuccess();
        emit s_afterLoginSuccess();
        emit s_loginStateChanged();
        PlenovaPlayScriptedMembers(ownJid);
        // An answer scripted for getMeetingID also decides which meeting the link joins; without
        // one it is the meeting from the request.
        PlenovaLink::Join(PlenovaAnswer("CLoginMgr::getMeetingID", requested.meeting), ownJid);
    });
}

QString CLoginMgr::getCurrentNBMT() {
    Record("getCurrentNBMT");
    return PlenovaAnswer("CLoginMgr::getCurrentNBMT", QString());
}

void CLoginMgr::logout() {
    Record("logout");
    // The state, the video and the link are dropped before returning; only the signal waits.
    // m_successCount is kept, so it counts logins across logouts.
    m_state = 0;
    getVideoMgrInstance()->leaveMeeting();
    PlenovaLink::Leave();
    PlenovaPost([this] { emit s_loginStateChanged(); });
}

void CLoginMgr::endMeet() {
    Record("endMeet");
    // Only signals are sent. m_state stays as it is, and leaving the meeting is the work of
    // logout.
    PlenovaPost([this] {
        emit s_endMeetResult(PLENOVA_OK);
        emit s_meetStoped();
    });
}

void CLoginMgr::cancelAutoEnd() {
    Record("cancelAutoEnd");
    PlenovaPost([this] {
        emit s_cancelAutoEndRslt(PLENOVA_OK);
        emit s_autoEndCancelled();
    });
}

int CLoginMgr::getState() {
    Record("getState");
    // A scripted answer hides m_state from the caller but doesn't change it.
    return PlenovaAnswer("CLoginMgr::getState", m_state);
}

PLENOVA_ANSWERING(CLoginMgr, int, getMeetingID, 0)
// The server's clock is this computer's, unless a test scripts another time.
int CLoginMgr::getCurrentSvrTime() {
    Record("getCurrentSvrTime");
    return PlenovaAnswer("CLoginMgr::getCurrentSvrTime", int(QDateTime::currentSecsSinceEpoch()));
}
PLENOVA_ANSWERING(CLoginMgr, QString, GetMeetStopperName, QString())
PLENOVA_ANSWERING(CLoginMgr, std::string, getMeetStopReason, std::string())
PLENOVA_ANSWERING(CLoginMgr, int, getNetType, 0)
PLENOVA_ANSWERING(CLoginMgr, bool, IsWirelessNet, false)
PLENOVA_ANSWERING(CLoginMgr, int, getConnectedAccessID, 0)
PLENOVA_ANSWERING(CLoginMgr, bool, IsLoginChangeToVisitor, false)
PLENOVA_ANSWERING(CLoginMgr, bool, isLoginAsMeetingBridge, false)
PLENOVA_ANSWERING(CLoginMgr, bool, isLoginAsMonitorBridge, false)
PLENOVA_ANSWERING(CLoginMgr, int, getConnectionType, 0)

int CLoginMgr::loginSuccessCount() {
    Record("loginSuccessCount");
    return PlenovaAnswer("CLoginMgr::loginSuccessCount", m_successCount);
}
