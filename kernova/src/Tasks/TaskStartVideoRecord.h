// The live manager's request to record on a recording box, one at a time (platform thread). The
// web request runs on the task thread; once the service takes it ("200") the request waits and
// fails with 3 when 60000 ms pass; "403" fails it with 16, any other answer with 1. A request while
// one is open fails at once with 1; logging out ends a waiting request with 22. The caller's result
// is called once, on the platform thread.
#pragma once

#include <string>

#include "Tasks/ZTimerListener.h"
#include "kernova/OnResult.h"

class TaskStartVideoRecord : public ZTimerListener {
public:
    TaskStartVideoRecord() = default;
    TaskStartVideoRecord(const TaskStartVideoRecord&) = delete;
    TaskStartVideoRecord& operator=(const TaskStartVideoRecord&) = delete;

    void start(const std::string& idBox, const std::string& idProfile, CVT::OnResult* result);
    bool isOpen() const { return m_open; }
    // A request waiting for the box ends with code (logout); one whose web request is under way
    // ends with that request's answer.
    void cancelWaiting(int code);

    void timeout(int timerId) override;

private:
    // The web request's answer, moved to the platform thread.
    class Answer : public CVT::OnResult {
    public:
        explicit Answer(TaskStartVideoRecord& owner) : m_owner(owner) {}
        void onSuccess() override;
        void onFailure(int code, const std::string& text) override;

    private:
        TaskStartVideoRecord& m_owner;
    };

    void run();
    void onAccepted();
    void onFailure(int code, const std::string& text);
    void reset();

    bool m_open = false;
    std::string m_idBox;
    std::string m_idProfile;
    CVT::OnResult* m_result = nullptr;
    Answer m_answer{*this};
    int m_timerId = 0;
};
