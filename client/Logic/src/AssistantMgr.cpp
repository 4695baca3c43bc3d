#include "Logic/AssistantMgr.h"

#include <gloox/clientbase.h>
#include <gloox/iq.h>

#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "LogFile/LogLine.h"
#include "Logic/ServiceActivity.h"
#include "Logic/Assistant.h"
#include "Logic/CoreContext.h"
#include "Logic/xmpp/ExtensionRouter.h"

CAssistantMgr::CAssistantMgr(gloox::ClientBase* client, ICoreContext* core) : m_client(client), m_core(core) {
    if (!m_client)
        return;
    m_client->registerIqHandler(this, kExtAssistant);
    RegisterStanzaExtension(*m_client, new CAssistant());
}

void CAssistantMgr::GetConfigAsync(HWND hwnd) {
    if (!m_core || m_core->PostTask([this, hwnd](void*) { GetConfigTask(hwnd); }, nullptr) < 0)
        VT_LOG_WARN("not connected: the assistant request is dropped");
}

void CAssistantMgr::GetConfigTask(HWND hwnd) {
    if (!m_client)
        return;
    const std::string id = m_client->getID();
    gloox::IQ iq(gloox::IQ::Get, gloox::JID(CAssistant::kJid), id);
    iq.addExtension(new CAssistant("getconfig"));
    // remembered before sending, so that a quick answer finds the window
    if (m_core)
        m_core->AddIqRequestor(id, hwnd);
    m_client->send(iq, this, kGetConfig);
}

bool CAssistantMgr::handleIq(const gloox::IQ&) {
    PostServiceActivity(m_core);
    return true;
}

void CAssistantMgr::handleIqID(const gloox::IQ& iq, int context) {
    PostServiceActivity(m_core);
    const auto* ext = iq.findExtension<CAssistant>(kExtAssistant);
    if (iq.subtype() == gloox::IQ::Error || !ext || context != kGetConfig || !m_core) {
        if (m_core)
            m_core->TakeIqRequestor(iq.id());
        return;
    }
    auto job = std::make_unique<stAssistantIQ>();
    job->iqType = iq.subtype();
    job->extension.reset(static_cast<CAssistant*>(ext->clone()));
    job->iqId = iq.id();
    job->core = m_core;
    m_core->AddUploadTask(
        std::make_unique<stUploadTask>(&CAssistantMgr::OnGetConfigResult, job.release(), "assistant"));
}

void CAssistantMgr::OnGetConfigResult(CommonData* data) {
    auto* job = dynamic_cast<stAssistantIQ*>(data);
    if (!job || job->iqType == gloox::IQ::Error || !job->extension)
        return;
    auto record = std::make_unique<stMemberDetailInfo>(job->extension->profile());
    HWND hwnd = job->core ? job->core->TakeIqRequestor(job->iqId) : nullptr;
    auto n = NotifyOf(job->core);
    if (!n)
        return;
    if (hwnd && IsWindow(hwnd))
        n->PostTo<MSG_SECRETARY_CONFIG>(hwnd, std::move(record));
    else
        n->PostCopiesToEnabledWnds<MSG_SECRETARY_CONFIG>(*record);
}
