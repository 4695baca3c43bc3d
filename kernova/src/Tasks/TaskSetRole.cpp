#include "Tasks/TaskSetRole.h"

#include "Packets/StanzaSetRole.h"

TaskSetRole::TaskSetRole(const std::string& idMeeting, const std::string& idMember, bool host,
                         CVT::OnResult* result)
    : m_result(result) {
    makeIq(gloox::IQ::Set, "meeting");
    m_iq->addExtension(new StanzaSetRole(idMeeting, idMember, host ? 1 : 0));
}

void TaskSetRole::onFailure(int code, const std::string& text) {
    if (m_result)
        m_result->onFailure(code, text);
}

void TaskSetRole::onResponse(const gloox::IQ& reply) { reportResultIq(reply, 4, m_result); }
