#include "Tasks/TaskStartVideoRecord.h"

#include "ErrorCodeText.h"
#include "kernova_data/KernovaLog.h"
#include "PlatformHop.h"
#include "Tasks/TaskLiveRequests.h"
#include "Tasks/ZTaskManager.h"
#include "Tasks/ZTimerManager.h"
#include "UniversalPlatform.h"

namespace {
constexpr int kRecordStartLimitMs = 60000;
}  // namespace

void TaskStartVideoRecord::start(const std::string& idBox, const std::string& idProfile,
                                 CVT::OnResult* result) {
    if (m_open) {
        KLOG(2, "task is running");
        if (result)
            result->onFailure(1, ErrorCodeText::instance().getText(1));
        return;
    }
    m_open = true;
    m_idBox = idBox;
    m_idProfile = idProfile;
    m_result = result;
    run();
}

void TaskStartVideoRecord::run() {
    ZTaskManager::instance().addTask(
        new TaskRequestVideoRecord(m_idBox, m_idProfile, UniversalPlatform::instance().token(), &m_answer));
}

void TaskStartVideoRecord::Answer::onSuccess() {
    kernova::runOnPlatformThread([this] { m_owner.onAccepted(); }, false);
}

void TaskStartVideoRecord::Answer::onFailure(int code, const std::string& text) {
    kernova::runOnPlatformThread([this, code, text] { m_owner.onFailure(code, text); }, false);
}

void TaskStartVideoRecord::onAccepted() {
    KLOG(0, "idBox = " << m_idBox << ",idProfile = " << m_idProfile);
    m_timerId = ZTimerManager::instance().addSingleTimer(kRecordStartLimitMs, this);
}

void TaskStartVideoRecord::timeout(int timerId) {
    if (timerId != m_timerId)
        return;
    m_timerId = 0;
    onFailure(3, ErrorCodeText::instance().getText(3));
}

void TaskStartVideoRecord::cancelWaiting(int code) {
    if (m_open && m_timerId != 0)
        onFailure(code, ErrorCodeText::instance().getText(code));
}

void TaskStartVideoRecord::onFailure(int code, const std::string& text) {
    KLOG(2, code << "," << text);
    CVT::OnResult* result = m_result;
    reset();
    if (result)
        result->onFailure(code, text);
}

void TaskStartVideoRecord::reset() {
    // A timer left behind would fail the next request.
    if (m_timerId != 0)
        ZTimerManager::instance().removeTimer(m_timerId);
    m_timerId = 0;
    m_open = false;
    m_idBox.clear();
    m_idProfile.clear();
    m_result = nullptr;
}
