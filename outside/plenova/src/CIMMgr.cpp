#include "plenova/CIMMgr.h"

#include "plenova/PlenovaControl.h"

bool CIMMgr::isForbidChat(short termId) {
    PlenovaRecord("CIMMgr", "isForbidChat", QString::number(termId));
    return PlenovaAnswer("CIMMgr::isForbidChat", m_forbidden.contains(termId));
}

void CIMMgr::setForbidChat(short termId, bool forbidden) {
    if (forbidden)
        m_forbidden.insert(termId);
    else
        m_forbidden.remove(termId);
}
