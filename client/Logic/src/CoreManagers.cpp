#include "Logic/CoreManagers.h"

#include "Logic/AccountMgr.h"
#include "Logic/AssistantMgr.h"
#include "Logic/CommandMgr.h"
#include "Logic/ContactMgr.h"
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
    if (!m_downloadMgr)
        m_downloadMgr = std::make_shared<CDownloadManger>();
    return m_downloadMgr;
}

std::shared_ptr<CMomentsHandler> CCoreManagers::GetMoments() {
    CAutoLock lock(m_serviceMgrLock);
    return m_moments;
}
