// The member manager's system-status requests.
#include "plenova/CMemberMgr.h"
#include "plenova/PlenovaControl.h"

void CMemberMgr::getUserStatus(short termId, int valueTime) {
    PlenovaRecord("CMemberMgr", "getUserStatus", QStringLiteral("%1,%2").arg(termId).arg(valueTime));
    auto it = m_userStatus.constFind(termId);
    if (it == m_userStatus.cend() || !m_members.contains(termId)) {
        PlenovaPost([this, termId] { emit s_getUserStatusFailed(termId); });
        return;
    }
    Plenova::StringStringMap status = *it;
    PlenovaPost([this, status] { emit s_getUserStatusRsp(status); });
}

void CMemberMgr::setUserStatus(short termId, const Plenova::StringStringMap& status) {
    m_userStatus.insert(termId, status);
}
