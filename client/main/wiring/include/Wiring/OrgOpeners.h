// The organisation's and members' windows of the program's window factory: the organisation manager
// (client/Org) and the profile windows (client/Profile: the member cards, the complete-profile window
// and the avatar chooser over what the profile windows ask of the client). UI thread.
#pragma once

#include <string>

#include "Profile/ProfileWindows.h"
#include "Services/OrgService.h"

struct ClientServices;

class COrgOpeners : public virtual IOrgOpeners {
public:
    // services: what the windows are made with; profiles: what the profile windows ask of the client
    // (none: they do not open).
    COrgOpeners(const ClientServices* services, IPersonalInfoServices* profiles)
        : m_services(services), m_profiles(services, profiles) {}

    void ShowOrgMgrWnd(HWND parent) override;
    void ShowMemberCard(const std::string& id, bool byProfileId) override;
    void ShowCompleteProfileWnd(HWND parent) override;
    void ShowSelDeftAvaWnd(int kind, const std::string& target, HWND parent) override;

    CProfileWindows& Profiles() { return m_profiles; }

private:
    const ClientServices* m_services;
    CProfileWindows m_profiles;
};
