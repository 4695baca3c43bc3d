#include "Wiring/DocumentModule.h"

CDocumentModule::CDocumentModule() : m_module(kDocumentModule, kDocumentModuleEntry) {}

// Under the lock, so a login and a first use never bind the module out of order.
void CDocumentModule::Bind(INmClient* host) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_host = host;
    if (IDocumentModule* module = m_module.Loaded())
        module->Initialize(nullptr, host);
}

void CDocumentModule::Unbind() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_host = nullptr;
}

IDocumentModule* CDocumentModule::Get() {
    std::lock_guard<std::mutex> lock(m_lock);
    if (IDocumentModule* module = m_module.Loaded())
        return module;
    IDocumentModule* module = m_module.Get();
    if (module && m_host)
        module->Initialize(nullptr, m_host);
    return module;
}

IDocumentModule* CDocumentModule::Loaded() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_module.Loaded();
}
