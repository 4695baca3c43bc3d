// The base of every request the core sends to a service: run (task thread) checks that the platform
// may send, arms the 30000 ms reply timer and sends the IQ; the reply (handleIqID) or the timer
// (timeout) ends it on the platform thread. Whatever happens, the task reports exactly once, through
// onResponse's own report or through fail, and finishes.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include <gloox/iq.h>
#include <gloox/iqhandler.h>

#include "Tasks/ZTask.h"
#include "Tasks/ZTimerListener.h"
#include "kernova/OnResult.h"

class TaskSendIQ : public ZTask, public gloox::IqHandler, public ZTimerListener {
public:
    static constexpr int kReplyTimeoutMs = 30000;

    TaskSendIQ();
    ~TaskSendIQ() override;

    void run() override;
    void abort(int code) override;

    bool handleIq(const gloox::IQ& iq) override;
    void handleIqID(const gloox::IQ& iq, int context) override;
    void timeout(int timerId) override;

protected:
    // Reports a failure to the result object (called at most once, through fail).
    virtual void onFailure(int code, const std::string& text) = 0;
    // Reads the reply and reports; a report goes through takeReport (or fail).
    virtual void onResponse(const gloox::IQ& reply) = 0;

    // Reports code with its text unless the task has reported already.
    void fail(int code);
    void fail(int code, const std::string& text);
    // A result IQ reports success to result (may be null), any other reply failCode.
    void reportResultIq(const gloox::IQ& reply, int failCode, CVT::OnResult* result);
    // True the first time only: the caller reports.
    bool takeReport() { return !m_reported.exchange(true); }

    // A new IQ of that type to the service on the own server's domain ("meeting" -> meeting.z).
    void makeIq(gloox::IQ::IqType type, const std::string& service);
    std::shared_ptr<gloox::IQ> m_iq;

private:
    std::atomic<int> m_timerId{0};
    std::atomic<bool> m_reported{false};
};
