/*
 * Carries out one live operation as up to two queued child tasks whose results drive it onward.
 * run queues the first step, StepResult passes its outcome to stepDone or stepFailed, and these
 * queue the second step or end the task. Start, end and resume switch the broadcast first and then
 * send the web request; pause does the reverse. Both StepResult objects are members of the task,
 * so it has to stay alive until its outstanding step has reported.
 */
#include "TaskSwitchLive.h"

#include "ErrorCodeText.h"
#include "kernova_data/KernovaLog.h"
#include "LiveManager.h"
#include "Tasks/TaskLiveRequests.h"
#include "Tasks/TaskSwitchBroadcast.h"
#include "Tasks/ZTaskManager.h"

namespace {
enum { kStart = 0, kEnd = 1, kPause = 2, kResume = 3 };
}

TaskSwitchLive::TaskSwitchLive(int operation, const std::string& idLive, const std::string& idMeeting,
                               const std::string& password, CVT::OnResult* result,
                               const ILiveManager::BroadcastConfig& config)
    : ZTask(std::string()),
      m_operation(operation),
      m_idLive(idLive),
      m_idMeeting(idMeeting),
      m_password(password),
      m_result(result),
      m_config(config) {}

void TaskSwitchLive::run() {
    KLOG(0, "idLive = " << m_idLive << ",operation = " << m_operation);
    switch (m_operation) {
    case kStart:
    case kResume: broadcastStep(true); break;
    case kEnd: broadcastStep(false); break;
    case kPause: webStep(kPause, &m_webResult); break;
    default:
        KLOG(2, "operation = " << m_operation << ",error operation");
        fail(1, ErrorCodeText::instance().getText(1));
    }
}

// The operation is a parameter because a failed pause sends a resume here, while m_operation still
// says pause.
void TaskSwitchLive::webStep(int operation, CVT::OnResult* result) {
    ZTaskManager::instance().addTask(
        new TaskSwitchLiveStatus(operation, m_idLive, m_idMeeting, 0, m_password, result));
}

void TaskSwitchLive::broadcastStep(bool start) {
    ZTaskManager::instance().addTask(new TaskSwitchBroadcast(start, m_config, &m_broadcastResult));
}

void TaskSwitchLive::StepResult::onSuccess() { m_task->stepDone(m_web); }
void TaskSwitchLive::StepResult::onFailure(int code, const std::string& text) {
    m_task->stepFailed(m_web, code, text);
}

void TaskSwitchLive::stepDone(bool web) {
    LiveManager& live = LiveManager::instance();
    if (!web) {
        // For a pause the broadcast is the second and last step; for the other operations the web
        // request is still due. An end (1) thus goes broadcastStep(false), webStep(1), then state
        // 1 and an empty live id.
        if (m_operation == kPause) {
            live.setLiveState(2);
            succeed();
        } else {
            webStep(m_operation, &m_webResult);
        }
        return;
    }
    switch (m_operation) {
    case kStart:
        live.setLiveState(0);
        live.setLiveID(m_idLive);
        succeed();
        break;
    case kEnd:
        live.setLiveState(1);
        live.setLiveID(std::string());
        succeed();
        break;
    // The service has accepted the pause, but state 2 waits until the broadcast has stopped too.
    case kPause: broadcastStep(false); break;
    case kResume:
        live.setLiveState(0);
        succeed();
        break;
    }
}

void TaskSwitchLive::stepFailed(bool web, int code, const std::string& text) {
    // A paused live whose broadcast goes on is resumed on the service; nobody waits for that.
    if (!web && m_operation == kPause)
        webStep(kResume, nullptr);
    // The caller gets the error of the pause, not the outcome of the resume. That request carries
    // no result object, because this task ends here and could not receive it.
    fail(code, text);
}

// The result is called before finish, which may delete the task; no member may be touched after
// it.
void TaskSwitchLive::succeed() {
    if (m_result)
        m_result->onSuccess();
    finish();
}

void TaskSwitchLive::fail(int code, const std::string& text) {
    if (m_result)
        m_result->onFailure(code, text);
    finish();
}

void TaskSwitchLive::abort(int code) { fail(code, ErrorCodeText::instance().getText(code)); }
