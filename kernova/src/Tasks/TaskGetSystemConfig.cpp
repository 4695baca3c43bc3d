#include "Tasks/TaskGetSystemConfig.h"

#include "Packets/Namespaces.h"
#include "Packets/StanzaSystemConfig.h"

TaskGetSystemConfig::TaskGetSystemConfig(const std::string& key,
                                         SystemConfigHandler::OnGetSystemConfigResult* result)
    : m_key(key), m_result(result) {
    makeIq(gloox::IQ::Get, "system");
    auto* stanza = new StanzaSystemConfig();
    stanza->addKey(key);
    m_iq->addExtension(stanza);
}

void TaskGetSystemConfig::onFailure(int code, const std::string& text) {
    if (m_result)
        m_result->onFailure(code, text);
    m_result = nullptr;
}

void TaskGetSystemConfig::onResponse(const gloox::IQ& reply) {
    const auto* config = reply.findExtension<StanzaSystemConfig>(kExtSystemConfig);
    const std::string value = config ? config->getValue(m_key) : std::string();
    if (reply.subtype() != gloox::IQ::Result || value.empty()) {
        fail(4);
        return;
    }
    if (takeReport() && m_result)
        m_result->onSuccess(value);
    m_result = nullptr;
}
