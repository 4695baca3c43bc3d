// Sends one transparent message through the meeting service; reports to a CVT::OnResult (may be null).
#pragma once

#include <map>
#include <string>

#include "Tasks/TaskSendIQ.h"
#include "kernova/OnResult.h"

class TaskTransparent : public TaskSendIQ {
public:
    using AddressMap = std::map<std::string, int>;

    TaskTransparent(const AddressMap& tos, const AddressMap& mute, const AddressMap& memberList,
                    const std::map<std::string, std::string>& params, int code, int strategy,
                    CVT::OnResult* result);

protected:
    void onFailure(int code, const std::string& text) override;
    void onResponse(const gloox::IQ& reply) override;

private:
    CVT::OnResult* m_result;
};
