#include "DocumentService.h"

#include "folvane/logic/EngineManager.h"
#include "folvane/logic/ListFileEngine.h"
#include "folvane/logic/NotifyList.h"
#include "win/MessagePayload.h"
#include "win/Time.h"

static_assert(FolvaneSvc::kDocReportList == Logic::WM_FOLVANE_LIST &&
              FolvaneSvc::kDocReportRegistered == Logic::WM_FOLVANE_REGISTERED);
static_assert(FolvaneSvc::kDocListStarted == Logic::CListFileEngine::kListStarted &&
              FolvaneSvc::kDocListBatch == Logic::CListFileEngine::kListBatch &&
              FolvaneSvc::kDocListEnded == Logic::CListFileEngine::kListEnded);

CFolvaneDocService& CFolvaneDocService::Instance() {
    static CFolvaneDocService* service = new CFolvaneDocService();
    return *service;
}

int CFolvaneDocService::CWindowNotify::Notify(UINT msg, WPARAM, LPARAM) {
    // Only the clearing is for the window; what other reports lend is read by nobody here.
    if (msg == Logic::WM_FOLVANE_REGISTERED && IsWindow(m_wnd))
        return static_cast<int>(SendMessage(m_wnd, msg, 0, 0));
    return 0;
}

int CFolvaneDocService::CWindowNotify::Post(UINT msg, WPARAM event, OwnedMessagePayload payload) {
    return PostOwnedMessage(m_wnd, msg, std::move(payload), static_cast<LPARAM>(event));
}

void CFolvaneDocService::RegisterWindow(HWND wnd) {
    auto& slot = m_windows[wnd];
    if (slot)
        return;
    slot = std::make_unique<CWindowNotify>(wnd);
    Logic::CEngineManager::GetInstance().RegisterNotify(slot.get());
}

void CFolvaneDocService::UnregisterWindow(HWND wnd) {
    auto it = m_windows.find(wnd);
    if (it == m_windows.end())
        return;
    Logic::CEngineManager::GetInstance().UnregisterNotify(it->second.get());
    m_windows.erase(it);
}

bool CFolvaneDocService::ListFiles(FileCategoryID category, const std::string& orgId) {
    return Logic::CEngineManager::GetInstance().ListFiles(category, orgId, GetTickCount());
}

bool CFolvaneDocService::ReloadFiles(FileCategoryID category, const std::string& orgId) {
    return Logic::CEngineManager::GetInstance().ReloadFiles(category, orgId, GetTickCount());
}

IdNameList CFolvaneDocService::GetOrgList() {
    IdNameList orgs;
    if (INmClient* host = Logic::CEngineManager::GetInstance().GetHost())
        host->GetOrgList(orgs);
    return orgs;
}

std::string CFolvaneDocService::GetDisplayName(const std::string& userId) {
    return Logic::GetUserDisplayName(userId);
}

bool CFolvaneDocService::IsRunning() { return Logic::CEngineManager::GetInstance().IsRunning(); }

bool CFolvaneDocService::FillDownloadUrls(const FileList& records) {
    return Logic::CEngineManager::GetInstance().FillDownloadUrls(records);
}
