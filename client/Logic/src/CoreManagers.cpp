/*
 * Owns the managers that work on one client connection and controls their life: created together,
 * started once connected, unregistered from the client and released. The getters hand out shared
 * pointers under a lock, so a caller can keep a manager beyond its release here, and they return
 * null while there is none. The Tavlo manager has a lock of its own; the others share
 * m_serviceMgrLock.
 */
#include "Logic/CoreManagers.h"

#include <initializer_list>

#include "Logic/AccountMgr.h"
#include "Logic/AssistantMgr.h"
#include "Logic/CommandMgr.h"
#include "Logic/ContactMgr.h"
#include "Logic/CoreContext.h"
#include "Logic/DownloadManger.h"
#include "Logic/FileTrans.h"
#include "Logic/GroupMgr.h"
#include "Logic/LogMgr.h"
#include "Logic/MUCRoomMgr.h"
#include "Logic/MediaMgr.h"
#include "Logic/MessageMgr.h"
#include "Logic/MomentsHandler.h"
#include "Logic/PresenceMgr.h"
#include "Logic/ReliableNoticeMgr.h"
#include "Logic/Report.h"
#include "Logic/ServiceMgr.h"
#include "Logic/SessionManager.h"
#include "Logic/SysConfigMgr.h"
#include "Logic/TavloMgr.h"
#include "Logic/xmpp/GxClient.h"

CCoreManagers::CCoreManagers() = default;

CCoreManagers::~CCoreManagers() = default;

std::shared_ptr<CTavloMgr> CCoreManagers::GetTavloMgr() {
    CAutoLock lock(m_tavloLock);
    return m_tavloMgr;
}

std::shared_ptr<CMUCRoomMgr> CCoreManagers::GetMUCRoomMgr() {
    CAutoLock lock(m_serviceMgrLock);
    return m_roomMgr;
}

std::shared_ptr<CPresenceMgr> CCoreManagers::GetPresenceMgr() {
    CAutoLock lock(m_serviceMgrLock);
    return m_presenceMgr;
}

std::shared_ptr<CServiceMgr> CCoreManagers::GetServiceMgr() {
    CAutoLock lock(m_serviceMgrLock);
    return m_serviceMgr;
}

std::shared_ptr<CSysConfigMgr> CCoreManagers::GetSysConfigMgr() {
    CAutoLock lock(m_serviceMgrLock);
    return m_sysConfigMgr;
}

std::shared_ptr<CDownloadManger> CCoreManagers::GetDownloadManager() {
    CAutoLock lock(m_serviceMgrLock);
    // Made on first use and not in CreateServiceManagers, so this getter does not return null. A
    // call after ReleaseServiceManagers makes a new one.
    if (!m_downloadMgr)
        m_downloadMgr = std::make_shared<CDownloadManger>();
    return m_downloadMgr;
}

std::shared_ptr<CMomentsHandler> CCoreManagers::GetMoments() {
    CAutoLock lock(m_serviceMgrLock);
    return m_moments;
}

void CCoreManagers::CreateServiceManagers(CGxClient* client, ICoreContext* core,
                                          std::function<void(const std::string& commaText)> webAuthHosts) {
    CAutoLock lock(m_serviceMgrLock);
    m_roomMgr = std::make_shared<CMUCRoomMgr>(client, core);
    m_serviceMgr = std::make_shared<CServiceMgr>(client, core);
    m_logMgr = std::make_shared<CLogMgr>(client, core, core);
    m_presenceMgr = std::make_shared<CPresenceMgr>(client, core);
    m_sysConfigMgr = std::make_shared<CSysConfigMgr>(client, core, std::move(webAuthHosts));
    m_moments = std::make_shared<CMomentsHandler>(client, core);
}

void CCoreManagers::OnServiceManagersConnected(CGxClient* client) {
    std::shared_ptr<CReport> report;
    std::shared_ptr<CSysConfigMgr> config;
    {
        CAutoLock lock(m_serviceMgrLock);
        // The report is created and registered once. On a later connect with the same object it is
        // only sent again, so the handler is not registered twice.
        if (!m_report) {
            m_report = std::make_shared<CReport>(client);
            client->registerIqHandler(m_report.get(), kExtReport);
        }
        report = m_report;
        config = m_sysConfigMgr;
    }
    // Sent from local copies after the lock is released, so the requests do not hold up the
    // getters.
    report->SendReport();
    if (config)
        config->QueryConfig();
}

// Takes the lock itself and leaves the managers in place; it only cuts them off from the client.
// Managers that do not exist are skipped, so it can be called before they are created.
void CCoreManagers::UnregisterServiceManagers(CGxClient* client) {
    CAutoLock lock(m_serviceMgrLock);
    if (m_roomMgr)
        client->removeIqHandler(m_roomMgr.get(), kExtMucRoom);
    if (m_serviceMgr)
        client->removeIqHandler(m_serviceMgr.get(), kExtService);
    if (m_logMgr)
        client->removeIqHandler(m_logMgr.get(), kExtLog);
    if (m_presenceMgr) {
        client->removePresenceHandler(m_presenceMgr.get());
        client->removeIqHandler(m_presenceMgr.get(), kExtPresence);
    }
    if (m_moments)
        m_moments->Unregister();
}

void CCoreManagers::ReleaseServiceManagers(CGxClient* client) {
    std::shared_ptr<CDownloadManger> downloads;
    {
        CAutoLock lock(m_serviceMgrLock);
        // Moved out under the lock but dropped after it, so that if this was the last reference,
        // the destructor does not run with the lock held.
        downloads = std::move(m_downloadMgr);
    }
    downloads.reset();
    if (client) {
        // New stanzas are cut off first, then uploads are waited for, then pending answers are
        // dropped. With a null client these steps are skipped and the managers are only released.
        UnregisterServiceManagers(client);
        CAutoLock lock(m_serviceMgrLock);
        if (m_logMgr)
            m_logMgr->WaitForUploads();
        // answers still due must not reach a manager that a caller keeps beyond the client
        for (gloox::IqHandler* handler : std::initializer_list<gloox::IqHandler*>{
                 m_roomMgr.get(), m_serviceMgr.get(), m_presenceMgr.get(), m_sysConfigMgr.get(),
                 m_report.get()})
            if (handler)
                client->removeIDHandler(handler);
        if (m_report)
            client->removeIqHandler(m_report.get(), kExtReport);
    }
    CAutoLock lock(m_serviceMgrLock);
    // Apart from the report, the order is the reverse of CreateServiceManagers. A reset drops only
    // the reference held here.
    m_moments.reset();
    m_report.reset();
    m_sysConfigMgr.reset();
    m_presenceMgr.reset();
    m_logMgr.reset();
    m_serviceMgr.reset();
    m_roomMgr.reset();
}
