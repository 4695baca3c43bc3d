#include "Tasks/TaskCancelAutoEnd.h"

#include "Tasks/TaskResults.h"
#include "Tasks/ZTimerManager.h"
#include "UniversalPlatform.h"
#include "bridgeon/Bridgeon.h"

TaskCancelAutoEnd::TaskCancelAutoEnd(CVT::OnResult* result) : m_result(result) {
    // The answer and the timer both come to the platform thread, one after the other.
    moveToThread(&UniversalPlatform::instance());
}

TaskCancelAutoEnd::~TaskCancelAutoEnd() { ZTimerManager::instance().removeTimer(m_timerId); }

void TaskCancelAutoEnd::run() {
    UniversalPlatform::instance().executeTask([this] {
        connect(&ConvertLoginCallback::instance(), &ConvertLoginCallback::s_cancelAutoEndResult, this,
                &TaskCancelAutoEnd::slot_cancelAutoEndResult);
        m_timerId = ZTimerManager::instance().addSingleTimer(kResponseMs, this);
    });
    getLoginInterface().cancelAutoEnd();
}

void TaskCancelAutoEnd::abort(int code) {
    reportFailure(m_result, code);
    finish();
}

void TaskCancelAutoEnd::slot_cancelAutoEndResult(int error) {
    if (m_timerId == 0)
        return;
    KLOG(2, "cancle autoend error " << error);
    disconnect(&ConvertLoginCallback::instance(), nullptr, this, nullptr);
    ZTimerManager::instance().removeTimer(m_timerId);
    m_timerId = 0;
    if (error != 0)
        reportFailure(m_result, 8);
    else
        reportSuccess(m_result);
    finish();
}

void TaskCancelAutoEnd::timeout(int timerId) {
    if (timerId == 0 || timerId != m_timerId)
        return;
    m_timerId = 0;
    reportSuccess(m_result);
    finish();
}
