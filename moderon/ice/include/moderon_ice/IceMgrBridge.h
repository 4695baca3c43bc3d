// Carries the calls of the local management server's Ice threads to the GUI thread: the servant
// re-emits each call as a queued signal with its callback, the push target re-emits each completion.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <string>

#include "MgrCmd.h"

// A queued connection copies its arguments into an event, which works only for types that Qt's
// meta-type system knows. A signal below with a new argument type needs its own line here. The
// macro has to stand outside any namespace and ahead of the first use of the type.
Q_DECLARE_METATYPE(MgrCmd::AMD_MgrSvr_registerMgrPtr)
Q_DECLARE_METATYPE(MgrCmd::AMD_MgrSvr_unregisterMgrPtr)
Q_DECLARE_METATYPE(MgrCmd::AMD_MgrSvr_handShakePtr)
Q_DECLARE_METATYPE(MgrCmd::AMD_MgrSvr_getInvitedUsersPtr)
Q_DECLARE_METATYPE(MgrCmd::AMD_MgrSvr_getContactPtr)
Q_DECLARE_METATYPE(MgrCmd::AMD_MgrSvr_getUserStatusPtr)
Q_DECLARE_METATYPE(MgrCmd::AMD_MgrSvr_startMultiCallPtr)
Q_DECLARE_METATYPE(MgrCmd::AMD_MgrSvr_cancelMultiCallPtr)
Q_DECLARE_METATYPE(MgrCmd::AMD_MgrSvr_getExpertDataPtr)
Q_DECLARE_METATYPE(MgrCmd::AMD_MgrSvr_startUserStatusPushPtr)
Q_DECLARE_METATYPE(MgrCmd::AMD_MgrSvr_stopUserStatusPushPtr)
Q_DECLARE_METATYPE(Ice::Current)
Q_DECLARE_METATYPE(MgrCmd::RspCode)
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(MgrCmd::CallList)
Q_DECLARE_METATYPE(MgrCmd::MeetingInfo)
Q_DECLARE_METATYPE(MgrCmd::CallIDList)

namespace moderon {

// Travels with one push; tells the completion which push it was.
class CallBackCookie : public Ice::LocalObject {
public:
    // IceMgr fills in "Meeting" and "callresult" for its call result pushes; data is the meeting
    // subject for an accepted call and an invalid variant otherwise.
    CallBackCookie(const QString& clientType, const QString& cmd, const QVariant& data)
        : clientType(clientType), cmd(cmd), data(data) {}

    // The members are const because the cookie is made on the GUI thread and read on an Ice
    // thread; with nothing to change after construction it needs no lock.
    const QString clientType;
    const QString cmd;
    const QVariant data;
};
// The handle counts references, so the cookie lives as long as Ice or a completion still holds it
// and nobody deletes it by hand.
typedef IceUtil::Handle<CallBackCookie> CallBackCookiePtr;

// The servant of MgrCmd::MgrSvr: a member of its owner, never deleted through Ice's count.
class IceMgrCallback : public QObject, public MgrCmd::MgrSvr {
    Q_OBJECT
public:
    explicit IceMgrCallback(QObject* parent = nullptr);

    // Like its neighbours it receives a callback object and can return before the answer exists.
    // The answer goes out later, when the slot in IceMgr uses cb; the counted pointer keeps it
    // alive on the way. prxIdentify names the client's own object for later pushes.
    void registerMgr_async(const MgrCmd::AMD_MgrSvr_registerMgrPtr& cb, const std::string& clientType,
                           const std::string& prxIdentify, const Ice::Current& current) override;
    void unregisterMgr_async(const MgrCmd::AMD_MgrSvr_unregisterMgrPtr& cb, const std::string& sessionID,
                             const Ice::Current& current) override;
    // The session's life sign: IceMgr drops a session whose last one is more than 30 seconds old
    // when its timer looks.
    void handShake_async(const MgrCmd::AMD_MgrSvr_handShakePtr& cb, const std::string& sessionID,
                         const Ice::Current& current) override;
    // Ice passes meetid by value while the signal takes a reference, which is fine because a
    // queued signal carries a copy.
    void getInvitedUsers_async(const MgrCmd::AMD_MgrSvr_getInvitedUsersPtr& cb, const std::string& sessionID,
                               Ice::Int meetid, const Ice::Current& current) override;
    void getContact_async(const MgrCmd::AMD_MgrSvr_getContactPtr& cb, const std::string& sessionID,
                          const Ice::Current& current) override;
    void getUserStatus_async(const MgrCmd::AMD_MgrSvr_getUserStatusPtr& cb, const std::string& sessionID,
                             const Ice::Current& current) override;
    void startUserStatusPush_async(const MgrCmd::AMD_MgrSvr_startUserStatusPushPtr& cb,
                                   const std::string& sessionID, const Ice::Current& current) override;
    void stopUserStatusPush_async(const MgrCmd::AMD_MgrSvr_stopUserStatusPushPtr& cb,
                                  const std::string& sessionID, const Ice::Current& current) override;
    void getExpertData_async(const MgrCmd::AMD_MgrSvr_getExpertDataPtr& cb, const std::string& sessionID,
                             const Ice::Current& current) override;
    // This call and the next one have no signal in this class and no callback type in the list
    // above, so they do not take the queued way to an IceMgr slot.
    void getZuRuvData_async(const MgrCmd::AMD_MgrSvr_getZuRuvDataPtr& cb, const std::string& sessionID,
                            const Ice::Current& current) override;
    void addZuRuvToConatact_async(const MgrCmd::AMD_MgrSvr_addZuRuvToConatactPtr& cb,
                                  const std::string& sessionID, const std::string& zuRuvText,
                                  Ice::Int zuRuvValue, const Ice::Current& current) override;
    // The list and the meeting are references that last for the dispatch only. The slot runs later
    // and works on the copies in the queued event.
    void startMultiCall_async(const MgrCmd::AMD_MgrSvr_startMultiCallPtr& cb, const std::string& sessionID,
                              const MgrCmd::CallList& calllist, const MgrCmd::MeetingInfo& meetObj,
                              const Ice::Current& current) override;
    void cancelMultiCall_async(const MgrCmd::AMD_MgrSvr_cancelMultiCallPtr& cb, const std::string& sessionID,
                               const MgrCmd::CallIDList& callidList, const Ice::Current& current) override;

signals:
    // The parameter lists of these signals must match the IceMgr slots they are connected to. The
    // connections there name no type, so Qt queues the call when the emitting thread is not the
    // one IceMgr lives in.
    void s_registerMgr(const MgrCmd::AMD_MgrSvr_registerMgrPtr& callback, const std::string& clientType,
                       const std::string& prxIdentify, const Ice::Current& iceCurrent);
    void s_unregisterMgr(const MgrCmd::AMD_MgrSvr_unregisterMgrPtr& callback, const std::string& sessionID,
                         const Ice::Current& iceCurrent);
    void s_handshake(const MgrCmd::AMD_MgrSvr_handShakePtr& callback, const std::string& sessionID,
                     const Ice::Current& iceCurrent);
    // meetid travels along, but the receiving slot does not use it.
    void s_getInvitedUsers(const MgrCmd::AMD_MgrSvr_getInvitedUsersPtr& callback,
                           const std::string& sessionID, const Ice::Int& meetid,
                           const Ice::Current& iceCurrent);
    void s_getContact(const MgrCmd::AMD_MgrSvr_getContactPtr& callback, const std::string& sessionID,
                      const Ice::Current& iceCurrent);
    void s_getUserStatus(const MgrCmd::AMD_MgrSvr_getUserStatusPtr& callback, const std::string& sessionID,
                         const Ice::Current& iceCurrent);
    void s_startMultiCall(const MgrCmd::AMD_MgrSvr_startMultiCallPtr& callback, const std::string& sessionID,
                          const MgrCmd::CallList& calllist, const MgrCmd::MeetingInfo& meetObj,
                          const Ice::Current& iceCurrent);
    // The unusual spelling is shared with the slot in IceMgr; a rename has to cover both and the
    // connection between them.
    void s_cancleMulitCall(const MgrCmd::AMD_MgrSvr_cancelMultiCallPtr& callback,
                           const std::string& sessionID, const MgrCmd::CallIDList& callidList,
                           const Ice::Current& iceCurrent);
    void s_getExpertData(const MgrCmd::AMD_MgrSvr_getExpertDataPtr& callback, const std::string& sessionID,
                         const Ice::Current& iceCurrent);
    void s_startUserStatusPush(const MgrCmd::AMD_MgrSvr_startUserStatusPushPtr& callback,
                               const std::string& sessionID, const Ice::Current& iceCurrent);
    void s_stopUserStatusPush(const MgrCmd::AMD_MgrSvr_stopUserStatusPushPtr& callback,
                              const std::string& sessionID, const Ice::Current& iceCurrent);
};

// Receives the completions of the pushes on Ice's threads.
class IceMgrRsp : public QObject, public IceUtil::Shared {
    Q_OBJECT
public:
    // The object is a member of IceMgr, while each running push holds a counted handle to it. It
    // must outlive those pushes, which is why IceMgr destroys the communicator before its members
    // go.
    explicit IceMgrRsp(QObject* parent = nullptr);

    // The shape is set by Ice's callback factory: the result of the remote call first, then the
    // cookie given to the begin call. failedRsp takes the exception in place of the result.
    void successRsp(const MgrCmd::RspCode& rspCode, const CallBackCookiePtr& cookie);
    void failedRsp(const Ice::Exception& error, const CallBackCookiePtr& cookie);

signals:
    // Carries plain values rather than the cookie handle, so the receiving slot depends on neither
    // the cookie type nor its lifetime.
    void s_successRsp(const QString& cmd, const MgrCmd::RspCode& rspCode,
                      const QVariant& cookie = QVariant());
    void s_failedRsp(const QString& cmd, const QString& err, const QVariant& cookie = QVariant());
};

}  // namespace moderon
