// Brings the members of one meeting up to date from the meeting's stored anchor; each reply is
// stored (rows and anchor in one transaction) before "synAlert" asks for the next page.
#pragma once

#include <string>

#include "Tasks/SyncResults.h"
#include "Tasks/TaskSendIQ.h"

class TaskSyncMeetingMember : public TaskSendIQ {
public:
    TaskSyncMeetingMember(const std::string& meetId, OnSyncMeetingMemberResult* result);

protected:
    void onFailure(int code, const std::string& text) override;
    void onResponse(const gloox::IQ& reply) override;

private:
    std::string m_meetId;
    OnSyncMeetingMemberResult* m_result;
};
