#include "PresenterEvents.h"

#include <algorithm>

#include "PlatformHop.h"
#include "Plenova/ConvertMemberCallback.h"
#include "Tasks/TaskApplyDemonstrator.h"

PresenterEvents& PresenterEvents::instance() {
    static PresenterEvents events;
    return events;
}

template <class Fn>
void PresenterEvents::dispatch(Fn fn, bool wait) {
    kernova::runOnPlatformThread(
        [this, fn] {
            // A handler may end its own request (and so take it off the list): walk a copy and
            // skip requests that are gone.
            std::vector<TaskApplyDemonstrator*> waiting = m_waiting;
            for (TaskApplyDemonstrator* task : waiting)
                if (contains(task))
                    fn(task);
        },
        wait);
}

void PresenterEvents::actorChanged(char oldActor, char newActor) {
    dispatch([oldActor, newActor](TaskApplyDemonstrator* task) { task->onActorChange(oldActor, newActor); });
}

void PresenterEvents::applyFailed() {
    dispatch([](TaskApplyDemonstrator* task) { task->onApplyDemonstratorFailure(); });
}

void PresenterEvents::applyRejected(short idOperator) {
    dispatch([idOperator](TaskApplyDemonstrator* task) { task->onRejectApplyDemonstrator(idOperator); });
}

void PresenterEvents::listenToMemberConverter() {
    static const bool connected = [this] {
        ConvertMemberCallback& members = ConvertMemberCallback::instance();
        QObject::connect(&members, &ConvertMemberCallback::s_onActorChange,
                         [this](char oldActor, char newActor) { actorChanged(oldActor, newActor); });
        QObject::connect(&members, &ConvertMemberCallback::s_onApplyDemonstratorFailure,
                         [this] { applyFailed(); });
        QObject::connect(&members, &ConvertMemberCallback::s_onRejectApplyDemonstrator,
                         [this](short idOperator) { applyRejected(idOperator); });
        // Without a context object the call is direct, on the thread that logs out: a request
        // still waiting (a host's has no time limit) ends now.
        QObject::connect(&UniversalPlatform::instance(), &UniversalPlatform::clearingRunningTasks, [this] {
            dispatch([](TaskApplyDemonstrator* task) { task->onSessionEnd(); }, true);
        });
        return true;
    }();
    (void)connected;
}

void PresenterEvents::add(TaskApplyDemonstrator* task) { m_waiting.push_back(task); }

void PresenterEvents::remove(TaskApplyDemonstrator* task) {
    m_waiting.erase(std::remove(m_waiting.begin(), m_waiting.end(), task), m_waiting.end());
}

bool PresenterEvents::contains(const TaskApplyDemonstrator* task) const {
    return std::find(m_waiting.begin(), m_waiting.end(), task) != m_waiting.end();
}
