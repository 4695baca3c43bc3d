#include "TaskApplyDemonstrator.h"

#include "ErrorCodeText.h"
#include "kernova_data/KernovaLog.h"
#include "Plenova/PresenterEvents.h"
#include "Tasks/ZTaskManager.h"
#include "Tasks/ZTimerManager.h"
#include "UniversalPlatform.h"
#include "bridgeon/Bridgeon.h"
#include "bridgeon/IMember.h"

namespace {
constexpr int kPresenterTimeoutMs = 30000;
constexpr char kPresenterBit = 1;
}  // namespace

TaskApplyDemonstrator::TaskApplyDemonstrator(CVT::OnResult* result)
    : ZTask(std::string()), m_result(result) {}

void TaskApplyDemonstrator::apply(CVT::OnResult* result) {
    ZTaskManager::instance().addTask(new TaskApplyDemonstrator(result), 0);
}

void TaskApplyDemonstrator::run() {
    if (getMemberInterface().isDemo()) {
        report(0);
        return;
    }
    // On the platform thread, so the request is listed before the SDK can answer.
    UniversalPlatform::instance().postTask([this] { startWaiting(); });
}

void TaskApplyDemonstrator::startWaiting() {
    PresenterEvents::instance().add(this);
    m_listed = true;
    IMember& member = getMemberInterface();
    if (member.isHost()) {
        member.setDemoActorSync(member.getMyTermId());
        return;
    }
    m_timerId = ZTimerManager::instance().addSingleTimer(kPresenterTimeoutMs, this);
    member.applyBecomeDemo();
}

void TaskApplyDemonstrator::removeTimer() {
    if (m_timerId != 0)
        ZTimerManager::instance().removeTimer(m_timerId);
    m_timerId = 0;
}

void TaskApplyDemonstrator::onActorChange(char, char newActor) {
    removeTimer();
    if (newActor & kPresenterBit)
        report(0);
}

void TaskApplyDemonstrator::onApplyDemonstratorFailure() {
    removeTimer();
    report(24);
}

void TaskApplyDemonstrator::onRejectApplyDemonstrator(short) {
    removeTimer();
    report(25);
}

void TaskApplyDemonstrator::onSessionEnd() {
    removeTimer();
    report(22);
}

void TaskApplyDemonstrator::timeout(int timerId) {
    if (timerId != m_timerId || timerId == 0)
        return;
    m_timerId = 0;
    report(3);
}

void TaskApplyDemonstrator::abort(int code) {
    // Queued and never run: not listed, no timer.
    report(code);
}

void TaskApplyDemonstrator::report(int code) {
    if (m_listed)
        PresenterEvents::instance().remove(this);
    if (m_result) {
        if (code == 0)
            m_result->onSuccess();
        else
            m_result->onFailure(code, ErrorCodeText::instance().getText(code));
    }
    finish();
}
