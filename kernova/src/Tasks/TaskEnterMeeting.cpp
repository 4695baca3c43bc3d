#include "Tasks/TaskEnterMeeting.h"

#include "kernova_data/DataManager.h"
#include "kernova_data/TableMeetingInfo.h"
#include "MeetingRecordManager.h"
#include "MemberManager.h"
#include "MemberStatusManager.h"
#include "Tasks/TaskExitMeeting.h"
#include "Tasks/TaskMeetingDaemon.h"
#include "Tasks/TaskResults.h"
#include "Tasks/ZTaskManager.h"
#include "UniversalPlatform.h"
#include "VideoCallManager.h"
#include "VideoManager.h"
#include "bridgeon/Bridgeon.h"

namespace {

// Reports the failure that made the task leave the meeting once the exit has answered.
class ExitMeetingResult final : public CVT::OnResult {
public:
    ExitMeetingResult(std::function<void()> then) : m_then(std::move(then)) {}
    void onSuccess() override { done(); }
    void onFailure(int, const std::string&) override { done(); }

private:
    void done() {
        auto then = std::move(m_then);
        delete this;
        then();
    }
    std::function<void()> m_then;
};

// Announces the entry again once the stale status in the other meeting is cleared.
class ChangeStatusResult final : public CVT::OnResult {
public:
    ChangeStatusResult(std::function<void()> success, std::function<void(int, const std::string&)> failure)
        : m_success(std::move(success)), m_failure(std::move(failure)) {}
    void onSuccess() override {
        auto success = std::move(m_success);
        delete this;
        success();
    }
    void onFailure(int code, const std::string& text) override {
        auto failure = std::move(m_failure);
        delete this;
        failure(code, text);
    }

private:
    std::function<void()> m_success;
    std::function<void(int, const std::string&)> m_failure;
};

}  // namespace

TaskEnterMeeting& TaskEnterMeeting::instance() {
    static TaskEnterMeeting task;
    return task;
}

TaskEnterMeeting::TaskEnterMeeting() {
    setAutoDelete(false);
    moveToThread(&UniversalPlatform::instance());
}

void TaskEnterMeeting::start(const std::string& idMeeting, IMeetingManager::OnEnterMeetingResult* result,
                             int role, bool syncMember) {
    start(idMeeting, std::string(), std::string(), std::string(), result, role, syncMember);
}

void TaskEnterMeeting::start(const std::string& idMeeting, const std::string& url,
                             const std::string& password, const std::string& hostPassword,
                             IMeetingManager::OnEnterMeetingResult* result, int role, bool syncMember) {
    KERNOVA_REFUSE_WHILE_RUNNING(result);
    m_idMeeting = idMeeting;
    m_access = {url, password, hostPassword};
    m_result = result;
    m_role = role;
    m_syncMember = syncMember;
    m_token.clear();
    m_mayClearStatus = true;
    setCancelled(false);
    ZTaskManager::instance().addTask(this, 0);
}

bool TaskEnterMeeting::accessComplete() const {
    return !m_access.url.empty() && (!(m_role & 1) || !m_access.hostPassword.empty());
}

void TaskEnterMeeting::run() {
    UniversalPlatform& platform = UniversalPlatform::instance();
    if (!platform.sdkInitialized() && !platform.initializeSDK()) {
        KLOG(2, "initialize meeting sdk error");
        fail(35, textOf(35));
        return;
    }
    VideoManager::instance().clearSubscribeVideo();
    const int state = getLoginInterface().getState();
    if (state == 1 || state == 2) {
        KLOG(2, "last state is anomalous");
        getLoginInterface().logout();
    }
    if (accessComplete()) {
        requestNBMT();
        return;
    }
    if (auto stored = DataManager::instance().makeTableMeetingInfo()->getMeetingInfo(m_idMeeting)) {
        m_access = MeetingAccess::of(*stored);
        if (accessComplete()) {
            requestNBMT();
            return;
        }
    }
    if (!checkCanceled())
        MeetingRecordManager::instance().getMeetingInfo({m_idMeeting}, &m_infoResult);
}

void TaskEnterMeeting::abort(int code) {
    if (MeetingManager::instance().isAtMeeting())
        autoExitMeeting(code, textOf(code));
    else
        fail(code, textOf(code));
}

void TaskEnterMeeting::GetMeetingInfoResult::onSuccess(const std::vector<CVT::MeetingInfo>& infos) {
    if (m_task->checkCanceled())
        return;
    if (infos.empty()) {
        m_task->fail(1, textOf(1));
        return;
    }
    m_task->m_access = MeetingAccess::of(infos.front());
    m_task->requestNBMT();
}

void TaskEnterMeeting::GetMeetingInfoResult::onFailure(int code, const std::string& text) {
    KLOG(3, code << "," << text);
    if (!m_task->checkCanceled())
        m_task->fail(code, text);
}

void TaskEnterMeeting::requestNBMT() {
    if (checkCanceled())
        return;
    MeetingManager::instance().getMeetingNBMT(m_idMeeting, m_access.url,
                                              UniversalPlatform::instance().displayName(), m_access.password,
                                              &m_tokenResult);
}

void TaskEnterMeeting::GetMeetingNBMTReuslt::onSuccess(const std::string& token) {
    m_task->m_token = token;
    m_task->notifyServer();
}

void TaskEnterMeeting::GetMeetingNBMTReuslt::onFailure(int code, const std::string& text) {
    m_task->fail(code, text);
}

void TaskEnterMeeting::notifyServer() {
    if (checkCanceled())
        return;
    MemberStatusManager::instance().changeStatus(m_idMeeting, &m_notifyResult, 0, m_role == 1);
}

void TaskEnterMeeting::notifyServerSucceeded() {
    MeetingManager::instance().slot_setAtMeeting(true);
    if (checkCanceled())
        return;
    MeetingManager::instance().loginMeeting(m_idMeeting, m_access.hostPassword, static_cast<char>(m_role),
                                            m_token, &m_loginResult);
}

void TaskEnterMeeting::notifyServerFailed(int code, const std::string& text) {
    // 12: the service still holds the user in the meeting named by text. That status is cleared
    // once; a second refusal is reported, so a service that keeps refusing is not asked for ever.
    if (code == 12 && m_mayClearStatus) {
        m_mayClearStatus = false;
        clearServerStatusForEnter(text);
        return;
    }
    fail(code, text);
}

void TaskEnterMeeting::clearServerStatusForEnter(const std::string& idMeeting) {
    MemberStatusManager::instance().changeStatus(
        idMeeting,
        new ChangeStatusResult([this] { notifyServer(); },
                               [this](int code, const std::string& text) { fail(code, text); }),
        1, false);
}

void TaskEnterMeeting::sdkLoginSucceeded() {
    if (checkCanceled())
        return;
    if (m_syncMember) {
        MeetingRecordManager::instance().getMeetingMember(m_idMeeting, 0, -1, &m_memberResult);
        return;
    }
    KLOG(0, "not sync member");
    onSuccess();
}

void TaskEnterMeeting::sdkLoginFailed(int code, const std::string& text) {
    KLOG(3, code << "," << text);
    if (!checkCanceled())
        autoExitMeeting(code, text);
}

void TaskEnterMeeting::GetMeetingMemberResult::onSuccess(const std::string& idMeeting,
                                                         const std::vector<CVT::MeetingMember>& members) {
    if (m_task->checkCanceled())
        return;
    MemberManager::instance().syncCacheMember(idMeeting, members);
    if (m_task->m_role == 1) {
        std::map<std::string, int> recipients;
        for (const auto& member : members)
            if (!member.is_phone_entered)
                recipients[member.jid] = 0;
        VideoCallManager::instance().sendEnableEnter(m_task->m_idMeeting, recipients,
                                                     &m_task->m_enableEnterResult);
        return;
    }
    m_task->onSuccess();
}

void TaskEnterMeeting::GetMeetingMemberResult::onFailure(int code, const std::string& text) {
    KLOG(3, "errCode = " << code << ",errDesc = " << text);
    if (!m_task->checkCanceled())
        m_task->autoExitMeeting(code, text);
}

void TaskEnterMeeting::enableEnterSucceeded() {
    if (!checkCanceled())
        onSuccess();
}

void TaskEnterMeeting::enableEnterFailed(int code, const std::string& text) {
    KLOG(3, "errCode = " << code << ",errDesc = " << text);
    if (!checkCanceled())
        onSuccess();
}

void TaskEnterMeeting::onSuccess() {
    KLOG(1, "enter meeting(" << m_idMeeting << ") success");
    const bool atMeeting = MeetingManager::instance().isAtMeeting();
    finishWithSuccess(*this, m_result, m_idMeeting);
    if (atMeeting)
        TaskMeetingDaemon::instance().start();
}

bool TaskEnterMeeting::checkCanceled() {
    if (!cancelled())
        return false;
    autoExitMeeting(22, textOf(22));
    return true;
}

void TaskEnterMeeting::autoExitMeeting(int code, const std::string& text) {
    if (!MeetingManager::instance().isAtMeeting()) {
        fail(code, text);
        return;
    }
    TaskExitMeeting::instance().start(m_idMeeting,
                                      new ExitMeetingResult([this, code, text] { fail(code, text); }));
}

void TaskEnterMeeting::fail(int code, const std::string& text) {
    finishWithFailure(*this, m_result, code, text);
}
