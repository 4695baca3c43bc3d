#include "Profile/ProfileWindows.h"

#include "Common/IClientCore.h"
#include "Profile/CompletePersInfoWnd.h"
#include "Profile/PersonalInfoWnd.h"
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
