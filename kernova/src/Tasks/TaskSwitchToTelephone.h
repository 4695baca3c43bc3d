// A member's request that the meeting's host dial its telephone (207), waiting up to 60000 ms for
// the host's answer (210). Lives on the platform thread; one task per request.
#pragma once

#include <string>

#include <QPointer>

#include "Tasks/ZTask.h"
#include "Tasks/ZTimerListener.h"
#include "kernova/ITransparentListener.h"
#include "kernova/OnResult.h"

class TaskSwitchToTelephone : public ZTask, public ZTimerListener, public ITransparentListener {
public:
    static constexpr int kAnswerMs = 60000;

    TaskSwitchToTelephone(const std::string& ownJid, CVT::OnResult* result);
    ~TaskSwitchToTelephone() override;
    void run() override;
    void abort(int code) override;
    void timeout(int timerId) override;
    void onTransparentMessage(std::string& operatorJid, int code, std::map<std::string, std::string>& params,
                              std::map<std::string, int>& memberList) override;
    void onHostResponse(const std::string& idMeeting, int errorCode, const std::string& errorText);

private:
    // The request's result: the host's answer may end the task before the service replies, so it
    // owns itself (deleted on its one call) and reaches the task only while the task lives.
    class SendRequestResult : public CVT::OnResult {
    public:
        explicit SendRequestResult(TaskSwitchToTelephone* task) : m_task(task) {}
        void onSuccess() override { delete this; }
        void onFailure(int code, const std::string& text) override;

    private:
        ~SendRequestResult() = default;
        QPointer<TaskSwitchToTelephone> m_task;
    };

    void end(int code, const std::string& text);

    std::string m_idMeeting;
    std::string m_jid;
    CVT::OnResult* m_result;
    int m_timerId = 0;
};
