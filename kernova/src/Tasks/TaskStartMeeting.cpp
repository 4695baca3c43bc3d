#include "Tasks/TaskStartMeeting.h"

#include "MeetingManager.h"
#include "MeetingRecordManager.h"
#include "Tasks/TaskResults.h"
#include "Tasks/ZTaskManager.h"
#include "UniversalPlatform.h"
#include "VideoCallManager.h"

namespace {

// Reports the start's failure once the created meeting is closed, whatever the close's outcome.
class CloseMeetingResult final : public CVT::OnResult {
public:
    CloseMeetingResult(int code, const std::string& text) : m_code(code), m_text(text) {}
    void onSuccess() override { done(); }
    void onFailure(int, const std::string&) override { done(); }

private:
    void done();
    int m_code;
    std::string m_text;
};

}  // namespace

TaskStartMeeting& TaskStartMeeting::instance() {
    static TaskStartMeeting task;
    return task;
}

TaskStartMeeting::TaskStartMeeting() {
    setAutoDelete(false);
    moveToThread(&UniversalPlatform::instance());
}

void TaskStartMeeting::start(const std::map<CVT::Account, int>& members, const std::string& subject,
                             const std::map<std::string, std::string>& additionInfo,
                             IMeetingManager::OnStartResult* result, int context, bool enterDirectly,
                             const std::string& serverAddition) {
    KERNOVA_REFUSE_WHILE_RUNNING(result);
    m_members = members;
    m_subject = subject;
    m_additionInfo = additionInfo;
    m_result = result;
    m_context = context;
    m_enterDirectly = enterDirectly;
    m_serverAddition = serverAddition;
    m_idMeeting.clear();
    setCancelled(false);
    ZTaskManager::instance().addTask(this, 0);
}

void TaskStartMeeting::cancel() {
    setCancelled(true);
    if (m_enterDirectly)
        MeetingManager::instance().cancelEnterMeeting();
}

void TaskStartMeeting::run() {
    if (!checkCanceled())
        MeetingManager::instance().createMeeting(m_subject, 1, false, m_additionInfo, m_serverAddition,
                                                 &m_createResult);
}

void TaskStartMeeting::abort(int code) {
    if (m_idMeeting.empty())
        onFailure(code, textOf(code));
    else
        autoCloseMeeting(code, textOf(code));
}

void TaskStartMeeting::CreateMeetingResult::onSuccess(const std::string& idMeeting,
                                                      const std::string& meetingURL,
                                                      const std::string& password,
                                                      const std::string& hostPassword, const std::string&,
                                                      const std::map<std::string, std::string>&) {
    m_task->m_idMeeting = idMeeting;
    m_task->m_access = {meetingURL, password, hostPassword};
    m_task->enterOrCall();
}

void TaskStartMeeting::CreateMeetingResult::onFailure(int code, const std::string& text) {
    KLOG(3, code << "," << text);
    if (!m_task->checkCanceled())
        m_task->onFailure(code, text);
}

void TaskStartMeeting::enterOrCall() {
    if (checkCanceled())
        return;
    if (m_enterDirectly)
        MeetingManager::instance().enterMeeting(m_idMeeting, m_access.url, m_access.password,
                                                m_access.hostPassword, 1, &m_enterResult, false);
    else
        callMembers();
}

void TaskStartMeeting::EnterMeetingResult::onSuccess(const std::string& idMeeting) {
    if (m_task->checkCanceled())
        return;
    m_task->m_idMeeting = idMeeting;
    m_task->callMembers();
}

void TaskStartMeeting::EnterMeetingResult::onFailure(int code, const std::string& text) {
    KLOG(3, code << "," << text);
    m_task->autoCloseMeeting(code, text);
}

void TaskStartMeeting::callMembers() {
    CVT::MeetingInfo info;
    info.idMeeting = m_idMeeting;
    info.subject = m_subject;
    m_access.fill(info);
    VideoCallManager::instance().startVideoCallTask(info, m_members, &m_callResult, m_context);
}

void TaskStartMeeting::VideoCallResult::onSuccess() {
    if (m_task->m_enterDirectly)
        m_task->loadMembers();
    else if (!m_task->checkCanceled())
        m_task->onSuccess();
}

void TaskStartMeeting::VideoCallResult::onFailure(int code, const std::string& text) {
    KLOG(3, code << "," << text);
    m_task->autoCloseMeeting(code, text);
}

void TaskStartMeeting::loadMembers() {
    if (!checkCanceled())
        MeetingRecordManager::instance().syncMeetingMember(m_idMeeting, &m_memberResult);
}

void TaskStartMeeting::GetMeetingMemberResult::onSuccess(const std::string&,
                                                         const std::vector<CVT::MeetingMember>&) {
    if (!m_task->checkCanceled())
        m_task->onSuccess();
}

void TaskStartMeeting::GetMeetingMemberResult::onFailure(int code, const std::string& text) {
    KLOG(3, code << "," << text);
    if (!m_task->checkCanceled())
        m_task->onSuccess();
}

void TaskStartMeeting::onSuccess() {
    KLOG(1, "idMeeting = " << m_idMeeting << ",start meeting ok");
    finishWithSuccess(*this, m_result, m_idMeeting);
}

void TaskStartMeeting::onFailure(int code, const std::string& text) {
    KLOG(3, "start meeting error");
    finishWithFailure(*this, m_result, code, text);
}

bool TaskStartMeeting::checkCanceled() {
    if (!cancelled())
        return false;
    if (!m_idMeeting.empty()) {
        KLOG(1, "need to close meeting");
        autoCloseMeeting(22, textOf(22));
    } else {
        onFailure(22, textOf(22));
    }
    return true;
}

void TaskStartMeeting::autoCloseMeeting(int code, const std::string& text) {
    MeetingManager::instance().closeMeeting(m_idMeeting, new CloseMeetingResult(code, text));
}

namespace {
void CloseMeetingResult::done() {
    const int code = m_code;
    const std::string text = m_text;
    delete this;
    TaskStartMeeting::instance().onClosed(code, text);
}
}  // namespace
