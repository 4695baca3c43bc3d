// Announces (status 0, with the role: 1 host) or clears (status 1) the user's participation in a
// meeting. A refusal reports 10, 12 (in another meeting: its id as text), 26 (another terminal of
// the user: its resource), 27 (in by telephone) or 28 (no permission).
#pragma once

#include <string>

#include "Tasks/TaskSendIQ.h"
#include "kernova/OnResult.h"

class TaskChangeStatus : public TaskSendIQ {
public:
    TaskChangeStatus(const std::string& meetId, CVT::OnResult* result, int status, int role);

protected:
    void onFailure(int code, const std::string& text) override;
    void onResponse(const gloox::IQ& reply) override;

private:
    CVT::OnResult* m_result;
};
