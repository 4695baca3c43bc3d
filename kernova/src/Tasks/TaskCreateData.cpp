#include "Tasks/TaskCreateData.h"

#include "Packets/Namespaces.h"
#include "Packets/StanzaWhiteData.h"

TaskCreateData::TaskCreateData(const std::map<std::string, std::string>& tos,
                               const std::map<std::string, std::string>& params,
                               IWhiteDataManager::OnCreateDataResult* result, const std::string& recordId)
    : m_result(result) {
    makeIq(gloox::IQ::Set, "meeting");
    m_iq->addExtension(new StanzaWhiteData(tos, params, recordId));
}

void TaskCreateData::onFailure(int code, const std::string& text) {
    if (m_result)
        m_result->onFailure(code, text);
}

void TaskCreateData::onResponse(const gloox::IQ& reply) {
    const auto* data = dynamic_cast<const StanzaWhiteData*>(reply.findExtension(kExtMeeting));
    // A result without the record's element has no id to report.
    if (reply.subtype() != gloox::IQ::Result || !data) {
        fail(4);
        return;
    }
    if (takeReport() && m_result)
        m_result->onSuccess(data->recordId());
}
