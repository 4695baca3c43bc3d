// The engine's chat manager: sends the local member's messages, keeps the meeting's chat history,
// approves ("passes"), deletes and clears messages and keeps who may not chat. Called on the
// engine's thread; every answer is queued there after the call that caused it, so results arrive in
// the order of the requests. Tests play other members' messages and notices with the play helpers;
// two chat pages over this one manager act as two members when the test changes the local member
// (CMemberMgr::setMyself) between their sends: a message's sender is the local member at its send.
#pragma once

#include <set>
#include <string>
#include <vector>

#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QVariant>

#include "plenova/PlenovaTypes.h"
#include "plenova_export.h"

namespace Plenova {

struct InIMMsgInfo {
    short toTermId = 0x7fff;  // 0x7fff: everyone
    std::string toNickname;   // UTF-8
    int textColor = 255;
    BYTE fontSize = 9;
    std::string content;  // UTF-8
    int sendTime = 0;     // seconds since 1970, server time
};

struct OutIMMsgInfo {
    int sn = -1;  // given by the server
    short fromTermId = 0;
    std::string fromNickname;  // UTF-8
    BYTE actor = 0;            // the sender's role bits
    BYTE flags = 0;            // bit 0: passed
    InIMMsgInfo msgInfo;
};

// A history page: newest first.
typedef std::vector<OutIMMsgInfo> outMsgList;

}  // namespace Plenova

class PLENOVA_API CIMMgr : public QObject {
    Q_OBJECT
public:
    CIMMgr();

    // Whether the member is forbidden to chat (answer "CIMMgr::isForbidChat" overrides).
    virtual bool isForbidChat(short termId);
    // The same, by the name the chat page uses (answer "CIMMgr::isIMForbidden" overrides).
    virtual bool isIMForbidden(short termId);

    // Sends the local member's message; answered by its echo in s_receiveMsg with the next serial
    // number, or, when the sender is forbidden (PLENOVA_ERR_REFUSED) or the answer
    // "CIMMgr::sendMsg" is an error code, by s_sendMsgFail. Returns the task id.
    virtual int sendMsg(const Plenova::InIMMsgInfo& info, const QVariant& cookie);
    // Up to count messages older than beforeSn (0: the newest), newest first, in s_receiveLastMsg.
    virtual void getLastMsg(int beforeSn, int count);
    // Marks a message passed and sends it again in s_receiveMsg; an unknown one is ignored.
    virtual void passMsg(int sn);
    // s_notifyDeleteIMMsg, or s_deleteMsgFail for an unknown message or the answer
    // "CIMMgr::deleteMsg" (an error code).
    virtual void deleteMsg(int sn);
    // Empties the history; s_notifyClearIMMsg(local member), or nothing when the answer
    // "CIMMgr::clearAllMsg" is an error code.
    virtual void clearAllMsg();
    // s_setIMForbidRslt, then on success s_notifyIMForbidStatus(local member, termId, forbid);
    // the answer "CIMMgr::setIMForbid" (an error code) makes it fail.
    virtual void setIMForbid(short termId, bool forbid);
    virtual void getForbidList(std::set<short>& termIds);

    // Simulation, for tests and the meeting script (engine's thread).
    void setForbidChat(short termId, bool forbidden);
    void clearForbidden() { m_forbidden.clear(); }
    // Replaces the forbidden list and announces it with s_ForbidListInit, as after a login.
    void playForbidList(const QList<short>& termIds);
    // Another member forbids or allows someone.
    void playForbidStatus(short operatorId, short termId, bool forbid);
    // Another member's message: gets the next serial number when its own is -1, is kept in the
    // history and sent in s_receiveMsg. Returns its serial number.
    int playMessage(const Plenova::OutIMMsgInfo& message);
    // Puts a message into the history without announcing it (an earlier one); returns its number.
    int addHistory(const Plenova::OutIMMsgInfo& message);
    void playSysMsg(const QString& text);
    void playDelete(int sn);
    void playClear(short operatorId);
    // While held, send results wait; releaseSends delivers them in order.
    void holdSends(bool hold);
    void releaseSends();
    // Forgets the history, the forbidden list and waiting results; numbering restarts.
    void resetChat();
    QList<Plenova::OutIMMsgInfo> history() const { return m_history.values(); }

signals:
    void s_receiveMsg(const Plenova::OutIMMsgInfo& message);
    void s_receiveLastMsg(const Plenova::outMsgList& messages);
    void s_notifyDeleteIMMsg(int sn);
    void s_notifyClearIMMsg(short operatorId);
    void s_sendMsgFail(const QString& taskId, const Plenova::InIMMsgInfo& info, PLENOVA_ERR_DEF code,
                       const QVariant& cookie);
    void s_deleteMsgFail(int sn, PLENOVA_ERR_DEF code);
    void s_AddSysMsg2IM(const QString& text);
    void s_ForbidListInit();
    void s_notifyIMForbidStatus(short operatorId, short termId, bool forbid);
    void s_setIMForbidRslt(short termId, bool forbid, PLENOVA_ERR_DEF code);

private:
    struct SendResult {
        int taskId = 0;
        Plenova::OutIMMsgInfo echo;
        PLENOVA_ERR_DEF code = PLENOVA_OK;
        QVariant cookie;
    };
    void Deliver(const SendResult& result);
    int Store(Plenova::OutIMMsgInfo message);

    QSet<short> m_forbidden;
    QMap<int, Plenova::OutIMMsgInfo> m_history;
    QList<SendResult> m_held;
    bool m_holding = false;
    int m_nextSn = 1;
    int m_nextTask = 1;
};

Q_DECLARE_METATYPE(Plenova::InIMMsgInfo)
Q_DECLARE_METATYPE(Plenova::OutIMMsgInfo)
Q_DECLARE_METATYPE(Plenova::outMsgList)
