// The main window's share of live classes: the notice handler and the school and class informs.
#include "Common/NotifyUI.h"
#include "Bodies/ServerMessage.h"
#include "MainWnd/MainWnd.h"
#include "TavloInforms.h"

void CMainWnd::InitTavlo() {
    ILiveClassService* liveClasses = m_services.liveClasses;
    if (!liveClasses)
        return;
    liveClasses->SetNoticeHandler([hwnd = m_hWnd, wnd = this](std::shared_ptr<CServerMessage> notice) {
        auto notify = CNotifyUI::GetInstance();
        if (!notify)
            return;
        // runs on the UI thread, and only while this main window is the open one
        notify->PostTask(
            [hwnd, wnd, notice] {
                if (CMainWnd::GetInstance() == wnd && wnd->GetHWND() == hwnd)
                    wnd->HandleTavloNotice(notice);
            },
            hwnd);
    });
    m_tavloInforms = std::make_unique<CTavloInforms>(m_hWnd, *liveClasses);
    liveClasses->SetInformHandler(m_tavloInforms.get());
}

void CMainWnd::ExitTavlo() {
    if (!m_tavloInforms)
        return;
    if (m_services.liveClasses)
        m_services.liveClasses->SetInformHandler(nullptr);
    m_tavloInforms.reset();
}

void CMainWnd::HandleTavloNotice(const std::shared_ptr<CServerMessage>& notice) {
    if (notice && notice->message)
        PostPayloadMessage<MSG_SHOW_MESSAGE>(m_hWnd, std::make_unique<CServerMessage>(*notice));
}

void CTavloInforms::OnSchoolListUpdate() {
    if (auto stored = m_liveClasses.SyncSchools(m_mainWnd))
        PostPayloadMessage<MSG_TAVLO_SCHOOLS_SYNCED>(m_mainWnd, std::move(stored));
}

void CTavloInforms::OnClassListUpdate(const std::string& schoolId) {
    if (auto stored = m_liveClasses.SyncClasses(schoolId, m_mainWnd, true))
        PostPayloadMessage<MSG_TAVLO_CLASSES_SYNCED>(m_mainWnd, std::move(stored));
    m_liveClasses.RefreshSchoolInfo(schoolId, m_mainWnd);
}

void CTavloInforms::OnClassMemberUpdate(const std::string& classId) {
    if (auto stored = m_liveClasses.SyncMembers(classId, m_mainWnd, true))
        PostPayloadMessage<MSG_TAVLO_MEMBERS_SYNCED>(m_mainWnd, std::move(stored));
    m_liveClasses.RefreshClassInfo(classId, m_mainWnd);
}
