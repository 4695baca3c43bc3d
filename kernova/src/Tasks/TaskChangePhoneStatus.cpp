#include "Tasks/TaskChangePhoneStatus.h"

#include "Packets/StanzaChangePhoneStatus.h"

TaskChangePhoneStatus::TaskChangePhoneStatus(const std::string& idMeeting, const std::string& jid,
                                             const std::string& phone, bool entered, CVT::OnResult* result)
    : m_result(result) {
    makeIq(gloox::IQ::Get, "meeting");
    m_iq->addExtension(new StanzaChangePhoneStatus(idMeeting, jid, phone, entered));
}

void TaskChangePhoneStatus::onFailure(int code, const std::string& text) {
    if (m_result)
        m_result->onFailure(code, text);
}

void TaskChangePhoneStatus::onResponse(const gloox::IQ& reply) { reportResultIq(reply, 1, m_result); }
