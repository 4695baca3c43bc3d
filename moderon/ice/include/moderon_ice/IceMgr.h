// Moderon's local management server: serves MgrCmd::MgrSvr on the loopback interface while a user
// is logged in, keeps the sessions of the meeting processes and pushes the outcomes of their calls.
// Everything runs on the GUI thread; Ice's threads only queue signals to it.
#pragma once

#include <Ice/Ice.h>

#include <QList>
#include <QMap>
#include <QObject>
#include <QTimer>
#include <functional>

#include "moderon_ice/IceMgrBridge.h"
#include "plenovamgr/MeetingMgr.h"

namespace moderon {

class IceMgr : public QObject {
    Q_OBJECT
public:
    static IceMgr& instance();

    // Properties in `overrides` replace the server's own (tests shorten Ice's time-outs).
    explicit IceMgr(const Ice::PropertyDict& overrides = Ice::PropertyDict());
    ~IceMgr() override;

    void startServer();
    void stopServer();

    static QString rspCodeText(int code);

    // The clock of the handshake watch, milliseconds since the epoch (tests set their own).
    void setClock(std::function<qint64()> clock);
    int sessionCount() const { return sessions.size(); }
    int pendingCount() const;
    // The completions of the pushes, as they reach this object.
    const IceMgrRsp& pushReplies() const { return mgrRsp; }

public slots:
    void slot_checkProxyExist();
    void slot_successRsp(const QString& cmd, const MgrCmd::RspCode& rspCode,
                         const QVariant& cookie = QVariant());
    void slot_failedRsp(const QString& cmd, const QString& err, const QVariant& cookie = QVariant());
    void slot_meetingInvitedRsp(const QString& callID, const QVariant& cookie = QVariant());
    void slot_meetingInvitedEx(const QString& callID, PLENOVAMGR_ERR_DEF sdkErr,
                               const QVariant& cookie = QVariant());
    void slot_notifyAcceptInvitation(const QString& callID, const MeetingMgr::MeetInfo& meetInfo);
    void slot_notifyDeclineInvitation(const QString&, PLENOVAMGR_ERR_DEF);

    void slot_registerMgr(const MgrCmd::AMD_MgrSvr_registerMgrPtr& callback, const std::string& clientType,
                          const std::string& prxIdentify, const Ice::Current& iceCurrent);
    void slot_unregisterMgr(const MgrCmd::AMD_MgrSvr_unregisterMgrPtr& callback, const std::string& sessionID,
                            const Ice::Current& iceCurrent);
    void slot_handshake(const MgrCmd::AMD_MgrSvr_handShakePtr& callback, const std::string& sessionID,
                        const Ice::Current& iceCurrent);
    void slot_getInvitedUsers(const MgrCmd::AMD_MgrSvr_getInvitedUsersPtr& callback,
                              const std::string& sessionID, const Ice::Int& meetid,
                              const Ice::Current& iceCurrent);
    void slot_getContact(const MgrCmd::AMD_MgrSvr_getContactPtr& callback, const std::string& sessionID,
                         const Ice::Current& iceCurrent);
    void slot_getUserStatus(const MgrCmd::AMD_MgrSvr_getUserStatusPtr& callback, const std::string& sessionID,
                            const Ice::Current& iceCurrent);
    void slot_getExpertData(const MgrCmd::AMD_MgrSvr_getExpertDataPtr& callback, const std::string& sessionID,
                            const Ice::Current& iceCurrent);
    void slot_startMultiCall(const MgrCmd::AMD_MgrSvr_startMultiCallPtr& callback,
                             const std::string& sessionID, const MgrCmd::CallList& calllist,
                             const MgrCmd::MeetingInfo& meetObj, const Ice::Current& iceCurrent);
    void slot_cancleMulitCall(const MgrCmd::AMD_MgrSvr_cancelMultiCallPtr& callback,
                              const std::string& sessionID, const MgrCmd::CallIDList& callidList,
                              const Ice::Current& iceCurrent);
    void slot_startUserStatusPush(const MgrCmd::AMD_MgrSvr_startUserStatusPushPtr& callback,
                                  const std::string& sessionID, const Ice::Current& iceCurrent);
    void slot_stopUserStatusPush(const MgrCmd::AMD_MgrSvr_stopUserStatusPushPtr& callback,
                                 const std::string& sessionID, const Ice::Current& iceCurrent);

private:
    struct MgrSession {
        QString sessionId;
        QString clientType;
        MgrCmd::MgrClientBasePrx proxy;
        qint64 lastHandShake = 0;
    };
    struct PendingRequest {
        QString op;
        IceUtil::Handle<Ice::AMDCallback> callback;
        QString sessionId;
        Ice::Current current;
    };

    void writeServerAddr();
    void failPendingRequests();
    void destroyAllProxies();
    void DestroyProxy(int index);
    int findSession(const std::string& sessionID) const;
    void clearSelectedUsers();
    // Keeps a request of a registered session until the engine's data or the session's end; else
    // the code to answer it with at once (3: unknown session, 5: too many waiting).
    int addPending(const QString& op, const IceUtil::Handle<Ice::AMDCallback>& callback,
                   const std::string& sessionID, const Ice::Current& current);
    void failPendingRequestsOf(const QString& sessionId);
    void notifyCallResult(const QString& callID, int state, const QString& reason, const QVariant& data);
    qint64 now() const;

    Ice::CommunicatorPtr communicator;
    IceMgrRsp mgrRsp;
    IceMgrCallback mgrCallback;
    QList<MgrSession> sessions;
    QTimer checkTimer;
    MgrCmd::UserList selectedUsers;
    QMap<QString, QList<PendingRequest>> pendingRequests;
    Ice::ObjectAdapterPtr adapter;
    Ice::ObjectPrx serverProxy;
    std::function<qint64()> m_clock;
};

}  // namespace moderon
