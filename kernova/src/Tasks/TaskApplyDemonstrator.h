// Obtains the presenter right for the local member and reports once to its result object: at once
// when the member is presenter already; a host gives the right to itself and waits for the actor
// change; any other member applies to the host and waits up to 30000 ms for the grant (success),
// a failure (24) or a rejection (25), else 3; a logout ends a waiting request with 22. Everything
// after run happens on the platform thread.
#pragma once

#include "Tasks/ZTask.h"
#include "Tasks/ZTimerListener.h"
#include "kernova/OnResult.h"

class TaskApplyDemonstrator : public ZTask, public ZTimerListener {
public:
    explicit TaskApplyDemonstrator(CVT::OnResult* result);
    // Queues a new request for result (not owned; may be null).
    static void apply(CVT::OnResult* result);

    void run() override;
    void abort(int code) override;
    void timeout(int timerId) override;

    // Platform thread, from PresenterEvents.
    void onActorChange(char oldActor, char newActor);
    void onApplyDemonstratorFailure();
    void onRejectApplyDemonstrator(short idOperator);
    // The user logs out while the request waits: it reports 22 (cancelled).
    void onSessionEnd();

private:
    void startWaiting();
    void removeTimer();
    // Takes the request off the event list, reports and finishes (the task is gone afterwards).
    void report(int code);

    CVT::OnResult* m_result;
    int m_timerId = 0;
    // Set on the platform thread once the request is on the event list; only a listed request is
    // taken off it, and that happens there too (a request granted at once reports on the task
    // thread and never touches the list).
    bool m_listed = false;
};
