#include "Tasks/TaskDeleteData.h"

#include "Packets/StanzaWhiteData.h"

TaskDeleteData::TaskDeleteData(const std::string& recordId, CVT::OnResult* result) : m_result(result) {
    makeIq(gloox::IQ::Set, "meeting");
    m_iq->addExtension(new StanzaWhiteData(recordId, "delete"));
}

void TaskDeleteData::onFailure(int code, const std::string& text) {
    if (m_result)
        m_result->onFailure(code, text);
}

void TaskDeleteData::onResponse(const gloox::IQ& reply) {
    if (reply.subtype() != gloox::IQ::Result) {
        fail(4);
        return;
    }
    if (takeReport() && m_result)
        m_result->onSuccess();
}
