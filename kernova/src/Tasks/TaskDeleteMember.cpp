#include "Tasks/TaskDeleteMember.h"

#include "Packets/StanzaDeleteMember.h"

TaskDeleteMember::TaskDeleteMember(const std::string& idMeeting, const std::map<std::string, int>& members,
                                   CVT::OnResult* result)
    : m_result(result) {
    makeIq(gloox::IQ::Get, "meeting");
    m_iq->addExtension(new StanzaDeleteMember(idMeeting, members));
}

void TaskDeleteMember::onFailure(int code, const std::string& text) {
    if (m_result)
        m_result->onFailure(code, text);
}

void TaskDeleteMember::onResponse(const gloox::IQ& reply) { reportResultIq(reply, 1, m_result); }
