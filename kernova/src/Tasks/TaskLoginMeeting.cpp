#include "Tasks/TaskLoginMeeting.h"

#include "MemberManager.h"
#include "Plenova/ConvertLoginCallback.h"
#include "Plenova/ConvertMemberCallback.h"
#include "SystemConfigHandler.h"
#include "Tasks/TaskResults.h"
#include "Tasks/ZTaskManager.h"
#include "Tasks/ZTimerManager.h"
#include "UniversalPlatform.h"
#include "bridgeon/Bridgeon.h"

namespace {

class GetServerTimeResult final : public SystemConfigHandler::OnGetSystemConfigResult {
public:
    void onSuccess(const std::string& value) override {
        TaskLoginMeeting& task = TaskLoginMeeting::instance();
        delete this;
        task.login(value);
    }
    void onFailure(int code, const std::string& text) override {
        TaskLoginMeeting& task = TaskLoginMeeting::instance();
        delete this;
        task.onServerTimeFailure(code, text);
    }
};

}  // namespace

TaskLoginMeeting& TaskLoginMeeting::instance() {
    static TaskLoginMeeting task;
    return task;
}

TaskLoginMeeting::TaskLoginMeeting() {
    setAutoDelete(false);
    moveToThread(&UniversalPlatform::instance());
    ConvertLoginCallback& login = ConvertLoginCallback::instance();
    connect(&login, &ConvertLoginCallback::s_loginSuccess, this, &TaskLoginMeeting::slot_loginSuccess);
    connect(&login, &ConvertLoginCallback::s_loginFailure, this, &TaskLoginMeeting::slot_loginFailure);
    connect(&ConvertMemberCallback::instance(), &ConvertMemberCallback::s_onActorChange, this,
            &TaskLoginMeeting::slot_onActorChange);
}

void TaskLoginMeeting::start(const std::string& idMeeting, const std::string& hostPassword,
                             const std::string& accessToken, CVT::OnResult* result) {
    KERNOVA_REFUSE_WHILE_RUNNING(result);
    m_idMeeting = idMeeting;
    m_hostPassword = hostPassword;
    m_accessToken = accessToken;
    m_result = result;
    m_loginTimerId = 0;
    m_roleTimerId = 0;
    ZTaskManager::instance().addTask(this, 0);
}

void TaskLoginMeeting::start(CVT::OnResult* result) {
    KERNOVA_REFUSE_WHILE_RUNNING(result);
    if (getLoginInterface().getState() == 2) {
        KLOG(2, "it is login");
        if (result)
            result->onSuccess();
        return;
    }
    m_result = result;
    m_loginTimerId = 0;
    m_roleTimerId = 0;
    ZTaskManager::instance().addTask(this, 0);
}

void TaskLoginMeeting::run() {
    SystemConfigHandler::instance().getSystemConfig("$time", new GetServerTimeResult());
}

void TaskLoginMeeting::abort(int code) { failWith(code); }

void TaskLoginMeeting::onServerTimeFailure(int code, const std::string& text) {
    // a request that fails at once reports on the task thread; results go out on the platform thread
    UniversalPlatform& platform = UniversalPlatform::instance();
    if (!platform.onPlatformThread()) {
        platform.postTask([this, code, text] { onServerTimeFailure(code, text); });
        return;
    }
    KLOG(2, code << "," << text);
    finishWithFailure(*this, m_result, code, text);
}

void TaskLoginMeeting::login(const std::string& serverTime) {
    UniversalPlatform& platform = UniversalPlatform::instance();
    if (!platform.onPlatformThread()) {
        platform.postTask([this, serverTime] { login(serverTime); });
        return;
    }
    KLOG(1, "login meeting(" << m_idMeeting << ") at time(" << serverTime << ")");
    ZMap<ZString, ZString> props;
    props.insert(ZString("_jid"), ZString(platform.account().c_str()));
    props.insert(ZString("_login_time"), ZString(serverTime.c_str()));
    m_loginTimerId = ZTimerManager::instance().addSingleTimer(kLoginMs, this);
    getLoginInterface().login(m_accessToken.c_str(), props);
}

void TaskLoginMeeting::slot_loginSuccess() {
    KLOG(1, "login meeting(" << m_idMeeting << ") success");
    if (state() != Running) {
        KLOG(2, "task is not running");
        return;
    }
    ZTimerManager::instance().removeTimer(m_loginTimerId);
    m_loginTimerId = 0;
    checkHostRole();
}

void TaskLoginMeeting::slot_loginFailure(int errCode) {
    KLOG(2, "login meeting(" << m_idMeeting << ") failure " << errCode);
    if (state() != Running) {
        KLOG(2, "task is not running");
        return;
    }
    ZTimerManager::instance().removeTimer(m_loginTimerId);
    m_loginTimerId = 0;
    failWith(7);
}

void TaskLoginMeeting::checkHostRole() {
    IMember& sdk = getMemberInterface();
    if (MemberManager::instance().isHost() && !sdk.isHost()) {
        m_roleTimerId = ZTimerManager::instance().addSingleTimer(kRoleMs, this);
        sdk.setHostActorSync(sdk.getMyTermId(), ZString(m_hostPassword.c_str()));
        return;
    }
    succeed();
}

void TaskLoginMeeting::slot_onActorChange(char /*oldRole*/, char newRole) {
    if (state() != Running || (newRole & 2) == 0)
        return;
    ZTimerManager::instance().removeTimer(m_roleTimerId);
    m_roleTimerId = 0;
    ZTimerManager::instance().removeTimer(m_loginTimerId);
    m_loginTimerId = 0;
    succeed();
}

void TaskLoginMeeting::onSetHostFailure(int idTerminal) {
    const short own = getMemberInterface().getMyTermId();
    if (static_cast<uint16_t>(idTerminal) != static_cast<uint16_t>(own)) {
        KLOG(2, "idTerminal(" << own << "," << idTerminal << ") is not matching");
        return;
    }
    ZTimerManager::instance().removeTimer(m_roleTimerId);
    m_roleTimerId = 0;
    failWith(29);
}

void TaskLoginMeeting::timeout(int timerId) {
    if (timerId == 0)
        return;
    if (timerId == m_loginTimerId) {
        KLOG(2, "login response timeout");
        m_loginTimerId = 0;
        if (getLoginInterface().getState() == 2)
            checkHostRole();
        else
            failWith(3);
    } else if (timerId == m_roleTimerId) {
        KLOG(2, "role response timeout");
        m_roleTimerId = 0;
        if (getMemberInterface().isHost())
            succeed();
        else
            failWith(29);
    }
}

void TaskLoginMeeting::succeed() { finishWithSuccess(*this, m_result); }

void TaskLoginMeeting::failWith(int code) { finishWithFailure(*this, m_result, code, textOf(code)); }
