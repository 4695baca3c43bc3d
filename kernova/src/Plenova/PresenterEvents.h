// The member converter's presenter events (the local member's actor changed, the application for
// the presenter right failed or was rejected), handed on the platform thread to the presenter
// requests that wait for them. A request is taken off the list before it reports, so an event that
// comes later never reaches a finished request.
#pragma once

#include <vector>

class TaskApplyDemonstrator;

class PresenterEvents {
public:
    static PresenterEvents& instance();

    // Any thread; the event is handled on the platform thread, in arrival order.
    void actorChanged(char oldActor, char newActor);
    void applyFailed();
    void applyRejected(short idOperator);

    // Takes the member converter's presenter signals and the logout (once; any thread).
    void listenToMemberConverter();

    // Platform thread.
    void add(TaskApplyDemonstrator* task);
    void remove(TaskApplyDemonstrator* task);
    bool contains(const TaskApplyDemonstrator* task) const;

private:
    PresenterEvents() = default;
    template <class Fn>
    void dispatch(Fn fn, bool wait = false);

    std::vector<TaskApplyDemonstrator*> m_waiting;
};
