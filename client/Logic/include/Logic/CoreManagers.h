// The client core's managers, one per area of the service, as the service adapters and the
// managers that hand work to each other reach them. The core makes them (with its XMPP client)
// and drops them; null before and after. Any thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Common/Lock.h"
#include "Logic/CoreLockRanks.h"

class CAccountMgr;
class CGxClient;
class ICoreContext;
class CAssistantMgr;
class CCommandMgr;
class CContactMgr;
class CDownloadManger;
class CFileTrans;
class CGroupMgr;
class CLogMgr;
class CMediaMgr;
class CMessageMgr;
class CMomentsHandler;
class CMUCRoomMgr;
class CNimbrelPCClient;
class CPresenceMgr;
class CReliableNoticeMgr;
class CReport;
class CServiceMgr;
class CSessionManager;
class CSysConfigMgr;
class CTavloMgr;

class CCoreManagers {
public:
    CCoreManagers();
    ~CCoreManagers();
    CCoreManagers(const CCoreManagers&) = delete;
    CCoreManagers& operator=(const CCoreManagers&) = delete;

    std::shared_ptr<CMessageMgr> GetMessageMgr() { return m_messageMgr; }
    std::shared_ptr<CSessionManager> GetSessionManager() { return m_sessionMgr; }
    std::shared_ptr<CReliableNoticeMgr> GetReliableNoticeMgr() { return m_noticeMgr; }
    std::shared_ptr<CContactMgr> GetContactMgr() { return m_contactMgr; }
    std::shared_ptr<CAssistantMgr> GetAssistantMgr() { return m_assistantMgr; }
    CCommandMgr* GetCommandMgr() { return m_commandMgr.get(); }
    CMediaMgr* GetMediaMgr() { return m_mediaMgr.get(); }
    std::shared_ptr<CFileTrans> GetFileTrans() { return m_fileTrans; }
    std::shared_ptr<CGroupMgr> GetGroupMgr() { return m_groupMgr; }
    std::shared_ptr<CAccountMgr> GetAccountMgr() { return m_accountMgr; }
    // The live-class client, a listener of the message manager.
    std::shared_ptr<CTavloMgr> GetTavloMgr();
    // Rooms, presences, service accounts and the system configuration.
    std::shared_ptr<CMUCRoomMgr> GetMUCRoomMgr();
    std::shared_ptr<CPresenceMgr> GetPresenceMgr();
    std::shared_ptr<CServiceMgr> GetServiceMgr();
    std::shared_ptr<CSysConfigMgr> GetSysConfigMgr();
    // Made on first use.
    std::shared_ptr<CDownloadManger> GetDownloadManager();
    // The moments service's requests and replies.
    std::shared_ptr<CMomentsHandler> GetMoments();

    // The room, presence, service-account, log-command and system-configuration managers and the
    // moments handler, on the core's XMPP client (the core's life cycle calls these).
    void CreateServiceManagers(CGxClient* client, ICoreContext* core,
                               std::function<void(const std::string& commaText)> webAuthHosts);
    // On "Veltis_IM", once a connection is established: the terminal report and the configuration.
    void OnServiceManagersConnected(CGxClient* client);
    void UnregisterServiceManagers(CGxClient* client);
    // Destruction, once every thread that receives is gone: they go before the XMPP client (null:
    // there was none).
    void ReleaseServiceManagers(CGxClient* client);

private:
    friend class CNimbrelPCClient;

    std::shared_ptr<CMessageMgr> m_messageMgr;
    std::shared_ptr<CSessionManager> m_sessionMgr;
    std::shared_ptr<CReliableNoticeMgr> m_noticeMgr;
    std::shared_ptr<CContactMgr> m_contactMgr;
    std::shared_ptr<CAssistantMgr> m_assistantMgr;
    std::unique_ptr<CCommandMgr> m_commandMgr;
    std::unique_ptr<CMediaMgr> m_mediaMgr;
    std::shared_ptr<CFileTrans> m_fileTrans;
    std::shared_ptr<CGroupMgr> m_groupMgr;
    std::shared_ptr<CAccountMgr> m_accountMgr;
    CLock m_tavloLock{kRankCoreTavlo, "core.tavlo"};  // the pointer below
    std::shared_ptr<CTavloMgr> m_tavloMgr;

    CLock m_serviceMgrLock{kRankCoreServiceMgrs, "core.serviceMgrs"};  // the pointers below
    std::shared_ptr<CMUCRoomMgr> m_roomMgr;
    std::shared_ptr<CPresenceMgr> m_presenceMgr;
    std::shared_ptr<CServiceMgr> m_serviceMgr;
    std::shared_ptr<CLogMgr> m_logMgr;
    std::shared_ptr<CSysConfigMgr> m_sysConfigMgr;
    std::shared_ptr<CReport> m_report;
    std::shared_ptr<CDownloadManger> m_downloadMgr;
    std::shared_ptr<CMomentsHandler> m_moments;
};
