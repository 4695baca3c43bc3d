#include "TaskPresenterStart.h"

#include "ErrorCodeText.h"
#include "kernova_data/KernovaLog.h"
#include "Plenova/IMeetingSide.h"
#include "Tasks/TaskApplyDemonstrator.h"
#include "Tasks/ZTaskManager.h"
#include "Tasks/ZTimerManager.h"
#include "UniversalPlatform.h"

namespace {
constexpr int kStartTimeoutMs = 30000;
constexpr int kTaskRunning = 21;
}  // namespace

TaskPresenterStart::TaskPresenterStart() : ZTask(std::string()) { setAutoDelete(false); }

bool TaskPresenterStart::reserve() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (state() == Queued || state() == Running) {
        KLOG(2, "task is running");
        return false;
    }
    setState(Queued);
    return true;
}

void TaskPresenterStart::reportBusy(const std::function<void(int, const std::string&)>& onFailure) {
    onFailure(kTaskRunning, ErrorCodeText::instance().getText(kTaskRunning));
}

void TaskPresenterStart::queue() {
    kernova::media::meetingSide().setDemonstrating(true);
    ZTaskManager::instance().addTask(this, 0);
}

void TaskPresenterStart::run() { TaskApplyDemonstrator::apply(&m_presenterResult); }

void TaskPresenterStart::ApplyDemonstratorResult::onSuccess() {
    UniversalPlatform::instance().postTask([task = m_task] { task->granted(); });
}

void TaskPresenterStart::ApplyDemonstratorResult::onFailure(int code, const std::string& text) {
    UniversalPlatform::instance().postTask([task = m_task, code, text] { task->fail(code, text); });
}

void TaskPresenterStart::granted() {
    // Armed before the SDK is asked, so its confirmation always finds the timer.
    m_timerId = ZTimerManager::instance().addSingleTimer(kStartTimeoutMs, this);
    startInSdk();
}

bool TaskPresenterStart::confirm() {
    // Before our own SDK start (no timer yet) a confirmation is another member's.
    if (state() != Running || m_timerId == 0) {
        KLOG(2, "task is not running");
        return false;
    }
    ZTimerManager::instance().removeTimer(m_timerId);
    m_timerId = 0;
    return true;
}

void TaskPresenterStart::timeout(int timerId) {
    if (timerId == 0 || timerId != m_timerId)
        return;
    m_timerId = 0;
    fail(3, ErrorCodeText::instance().getText(3));
}

void TaskPresenterStart::abort(int code) { fail(code, ErrorCodeText::instance().getText(code)); }

void TaskPresenterStart::fail(int code, const std::string& text) {
    reportFailure(code, text);
    kernova::media::meetingSide().setDemonstrating(false);
    finish();
}
