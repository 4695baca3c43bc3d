#include "Wiring/OrgOpeners.h"

#include "Org/OrgMgrWnd.h"

void COrgOpeners::ShowOrgMgrWnd(HWND parent) {
    if (m_services)
        COrgMgrWnd::Show(parent, *m_services);
}

void COrgOpeners::ShowMemberCard(const std::string& id, bool byProfileId) {
    m_profiles.ShowMemberCard(id, byProfileId);
}

void COrgOpeners::ShowCompleteProfileWnd(HWND parent) { m_profiles.ShowCompleteProfileWnd(parent); }

void COrgOpeners::ShowSelDeftAvaWnd(int kind, const std::string& target, HWND parent) {
    m_profiles.ShowSelDeftAvaWnd(kind, target, parent);
}
