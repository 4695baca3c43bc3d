// The main window's share of live classes: the notice handler and the school and class informs.
#include "Common/NotifyUI.h"
#include "Logic/NimbrelPCClient.h"
#include "Logic/ServerMessage.h"
#include "Logic/TavloMgr.h"
#include "MainWnd/MainWnd.h"
#include "TavloInforms.h"

namespace {

std::shared_ptr<CTavloMgr> TavloMgr() {
    CNimbrelPCClient* core = CNimbrelPCClient::GetInstance();
    return core ? core->GetTavloMgr() : nullptr;
}

}  // namespace

class CMainWnd::TavloNoticeHandler : public CTavloMgr::MessageHandler {
public:
    TavloNoticeHandler(HWND hwnd, CMainWnd* wnd) : m_hwnd(hwnd), m_wnd(wnd) {}
    void OnTavloNotice(std::shared_ptr<CServerMessage> notice) override {
        auto notify = CNotifyUI::GetInstance();
        if (!notify)
            return;
        // runs on the UI thread, and only while this main window is the open one
        notify->PostTask(
            [hwnd = m_hwnd, wnd = m_wnd, notice] {
                if (CMainWnd::GetInstance() == wnd && wnd->GetHWND() == hwnd)
                    wnd->HandleTavloNotice(notice);
            },
            m_hwnd);
    }

private:
    HWND m_hwnd;
    CMainWnd* m_wnd;
};

void CMainWnd::InitTavlo() {
    if (auto tavlo = TavloMgr())
        tavlo->SetMessageHandler(new TavloNoticeHandler(m_hWnd, this));
    m_tavloInforms = std::make_unique<CTavloInforms>(m_hWnd);
    CInformManager::GetInstance().SetHandler(m_tavloInforms.get());
}

void CMainWnd::ExitTavlo() {
    if (!m_tavloInforms)
        return;
    CInformManager::GetInstance().SetHandler(nullptr);
    m_tavloInforms.reset();
}

void CMainWnd::HandleTavloNotice(const std::shared_ptr<CServerMessage>& notice) {
    if (notice && notice->message)
        PostPayloadMessage<MSG_SHOW_MESSAGE>(m_hWnd, std::make_unique<CServerMessage>(*notice));
}

void CTavloInforms::OnSchoolListUpdate() {
    if (auto tavlo = TavloMgr())
        if (auto stored = tavlo->SyncSchools(m_mainWnd))
            PostPayloadMessage<MSG_TAVLO_SCHOOLS_SYNCED>(m_mainWnd, std::move(stored));
}

void CTavloInforms::OnClassListUpdate(const std::string& schoolId) {
    auto tavlo = TavloMgr();
    if (!tavlo)
        return;
    if (auto stored = tavlo->SyncClasses(schoolId, m_mainWnd, true))
        PostPayloadMessage<MSG_TAVLO_CLASSES_SYNCED>(m_mainWnd, std::move(stored));
    tavlo->RefreshSchoolInfo(schoolId, m_mainWnd);
}

void CTavloInforms::OnClassMemberUpdate(const std::string& classId) {
    auto tavlo = TavloMgr();
    if (!tavlo)
        return;
    if (auto stored = tavlo->SyncMembers(classId, m_mainWnd, true))
        PostPayloadMessage<MSG_TAVLO_MEMBERS_SYNCED>(m_mainWnd, std::move(stored));
    tavlo->RefreshClassInfo(classId, m_mainWnd);
}
