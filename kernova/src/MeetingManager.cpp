#include "MeetingManager.h"

#include <QMetaType>

#include "Plenova/ConvertLoginCallback.h"
#include "Plenova/ConvertWhiteBoardCallback.h"
#include "HandlerTransparentIQ.h"
#include "kernova_data/KernovaLog.h"
#include "MeetingRecordManager.h"
#include "MemberInviteManager.h"
#include "MemberManager.h"
#include "Packets/Namespaces.h"
#include "Packets/StanzaCloseMeeting.h"
#include "Packets/StanzaHangUp.h"
#include "Packets/StanzaMeetInfoUpdate.h"
#include "Packets/StanzaMeeting.h"
#include "Packets/StanzaMemberUpdate.h"
#include "Tasks/TaskCancelAutoEnd.h"
#include "Tasks/TaskChangePhoneStatus.h"
#include "Tasks/TaskCloseMeeting.h"
#include "Tasks/TaskCreateMeeting.h"
#include "Tasks/TaskDeleteMember.h"
#include "Tasks/TaskEnterMeeting.h"
#include "Tasks/TaskExitMeeting.h"
#include "Tasks/TaskGetMeetingNBMT.h"
#include "Tasks/TaskLoginMeeting.h"
#include "Tasks/TaskLogoutMeeting.h"
#include "Tasks/TaskMeetingDaemon.h"
#include "Tasks/TaskResults.h"
#include "Tasks/TaskStartMeeting.h"
#include "Tasks/TaskSyncMeetingStatus.h"
#include "Tasks/ZTaskManager.h"
#include "UniversalPlatform.h"
#include "VideoManager.h"
#include "XmppEngine.h"
#include "bridgeon/Bridgeon.h"

Q_DECLARE_METATYPE(IMeetingManager::OnEnterMeetingResult*)

namespace {

// Reports a logout's end, success or failure alike, through one listener call, then deletes itself.
class LogoutMeetingResult final : public CVT::OnResult {
public:
    LogoutMeetingResult(int failLevel, std::function<void(IMeetingListener&)> tell)
        : m_failLevel(failLevel), m_tell(std::move(tell)) {}
    void onSuccess() override { tellAndDelete(); }
    void onFailure(int code, const std::string& text) override {
        KLOG(m_failLevel, code << "," << text);
        tellAndDelete();
    }

private:
    void tellAndDelete() {
        if (IMeetingListener* listener = MeetingManager::instance().listener())
            m_tell(*listener);
        delete this;
    }
    int m_failLevel;
    std::function<void(IMeetingListener&)> m_tell;
};

}  // namespace

MeetingManager& MeetingManager::instance() {
    static MeetingManager manager;
    return manager;
}

MeetingManager::MeetingManager() {
    qRegisterMetaType<IMeetingManager::OnEnterMeetingResult*>("IMeetingManager::OnEnterMeetingResult*");
    moveToThread(&UniversalPlatform::instance());
    ConvertLoginCallback& login = ConvertLoginCallback::instance();
    connect(&login, &ConvertLoginCallback::s_loginSuccess, this, &MeetingManager::slot_loginSuccess);
    connect(&login, &ConvertLoginCallback::s_confirmAutoEnd, this, &MeetingManager::slot_confirmAutoEnd);
    connect(&login, &ConvertLoginCallback::s_loginStateChange, this, &MeetingManager::slot_loginStateChange);
    connect(&login, &ConvertLoginCallback::s_meetingStoped, this, &MeetingManager::slot_meetingClose);
    connect(&login, &ConvertLoginCallback::s_beenKickout, this, &MeetingManager::slot_beenKickout);
    XmppEngine::instance().registerStanzaExtension(new StanzaMeeting());
    XmppEngine::instance().registerIqHandler(this, kExtMeeting);
    connect(&UniversalPlatform::instance(), &UniversalPlatform::clearingRunningTasks, this,
            &MeetingManager::stopMeetingWork, Qt::DirectConnection);
}

void MeetingManager::stopMeetingWork() {
    // No new SDK login while the work below ends.
    TaskMeetingDaemon::instance().stop();
    TaskStartMeeting& start = TaskStartMeeting::instance();
    if (taskBusy(start)) {
        KLOG(2, "stop to start meeting firstly");
        start.cancel();
        start.waitFinished();
    }
    TaskEnterMeeting& enter = TaskEnterMeeting::instance();
    if (taskBusy(enter)) {
        KLOG(2, "stop to enter meeting firstly");
        enter.cancel();
        enter.waitFinished();
    }
    if (isAtMeeting()) {
        KLOG(2, "exit current meeting firstly");
        TaskExitMeeting::instance().start(getMeetingID(), nullptr);
    }
    TaskExitMeeting::instance().waitFinished();
}

std::string MeetingManager::getMeetingID() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_meetingId;
}

void MeetingManager::setMeetingId(const std::string& idMeeting) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_meetingId = idMeeting;
}

void MeetingManager::createMeeting(const std::string& subject, OnCreateMeetingResult* result) {
    createMeeting(subject, std::map<std::string, std::string>(), result);
}

void MeetingManager::createMeeting(const std::string& subject,
                                   const std::map<std::string, std::string>& additionInfo,
                                   OnCreateMeetingResult* result) {
    createMeeting(subject, 1, false, additionInfo, result);
}

void MeetingManager::createMeeting(const std::string& subject, int mode, bool isRegular,
                                   const std::map<std::string, std::string>& additionInfo,
                                   OnCreateMeetingResult* result) {
    // The full form writes the log line.
    createMeeting(subject, mode, isRegular, additionInfo, std::string(), result);
}

void MeetingManager::createMeeting(const std::string& subject, int mode, bool isRegular,
                                   const std::map<std::string, std::string>& additionInfo,
                                   const std::string& serverAddition, OnCreateMeetingResult* result) {
    KLOG(1, "subject = " << subject << ",mode = " << mode << ",isRegular = " << (isRegular ? 1 : 0));
    ZTaskManager::instance().addTask(
        new TaskCreateMeeting({subject, mode, isRegular, additionInfo, serverAddition}, result), 0);
}

void MeetingManager::closeMeeting(const std::string& idMeeting, CVT::OnResult* result) {
    closeMeeting(idMeeting, 1, result);
}

void MeetingManager::closeMeeting(const std::string& idMeeting, int reason, CVT::OnResult* result) {
    KLOG(1, "idMeeting = " << idMeeting << ",reason = " << reason);
    ZTaskManager::instance().addTask(new TaskCloseMeeting(idMeeting, reason, result), 0);
}

void MeetingManager::startMeeting(const std::map<CVT::Account, int>& members, const std::string& subject,
                                  const std::map<std::string, std::string>& additionInfo,
                                  OnStartResult* result, int context, bool bEnterDirectly,
                                  const std::string& serverAddition) {
    KLOG(1, "subject = " << subject << ",bEnterDirectly = " << (bEnterDirectly ? 1 : 0)
                         << ",context = " << context);
    TaskStartMeeting::instance().start(members, subject, additionInfo, result, context, bEnterDirectly,
                                       serverAddition);
}

void MeetingManager::cancelStartMeeting() {
    KLOG(1, "cancel to start meeting");
    TaskStartMeeting::instance().cancel();
}

void MeetingManager::enterMeeting(const std::string& idMeeting, const std::string& meetingURL,
                                  const std::string& password, const std::string& hostPassword, char role,
                                  OnEnterMeetingResult* result) {
    KLOG(1, "idMeeting = " << idMeeting << "(" << getMeetingID() << ")"
                           << ",role = " << static_cast<int>(role));
    setMeetingId(idMeeting);
    MemberManager::instance().setHost(role == 1);
    TaskEnterMeeting::instance().start(idMeeting, meetingURL, password, hostPassword, result, role, true);
}

void MeetingManager::enterMeeting(const std::string& idMeeting, char role, OnEnterMeetingResult* result) {
    KLOG(1, "idMeeting = " << idMeeting << "(" << getMeetingID() << ")"
                           << ",role = " << static_cast<int>(role));
    setMeetingId(idMeeting);
    MemberManager::instance().setHost(role == 1);
    TaskEnterMeeting::instance().start(idMeeting, result, role, true);
}

void MeetingManager::enterMeeting(const std::string& idMeeting, OnEnterMeetingResult* result) {
    KLOG(1, "idMeeting = " << idMeeting << "(" << getMeetingID() << ")");
    setMeetingId(idMeeting);
    MemberManager::instance().setHost(false);
    TaskEnterMeeting::instance().start(idMeeting, result, 0, true);
}

void MeetingManager::enterMeeting(const std::string& idMeeting, const std::string& meetingURL,
                                  const std::string& password, const std::string& hostPassword, char role,
                                  OnEnterMeetingResult* result, bool syncMember) {
    KLOG(1, "idMeeting = " << idMeeting << "(" << getMeetingID() << ")"
                           << ",role = " << static_cast<int>(role)
                           << ",syncMember = " << (syncMember ? 1 : 0));
    setMeetingId(idMeeting);
    MemberManager::instance().setHost(role == 1);
    TaskEnterMeeting::instance().start(idMeeting, meetingURL, password, hostPassword, result, role,
                                       syncMember);
}

void MeetingManager::cancelEnterMeeting() {
    KLOG(1, "cancel to enter meeting");
    TaskEnterMeeting::instance().cancel();
}

void MeetingManager::exitMeeting(CVT::OnResult* result) { exitMeeting(getMeetingID(), result); }

void MeetingManager::exitMeeting(const std::string& idMeeting, CVT::OnResult* result) {
    KLOG(1, "idMeeting = " << idMeeting);
    TaskExitMeeting::instance().start(idMeeting, result);
}

void MeetingManager::cancelAutoEnd(CVT::OnResult* result) {
    ZTaskManager::instance().addTask(new TaskCancelAutoEnd(result), 0);
}

void MeetingManager::setListener(IMeetingListener* listener) {
    KLOG(1, "listener = " << static_cast<const void*>(listener));
    m_listener = listener;
}

void MeetingManager::syncMeetingStatus(const std::string& idMeeting, CVT::OnResult* result) {
    ZTaskManager::instance().addTask(new TaskSyncMeetingStatus(idMeeting, result), 0);
}

void MeetingManager::cancelTelephoneInvites(const std::string& idMeeting,
                                            const std::map<std::string, int>& members,
                                            CVT::OnResult* result) {
    for (const auto& entry : members)
        if (entry.second == 3)
            MemberInviteManager::instance().cancelCallTelephone(entry.first, nullptr);
    ZTaskManager::instance().addTask(new TaskDeleteMember(idMeeting, members, result), 0);
}

void MeetingManager::changePhoneStatus(const std::string& idMeeting, const std::string& jid,
                                       const std::string& phone, bool phoneEntered, CVT::OnResult* result) {
    ZTaskManager::instance().addTask(new TaskChangePhoneStatus(idMeeting, jid, phone, phoneEntered, result),
                                     0);
}

void MeetingManager::getMeetingNBMT(const std::string& idMeeting, const std::string& meetingURL,
                                    const std::string& name, const std::string& password,
                                    OnGetMeetingNBMTReuslt* result) {
    // The password itself stays out of the log.
    KLOG(1, "idMeeting = " << idMeeting << ",meetingURL = " << meetingURL
                           << ",password = " << (password.empty() ? "" : "******"));
    ZTaskManager::instance().addTask(new TaskGetMeetingNBMT(idMeeting, meetingURL, name, password, result),
                                     0);
}

void MeetingManager::loginMeeting(const std::string& idMeeting, const std::string& hostPassword,
                                  char /*role*/, const std::string& token, CVT::OnResult* result) {
    TaskLoginMeeting::instance().start(idMeeting, hostPassword, token, result);
}

void MeetingManager::logoutMeeting(CVT::OnResult* result) {
    TaskMeetingDaemon::instance().stop();
    TaskLogoutMeeting::instance().start(getMeetingID(), result);
}

void MeetingManager::addResetHandler(std::function<void()> handler) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_resetHandlers.push_back(std::move(handler));
}

void MeetingManager::resetMeetingState() {
    m_atMeeting = false;
    m_demonstrating = false;
    MemberManager::instance().clearCache();
    VideoManager::instance().clearSubscribeVideo();
    ConvertWhiteBoardCallback::instance().clearBoardCallbacks();
    std::vector<std::function<void()>> handlers;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        handlers = m_resetHandlers;
    }
    for (const auto& handler : handlers)
        handler();
}

void MeetingManager::logoutThenTell(int failLevel, std::function<void(IMeetingListener&)> tell) {
    logoutMeeting(new LogoutMeetingResult(failLevel, std::move(tell)));
}

bool MeetingManager::handleIq(const gloox::IQ& iq) {
    const int state = UniversalPlatform::instance().loginState();
    if (state == LoggedOut || state == LoggingOut) {
        KLOG(2, "it is not login");
        return false;
    }
    const auto* meeting = dynamic_cast<const StanzaMeeting*>(iq.findExtension(kExtMeeting));
    if (!meeting)
        return false;
    const std::string& action = meeting->action();
    KLOG(0, "action = " << action);
    if (action == "transparent")
        return HandlerTransparentIQ::instance().handleIq(iq);
    if (action == "meetlistupdate") {
        MeetingRecordManager::instance().syncMeetingRecord(
            &MeetingRecordManager::instance().syncRecordResult());
    } else if (action == "memupdate") {
        if (const auto* update = dynamic_cast<const StanzaMemberUpdate*>(meeting))
            MeetingRecordManager::instance().syncMeetingMember(update->meetId(), &m_syncMemberResult);
    } else if (action == "meetinfoupdate") {
        if (const auto* update = dynamic_cast<const StanzaMeetInfoUpdate*>(meeting))
            MeetingRecordManager::instance().getMeetingInfo(
                {update->meetId()}, &MeetingRecordManager::instance().meetingInfoResult());
    } else if (action == "close") {
        if (const auto* close = dynamic_cast<const StanzaCloseMeeting*>(meeting))
            onMeetingClose(close->meetId(), close->operatorJid(), 1);
    } else if (action == "hangup") {
        const auto* hangup = dynamic_cast<const StanzaHangUp*>(meeting);
        if (hangup && MemberManager::instance().isHost() && hangup->meetId() == getMeetingID())
            MemberInviteManager::instance().cancelCallTelephone(hangup->phone(), nullptr);
    }
    return true;
}

void MeetingManager::onMeetingClose(const std::string& idMeeting, const std::string& jidOperator,
                                    int reason) {
    if (jidOperator == UniversalPlatform::instance().account())
        return;
    if (idMeeting == getMeetingID()) {
        logoutThenTell(3, [=](IMeetingListener& l) { l.onMeetingClose(idMeeting, jidOperator, reason); });
        return;
    }
    if (IMeetingListener* l = listener())
        l->onMeetingClose(idMeeting, jidOperator, reason);
}

void MeetingManager::slot_meetingClose() {
    const std::string reason = getLoginInterface().getMeetStopReason().c_str();
    if (reason == "web")
        return;
    const std::string idMeeting = getMeetingID();
    KLOG(2, "meeting(" << idMeeting << ") is stoped abnormally,reason is " << reason);
    const int code = reason == "auto" ? 2 : 0;
    const std::string own = UniversalPlatform::instance().account();
    closeMeeting(idMeeting, code, new LogoutMeetingResult(3, [=](IMeetingListener& l) {
                     l.onMeetingClose(idMeeting, own, code);
                 }));
}

void MeetingManager::slot_beenKickout(short idOperator, std::string reason) {
    const std::string jidOperator = MemberManager::instance().getMemberID(idOperator);
    KLOG(1, "jidOperator = " << jidOperator << "(" << idOperator << ")"
                             << ",reason = " << reason);
    logoutThenTell(2, [=](IMeetingListener& l) { l.onBeenKickout(jidOperator); });
}

void MeetingManager::onBeenReplace(const std::string& resource) {
    KLOG(1, "it is replaced,resource = " << resource);
    logoutThenTell(2, [=](IMeetingListener& l) { l.onBeenReplace(resource); });
}

void MeetingManager::onBeenPhoneReplace(const std::string& phone) {
    KLOG(1, "it is replaced,phone = " << phone);
    logoutThenTell(2, [=](IMeetingListener& l) { l.onBeenPhoneReplace(phone); });
}

void MeetingManager::onClientOfflineTimeout() {
    if (!m_atMeeting)
        return;
    const std::string idMeeting = getMeetingID();
    KLOG(2, "logout current meeting " << idMeeting);
    logoutThenTell(2, [=](IMeetingListener& l) { l.onExitMeeting(idMeeting, 1); });
}

void MeetingManager::setDemonstrating(bool bDemonstrating) {
    KLOG(0, "bDemonstrating = " << (bDemonstrating ? 1 : 0));
    m_demonstrating = bDemonstrating;
    IMember& member = getMemberInterface();
    if (!bDemonstrating && member.isHost() && !member.isDemo())
        member.setDemoActorSync(member.getMyTermId());
}

void MeetingManager::slot_loginSuccess() { m_atMeeting = true; }

void MeetingManager::slot_confirmAutoEnd(int nSeconds) {
    if (IMeetingListener* l = listener())
        l->onConfirmAutoEnd(nSeconds);
}

void MeetingManager::slot_loginStateChange() {
    if (IMeetingListener* l = listener())
        l->onLoginStateChange(getMeetingID(), getLoginInterface().getState());
}

void MeetingManager::SyncMeetingMemberResult::onSuccess(const std::string& idMeeting,
                                                        const std::vector<CVT::MeetingMember>& members) {
    if (members.empty())
        return;
    if (IMeetingListener* l = MeetingManager::instance().listener())
        l->onMeetingMemberUpdate(idMeeting, members);
}

void MeetingManager::SyncMeetingMemberResult::onFailure(int code, const std::string& text) {
    KLOG(3, code << "," << text);
}
