// Asks the meeting SDK to cancel the meeting's automatic end and waits at most 5000 ms for its
// answer; no answer counts as success. One task per request.
#pragma once

#include "Plenova/ConvertLoginCallback.h"
#include "Tasks/ZTask.h"
#include "Tasks/ZTimerListener.h"
#include "kernova/OnResult.h"

class TaskCancelAutoEnd : public ZTask, public ZTimerListener {
public:
    static constexpr int kResponseMs = 5000;

    explicit TaskCancelAutoEnd(CVT::OnResult* result);
    ~TaskCancelAutoEnd() override;
    void run() override;
    void abort(int code) override;
    void timeout(int timerId) override;
    void slot_cancelAutoEndResult(int error);

private:
    CVT::OnResult* m_result;
    int m_timerId = 0;
};
