#include "Logic/CoreServices.h"

#include "Logic/PresenceMgr.h"

bool CPresenceMgrService::GetPresence(const std::string& profileId, PresenceMap& out) {
    std::shared_ptr<CPresenceMgr> presences = m_source ? m_source() : nullptr;
    return presences && presences->GetPresence(profileId, out);
}

void CPresenceMgrService::FlushCache() {
    if (std::shared_ptr<CPresenceMgr> presences = m_source ? m_source() : nullptr)
        presences->FlushCache();
}

void CPresenceMgrService::ProbeAsync(const std::vector<std::string>& profileIds) {
    if (std::shared_ptr<CPresenceMgr> presences = m_source ? m_source() : nullptr)
        presences->ProbeAsync(profileIds, 0);
}
