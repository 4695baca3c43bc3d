#include "Profile/ProfileWindows.h"

#include "Common/IClientCore.h"
#include "Profile/CompletePersInfoWnd.h"
#include "Profile/PersonalInfoWnd.h"
#include "Profile/SelDefaultAvaWnd.h"
#include "WindowParts/WindowHelpers.h"
#include "Services/AccountService.h"
#include "Services/ClientServices.h"

CProfileWindows::CProfileWindows(const ClientServices* services, IPersonalInfoServices* info)
    : m_services(services),
      m_info(info),
      m_cards([this](const std::string& id, bool byProfileId) -> DuiLib::CWindowWnd* {
          if (!m_services || !m_services->account || !m_info)
              return nullptr;
          const bool own = id == JidUserPart(m_services->account->OwnJid());
          return new CPersonalInfoWnd(id, byProfileId, own, *m_services, *m_info);
      }) {}

void CProfileWindows::ShowMemberCard(const std::string& id, bool byProfileId) {
    m_cards.ShowInfoWnd(id, byProfileId);
}

void CProfileWindows::ShowCompleteProfileWnd(HWND parent) {
    if (!m_services || !m_info)
        return;
    auto* wnd = new CCompletePersInfoWnd(*m_services, *m_info);
    if (!wnd->CreateOver(parent))
        return;
    wnd->CenterWindow();
    wnd->ShowModal();
}

HWND CProfileWindows::AvatarChooser(const std::string& target) const {
    auto it = m_choosers.find(target);
    return it != m_choosers.end() && IsWindow(it->second) ? it->second : nullptr;
}

void CProfileWindows::ShowSelDeftAvaWnd(int kind, const std::string& target, HWND parent) {
    if (HWND open = AvatarChooser(target)) {
        BringWindowToFront(open);
        return;
    }
    m_choosers.erase(target);
    if (!m_services || !m_info)
        return;
    auto* wnd = new CSelDefaultAvaWnd(kind, target, *m_services, *m_info);
    HWND hwnd = wnd->CreateOver(parent);
    if (!hwnd)
        return;
    m_choosers[target] = hwnd;
    wnd->CenterWindow();
    wnd->ShowWindow(true, true);
}
