/*
 * Simulates the meeting's chat: sending, history, approval, deletion and the ban on single
 * members. A sent message gets its verdict in sendMsg, passes through a posted task and perhaps
 * the m_held list, and reaches Deliver, which stores it and emits it or reports the failure.
 * m_history is ordered by sn and serves paging, approval and deletion alike. The play methods act
 * for the other side of the meeting: they change the same state but emit at once instead of
 * posting.
 */
#include "plenova/CIMMgr.h"

#include "plenova/CMemberMgr.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"

namespace {

void ChatRecord(const char* op, const QString& args = QString()) { PlenovaRecord("CIMMgr", op, args); }

// Option 20: messages of ordinary members wait for a moderator's approval.
constexpr BYTE kChatNeedsApprovalOption = 20;

}  // namespace

CIMMgr::CIMMgr() {
    // Registered types can travel as arguments through queued signal connections, which look them
    // up by name.
    qRegisterMetaType<Plenova::InIMMsgInfo>("Plenova::InIMMsgInfo");
    qRegisterMetaType<Plenova::OutIMMsgInfo>("Plenova::OutIMMsgInfo");
    qRegisterMetaType<Plenova::outMsgList>("Plenova::outMsgList");
    qRegisterMetaType<PLENOVA_ERR_DEF>("PLENOVA_ERR_DEF");
}

bool CIMMgr::isForbidChat(short termId) {
    ChatRecord("isForbidChat", QString::number(termId));
    return PlenovaAnswer("CIMMgr::isForbidChat", m_forbidden.contains(termId));
}

bool CIMMgr::isIMForbidden(short termId) {
    ChatRecord("isIMForbidden", QString::number(termId));
    return PlenovaAnswer("CIMMgr::isIMForbidden", m_forbidden.contains(termId));
}

void CIMMgr::setForbidChat(short termId, bool forbidden) {
    if (forbidden)
        m_forbidden.insert(termId);
    else
        m_forbidden.remove(termId);
}

// Returns the task id at once; the outcome comes later by signal, and only a failure carries that
// id and the cookie back.
int CIMMgr::sendMsg(const Plenova::InIMMsgInfo& info, const QVariant& cookie) {
    ChatRecord("sendMsg",
               QStringLiteral("%1,%2").arg(info.toTermId).arg(QString::fromStdString(info.content)));
    CMemberMgr* members = getMemberInstance();
    SendResult result;
    result.taskId = m_nextTask++;
    result.cookie = cookie;
    result.echo.fromTermId = members->myTermId();
    result.echo.fromNickname = members->nicknameQuietly(result.echo.fromTermId).toStdString();
    result.echo.actor = BYTE(members->actorQuietly(result.echo.fromTermId));
    result.echo.msgInfo = info;
    result.code = PlenovaAnswer("CIMMgr::sendMsg", PLENOVA_OK);
    // The ban is checked at the time of sending, so lifting it before delivery doesn't save the
    // message. A scripted error takes precedence over the refusal.
    if (result.code == PLENOVA_OK && m_forbidden.contains(result.echo.fromTermId))
        result.code = PLENOVA_ERR_REFUSED;
    PlenovaPost([this, result] {
        // m_holding is read when the task runs, so holdSends(true) called after sendMsg but before
        // the task still catches the message.
        if (m_holding)
            m_held.append(result);
        else
            Deliver(result);
    });
    return result.taskId;
}

void CIMMgr::Deliver(const SendResult& result) {
    if (result.code != PLENOVA_OK) {
        emit s_sendMsgFail(QString::number(result.taskId), result.echo.msgInfo, result.code, result.cookie);
        return;
    }
    Plenova::OutIMMsgInfo echo = result.echo;
    // Only a sender without role bits has to wait, and only while the option is set. Such a
    // message goes out with flags 0 and is emitted again with bit 1 set once passMsg approves it.
    const bool waits = echo.actor == 0 && getMemberInstance()->hasOptionQuietly(kChatNeedsApprovalOption);
    echo.flags = waits ? 0 : 1;
    // Store works on its own copy, so the number it assigns must be put into the echo before that
    // is emitted.
    echo.sn = Store(echo);
    emit s_receiveMsg(echo);
}

int CIMMgr::Store(Plenova::OutIMMsgInfo message) {
    // A negative sn asks for the next free number, while another one is kept and replaces a
    // message already stored under it.
    if (message.sn < 0)
        message.sn = m_nextSn;
    // The counter only moves forward. With m_nextSn 1, a message with sn 10 raises it to 11, and a
    // later one with sn 4 leaves it at 11.
    m_nextSn = qMax(m_nextSn, message.sn + 1);
    m_history.insert(message.sn, message);
    return message.sn;
}

void CIMMgr::getLastMsg(int beforeSn, int count) {
    ChatRecord("getLastMsg", QStringLiteral("%1,%2").arg(beforeSn).arg(count));
    Plenova::outMsgList page;
    // Pages run backwards from beforeSn, which is itself excluded: with messages 1 to 5, beforeSn
    // 4 and count 2 give 3, then 2. Zero or less starts at the newest message. An empty page is
    // emitted too.
    auto it = beforeSn > 0 ? m_history.lowerBound(beforeSn) : m_history.end();
    while (it != m_history.begin() && int(page.size()) < count) {
        --it;
        page.push_back(it.value());
    }
    PlenovaPost([this, page] { emit s_receiveLastMsg(page); });
}

void CIMMgr::passMsg(int sn) {
    ChatRecord("passMsg", QString::number(sn));
    auto it = m_history.find(sn);
    if (it == m_history.end())
        return;
    it->flags |= 1;
    // The posted task gets a copy, so it still works if the message is deleted in the meantime.
    const Plenova::OutIMMsgInfo passed = it.value();
    PlenovaPost([this, passed] { emit s_receiveMsg(passed); });
}

void CIMMgr::deleteMsg(int sn) {
    ChatRecord("deleteMsg", QString::number(sn));
    PLENOVA_ERR_DEF code = PlenovaAnswer("CIMMgr::deleteMsg", PLENOVA_OK);
    // An unknown sn is refused, so the caller gets a failure signal instead of a deletion that
    // removed nothing.
    if (code == PLENOVA_OK && !m_history.contains(sn))
        code = PLENOVA_ERR_REFUSED;
    if (code != PLENOVA_OK) {
        PlenovaPost([this, sn, code] { emit s_deleteMsgFail(sn, code); });
        return;
    }
    m_history.remove(sn);
    PlenovaPost([this, sn] { emit s_notifyDeleteIMMsg(sn); });
}

void CIMMgr::clearAllMsg() {
    ChatRecord("clearAllMsg");
    // A scripted refusal is silent here: the history stays and no signal is emitted.
    if (PlenovaAnswer("CIMMgr::clearAllMsg", PLENOVA_OK) != PLENOVA_OK)
        return;
    m_history.clear();
    const short operatorId = getMemberInstance()->myTermId();
    PlenovaPost([this, operatorId] { emit s_notifyClearIMMsg(operatorId); });
}

void CIMMgr::setIMForbid(short termId, bool forbid) {
    ChatRecord("setIMForbid", QStringLiteral("%1,%2").arg(termId).arg(forbid));
    const PLENOVA_ERR_DEF code = PlenovaAnswer("CIMMgr::setIMForbid", PLENOVA_OK);
    if (code != PLENOVA_OK) {
        PlenovaPost([this, termId, forbid, code] { emit s_setIMForbidRslt(termId, forbid, code); });
        return;
    }
    // The ban takes effect before the signals, so a slot that asks isForbidChat sees the new
    // state.
    setForbidChat(termId, forbid);
    const short operatorId = getMemberInstance()->myTermId();
    PlenovaPost([this, operatorId, termId, forbid] {
        emit s_setIMForbidRslt(termId, forbid, PLENOVA_OK);
        emit s_notifyIMForbidStatus(operatorId, termId, forbid);
    });
}

void CIMMgr::getForbidList(std::set<short>& termIds) {
    ChatRecord("getForbidList");
    termIds.clear();
    for (short id : m_forbidden)
        termIds.insert(id);
}

void CIMMgr::playForbidList(const QList<short>& termIds) {
    m_forbidden = QSet<short>(termIds.begin(), termIds.end());
    emit s_ForbidListInit();
}

void CIMMgr::playForbidStatus(short operatorId, short termId, bool forbid) {
    setForbidChat(termId, forbid);
    emit s_notifyIMForbidStatus(operatorId, termId, forbid);
}

int CIMMgr::playMessage(const Plenova::OutIMMsgInfo& message) {
    Plenova::OutIMMsgInfo stored = message;
    stored.sn = Store(message);
    emit s_receiveMsg(stored);
    return stored.sn;
}

int CIMMgr::addHistory(const Plenova::OutIMMsgInfo& message) { return Store(message); }

void CIMMgr::playSysMsg(const QString& text) { emit s_AddSysMsg2IM(text); }

void CIMMgr::playDelete(int sn) {
    m_history.remove(sn);
    emit s_notifyDeleteIMMsg(sn);
}

void CIMMgr::playClear(short operatorId) {
    m_history.clear();
    emit s_notifyClearIMMsg(operatorId);
}

void CIMMgr::holdSends(bool hold) { m_holding = hold; }

void CIMMgr::releaseSends() {
    // The list is emptied before delivery, since a slot called by Deliver may touch m_held while
    // the loop runs. Holding itself stays on until holdSends(false).
    const QList<SendResult> held = m_held;
    m_held.clear();
    for (const SendResult& result : held)
        Deliver(result);
}

// Drops the bans, history and held messages without a signal and starts both counters at 1 again.
void CIMMgr::resetChat() {
    m_forbidden.clear();
    m_history.clear();
    m_held.clear();
    m_holding = false;
    m_nextSn = 1;
    m_nextTask = 1;
}
