#include "Tasks/TaskQueryData.h"

#include "Packets/Namespaces.h"
#include "Packets/StanzaWhiteData.h"

TaskQueryData::TaskQueryData(const std::string& recordId, IWhiteDataManager::OnQueryDataResult* result)
    : m_result(result) {
    makeIq(gloox::IQ::Set, "meeting");
    m_iq->addExtension(new StanzaWhiteData(recordId, "query"));
}

void TaskQueryData::onFailure(int code, const std::string& text) {
    if (m_result)
        m_result->onFailure(code, text);
}

void TaskQueryData::onResponse(const gloox::IQ& reply) {
    const auto* data = dynamic_cast<const StanzaWhiteData*>(reply.findExtension(kExtMeeting));
    if (reply.subtype() != gloox::IQ::Result || !data) {
        fail(4);
        return;
    }
    if (takeReport() && m_result)
        m_result->onSuccess(data->recordId(), data->params());
}
