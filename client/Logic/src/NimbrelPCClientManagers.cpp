// The client core's room, presence, service-account, log-command, system-configuration and report
// managers, the moments handler, and the download manager.
#include "Logic/NimbrelPCClient.h"

#include <initializer_list>

#include "Logic/DownloadManger.h"
#include "Logic/LogMgr.h"
#include "Logic/MUCRoomMgr.h"
#include "Logic/MomentsHandler.h"
#include "Logic/PresenceMgr.h"
#include "Logic/Report.h"
#include "Logic/ServiceMgr.h"
#include "Logic/SysConfigMgr.h"
#include "Logic/xmpp/GxClient.h"

void CNimbrelPCClient::CreateServiceManagers() {
    CGxClient* client = m_pJabberClient.get();
    CAutoLock lock(m_managers.m_serviceMgrLock);
    m_managers.m_roomMgr = std::make_shared<CMUCRoomMgr>(client, this);
    m_managers.m_serviceMgr = std::make_shared<CServiceMgr>(client, this);
    m_managers.m_logMgr = std::make_shared<CLogMgr>(client, this, this);
    m_managers.m_presenceMgr = std::make_shared<CPresenceMgr>(client, this);
    m_managers.m_sysConfigMgr = std::make_shared<CSysConfigMgr>(client, this, m_deps.webAuthHosts);
    m_managers.m_moments = std::make_shared<CMomentsHandler>(client, this);
}

// On "Veltis_IM", once a connection is established: the terminal report and the configuration.
void CNimbrelPCClient::OnServiceManagersConnected() {
    std::shared_ptr<CReport> report;
    std::shared_ptr<CSysConfigMgr> config;
    {
        CAutoLock lock(m_managers.m_serviceMgrLock);
        if (!m_managers.m_report) {
            m_managers.m_report = std::make_shared<CReport>(m_pJabberClient.get());
            m_pJabberClient->registerIqHandler(m_managers.m_report.get(), kExtReport);
        }
        report = m_managers.m_report;
        config = m_managers.m_sysConfigMgr;
    }
    report->SendReport();
    if (config)
        config->QueryConfig();
}

void CNimbrelPCClient::UnregisterServiceManagers() {
    CGxClient* client = m_pJabberClient.get();
    CAutoLock lock(m_managers.m_serviceMgrLock);
    if (m_managers.m_roomMgr)
        client->removeIqHandler(m_managers.m_roomMgr.get(), kExtMucRoom);
    if (m_managers.m_serviceMgr)
        client->removeIqHandler(m_managers.m_serviceMgr.get(), kExtService);
    if (m_managers.m_logMgr)
        client->removeIqHandler(m_managers.m_logMgr.get(), kExtLog);
    if (m_managers.m_presenceMgr) {
        client->removePresenceHandler(m_managers.m_presenceMgr.get());
        client->removeIqHandler(m_managers.m_presenceMgr.get(), kExtPresence);
    }
    if (m_managers.m_moments)
        m_managers.m_moments->Unregister();
}

// Destruction: every thread that receives is gone; the managers go before the XMPP client.
void CNimbrelPCClient::ReleaseServiceManagers() {
    std::shared_ptr<CDownloadManger> downloads;
    {
        CAutoLock lock(m_managers.m_serviceMgrLock);
        downloads = std::move(m_managers.m_downloadMgr);
    }
    downloads.reset();
    if (m_pJabberClient) {
        UnregisterServiceManagers();
        CAutoLock lock(m_managers.m_serviceMgrLock);
        if (m_managers.m_logMgr)
            m_managers.m_logMgr->WaitForUploads();
        // answers still due must not reach a manager that a caller keeps beyond the client
        for (gloox::IqHandler* handler : std::initializer_list<gloox::IqHandler*>{
                 m_managers.m_roomMgr.get(), m_managers.m_serviceMgr.get(), m_managers.m_presenceMgr.get(),
                 m_managers.m_sysConfigMgr.get(), m_managers.m_report.get()})
            if (handler)
                m_pJabberClient->removeIDHandler(handler);
        if (m_managers.m_report)
            m_pJabberClient->removeIqHandler(m_managers.m_report.get(), kExtReport);
    }
    CAutoLock lock(m_managers.m_serviceMgrLock);
    m_managers.m_moments.reset();
    m_managers.m_report.reset();
    m_managers.m_sysConfigMgr.reset();
    m_managers.m_presenceMgr.reset();
    m_managers.m_logMgr.reset();
    m_managers.m_serviceMgr.reset();
    m_managers.m_roomMgr.reset();
}

bool CNimbrelPCClient::GetPresence(const std::string& profileId, bool* available) {
    std::shared_ptr<CPresenceMgr> presences = m_managers.GetPresenceMgr();
    CPresenceMgr::Presence presence;
    if (!presences || !presences->GetPresence(profileId, presence))
        return false;
    if (available)
        *available = IsAnyResourceAvailable(presence);
    return true;
}
