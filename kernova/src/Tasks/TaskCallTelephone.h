// One batch of telephone calls: the numbers that may be dialled go to the SDK as one invitation;
// the task then waits on the platform thread until every requested number has its outcome (or the
// SDK refuses the invitation) and reports once. Requested numbers that normalise to the same
// dialled number share one call and its outcome.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Plenova/ConvertInviteCallback.h"
#include "Tasks/ZTask.h"
#include "kernova/IMemberInviteManager.h"

class TaskCallTelephone : public ZTask {
public:
    TaskCallTelephone(const std::map<std::string, std::string>& numbers,
                      IMemberInviteManager::OnCallTelephoneResult* result);
    void run() override;
    void abort(int code) override;

    void slot_onInviteStateChanged(Bridgeon::INVITE_TYPE type, const Bridgeon::InvitedMember& member);
    void slot_onInviteFailure(Bridgeon::INVITE_TYPE type, const Bridgeon::ContactSeq& contacts, int error);

private:
    void report(int code);

    std::map<std::string, std::string> m_numbers;
    std::map<std::string, std::vector<std::string>> m_pending;  // dialled -> requested numbers
    std::vector<std::string> m_succeeded;
    std::vector<std::string> m_failed;
    IMemberInviteManager::OnCallTelephoneResult* m_result;
};
