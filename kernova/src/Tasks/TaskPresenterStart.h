// A start that may run only once at a time and only with the presenter right (screen share, media
// playback): a second start while one is queued or running fails at once with 21; the task marks
// the meeting as demonstrating, asks for the presenter right, then starts in the SDK with a
// 30000 ms limit (3) for the SDK's confirmation. A refused right reports its code (24, 25, 3).
// Every failure clears the demonstrating flag; success leaves it set while the activity lasts.
#pragma once

#include <functional>
#include <mutex>
#include <string>

#include "Tasks/ZTask.h"
#include "Tasks/ZTimerListener.h"
#include "kernova/OnResult.h"

class TaskPresenterStart : public ZTask, public ZTimerListener {
public:
    void run() override;
    void abort(int code) override;
    void timeout(int timerId) override;

protected:
    TaskPresenterStart();

    // Caller's thread: false (the caller is told 21 by reportBusy) while a start is pending;
    // otherwise the task is reserved: store the start's fields, then queue().
    bool reserve();
    void queue();
    // The SDK confirmed the start (platform thread): true when it completes ours; report success
    // and finish() then.
    bool confirm();
    static void reportBusy(const std::function<void(int, const std::string&)>& onFailure);

    // The SDK call that starts the activity (platform thread, timer armed).
    virtual void startInSdk() = 0;
    // Reports the failure to the pending caller and forgets the caller.
    virtual void reportFailure(int code, const std::string& text) = 0;

private:
    class ApplyDemonstratorResult : public CVT::OnResult {
    public:
        explicit ApplyDemonstratorResult(TaskPresenterStart* task) : m_task(task) {}
        void onSuccess() override;
        void onFailure(int code, const std::string& text) override;

    private:
        TaskPresenterStart* m_task;
    };

    void granted();
    void fail(int code, const std::string& text);

    std::mutex m_mutex;  // the check and change of reserve
    int m_timerId = 0;   // platform thread
    ApplyDemonstratorResult m_presenterResult{this};
};
