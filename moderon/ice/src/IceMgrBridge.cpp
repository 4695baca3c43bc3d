#include "moderon_ice/IceMgrBridge.h"

namespace moderon {

IceMgrCallback::IceMgrCallback(QObject* parent) : QObject(parent) {
    __setNoDelete(true);
    qRegisterMetaType<MgrCmd::AMD_MgrSvr_registerMgrPtr>("MgrCmd::AMD_MgrSvr_registerMgrPtr");
    qRegisterMetaType<MgrCmd::AMD_MgrSvr_unregisterMgrPtr>("MgrCmd::AMD_MgrSvr_unregisterMgrPtr");
    qRegisterMetaType<MgrCmd::AMD_MgrSvr_handShakePtr>("MgrCmd::AMD_MgrSvr_handShakePtr");
    qRegisterMetaType<MgrCmd::AMD_MgrSvr_getInvitedUsersPtr>("MgrCmd::AMD_MgrSvr_getInvitedUsersPtr");
    qRegisterMetaType<MgrCmd::AMD_MgrSvr_getContactPtr>("MgrCmd::AMD_MgrSvr_getContactPtr");
    qRegisterMetaType<MgrCmd::AMD_MgrSvr_getUserStatusPtr>("MgrCmd::AMD_MgrSvr_getUserStatusPtr");
    qRegisterMetaType<MgrCmd::AMD_MgrSvr_startMultiCallPtr>("MgrCmd::AMD_MgrSvr_startMultiCallPtr");
    qRegisterMetaType<MgrCmd::AMD_MgrSvr_cancelMultiCallPtr>("MgrCmd::AMD_MgrSvr_cancelMultiCallPtr");
    qRegisterMetaType<MgrCmd::AMD_MgrSvr_getExpertDataPtr>("MgrCmd::AMD_MgrSvr_getExpertDataPtr");
    qRegisterMetaType<MgrCmd::AMD_MgrSvr_startUserStatusPushPtr>("MgrCmd::AMD_MgrSvr_startUserStatusPushPtr");
    qRegisterMetaType<MgrCmd::AMD_MgrSvr_stopUserStatusPushPtr>("MgrCmd::AMD_MgrSvr_stopUserStatusPushPtr");
    qRegisterMetaType<Ice::Current>("Ice::Current");
}

void IceMgrCallback::registerMgr_async(const MgrCmd::AMD_MgrSvr_registerMgrPtr& cb,
                                       const std::string& clientType, const std::string& prxIdentify,
                                       const Ice::Current& current) {
    emit s_registerMgr(cb, clientType, prxIdentify, current);
}

void IceMgrCallback::unregisterMgr_async(const MgrCmd::AMD_MgrSvr_unregisterMgrPtr& cb,
                                         const std::string& sessionID, const Ice::Current& current) {
    emit s_unregisterMgr(cb, sessionID, current);
}

void IceMgrCallback::handShake_async(const MgrCmd::AMD_MgrSvr_handShakePtr& cb, const std::string& sessionID,
                                     const Ice::Current& current) {
    emit s_handshake(cb, sessionID, current);
}

void IceMgrCallback::getInvitedUsers_async(const MgrCmd::AMD_MgrSvr_getInvitedUsersPtr& cb,
                                           const std::string& sessionID, Ice::Int meetid,
                                           const Ice::Current& current) {
    emit s_getInvitedUsers(cb, sessionID, meetid, current);
}

void IceMgrCallback::getContact_async(const MgrCmd::AMD_MgrSvr_getContactPtr& cb,
                                      const std::string& sessionID, const Ice::Current& current) {
    emit s_getContact(cb, sessionID, current);
}

void IceMgrCallback::getUserStatus_async(const MgrCmd::AMD_MgrSvr_getUserStatusPtr& cb,
                                         const std::string& sessionID, const Ice::Current& current) {
    emit s_getUserStatus(cb, sessionID, current);
}

void IceMgrCallback::startUserStatusPush_async(const MgrCmd::AMD_MgrSvr_startUserStatusPushPtr& cb,
                                               const std::string& sessionID, const Ice::Current& current) {
    emit s_startUserStatusPush(cb, sessionID, current);
}

void IceMgrCallback::stopUserStatusPush_async(const MgrCmd::AMD_MgrSvr_stopUserStatusPushPtr& cb,
                                              const std::string& sessionID, const Ice::Current& current) {
    emit s_stopUserStatusPush(cb, sessionID, current);
}

void IceMgrCallback::getExpertData_async(const MgrCmd::AMD_MgrSvr_getExpertDataPtr& cb,
                                         const std::string& sessionID, const Ice::Current& current) {
    emit s_getExpertData(cb, sessionID, current);
}

// The TV-box requests are accepted and let go unanswered.
void IceMgrCallback::getZuRuvData_async(const MgrCmd::AMD_MgrSvr_getZuRuvDataPtr&, const std::string&,
                                        const Ice::Current&) {}

void IceMgrCallback::addZuRuvToConatact_async(const MgrCmd::AMD_MgrSvr_addZuRuvToConatactPtr&,
                                              const std::string&, const std::string&, Ice::Int,
                                              const Ice::Current&) {}

void IceMgrCallback::startMultiCall_async(const MgrCmd::AMD_MgrSvr_startMultiCallPtr& cb,
                                          const std::string& sessionID, const MgrCmd::CallList& calllist,
                                          const MgrCmd::MeetingInfo& meetObj, const Ice::Current& current) {
    emit s_startMultiCall(cb, sessionID, calllist, meetObj, current);
}

void IceMgrCallback::cancelMultiCall_async(const MgrCmd::AMD_MgrSvr_cancelMultiCallPtr& cb,
                                           const std::string& sessionID, const MgrCmd::CallIDList& callidList,
                                           const Ice::Current& current) {
    emit s_cancleMulitCall(cb, sessionID, callidList, current);
}

IceMgrRsp::IceMgrRsp(QObject* parent) : QObject(parent) { __setNoDelete(true); }

void IceMgrRsp::successRsp(const MgrCmd::RspCode& rspCode, const CallBackCookiePtr& cookie) {
    emit s_successRsp(cookie->cmd, rspCode, cookie->data);
}

void IceMgrRsp::failedRsp(const Ice::Exception& error, const CallBackCookiePtr& cookie) {
    emit s_failedRsp(cookie->cmd, QString::fromLocal8Bit(error.what()), cookie->data);
}

}  // namespace moderon
