#include "Tasks/TaskQueryStatus.h"

#include "Packets/Namespaces.h"
#include "Packets/StanzaQueryStatus.h"

TaskQueryStatus::TaskQueryStatus(const std::vector<std::string>& idMembers,
                                 IMemberStatusManager::OnQueryMemberStatusResult* result)
    : m_result(result) {
    makeIq(gloox::IQ::Get, "meeting");
    m_iq->addExtension(new StanzaQueryStatus(idMembers));
}

void TaskQueryStatus::onFailure(int code, const std::string& text) {
    if (m_result)
        m_result->onFailure(code, text);
}

void TaskQueryStatus::onResponse(const gloox::IQ& reply) {
    if (reply.subtype() != gloox::IQ::Result) {
        fail(1);
        return;
    }
    const auto* query = dynamic_cast<const StanzaQueryStatus*>(reply.findExtension(kExtMeeting));
    if (!query) {
        fail(4);
        return;
    }
    std::map<std::string, CVT::MemberStatus> statuses;
    for (const auto& entry : query->statuses())
        statuses[entry.first] =
            CVT::MemberStatus{entry.second.jid, entry.second.pStatus, entry.second.records};
    if (takeReport() && m_result)
        m_result->onSuccess(statuses);
}
