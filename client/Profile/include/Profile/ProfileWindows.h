// The profile windows as the client's window factory opens them: the member cards, one per opening
// id (a profile id, the secretary's id or a mobile number), the complete-profile window and the
// avatar choosers, one per target. The program's
// factory hands its entries on to it. UI thread only.
#pragma once

#include <map>
#include <string>

#include "Profile/PersonalInfoWndMgr.h"

class IPersonalInfoServices;
struct ClientServices;

class CProfileWindows {
public:
    // Without services or the account among them no window opens.
    CProfileWindows(const ClientServices* services, IPersonalInfoServices* info);

    void ShowMemberCard(const std::string& id, bool byProfileId);
    // Modal over parent; returns when it closes.
    void ShowCompleteProfileWnd(HWND parent);
    // One chooser per target: an open one comes to the front.
    void ShowSelDeftAvaWnd(int kind, const std::string& target, HWND parent);
    // The open chooser of target (tests), or null.
    HWND AvatarChooser(const std::string& target) const;
    // The open card of id (tests), or null.
    HWND MemberCard(const std::string& id) const { return m_cards.Find(id); }

private:
    const ClientServices* m_services;
    IPersonalInfoServices* m_info;
    CPersonalInfoWndMgr m_cards;
    std::map<std::string, HWND> m_choosers;
};
