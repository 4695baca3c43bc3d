/*
 * Turns the service's calls into messages posted to the main window. Each inform starts a sync
 * with that window as target and posts the list the call returns, if there is one; the class and
 * member informs then refresh the school or class too.
 */
#include "LiveClassLogic/TavloInforms.h"

#include "Bodies/ServerMessage.h"
#include "Common/MsgPayloads.h"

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

void ShowTavloNoticesIn(ILiveClassService& liveClasses, HWND mainWnd) {
    liveClasses.SetNoticeHandler([mainWnd](std::shared_ptr<CServerMessage> notice) {
        // The shared notice may have other holders, while a posted payload has one owner, hence
        // the copy. The handler captures only the window handle, so it doesn't depend on a
        // CTavloInforms.
        if (notice && notice->message)
            PostPayloadMessage<MSG_SHOW_MESSAGE>(mainWnd, std::make_unique<CServerMessage>(*notice));
    });
}
