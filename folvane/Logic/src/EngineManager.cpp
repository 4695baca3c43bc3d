#include "folvane/logic/EngineManager.h"

#include <filesystem>

#include "LogFile/LogLine.h"
#include "folvane/data/DataStore.h"
#include "folvane/logic/DeleteFileEngine.h"
#include "folvane/logic/DownloadFileEngine.h"
#include "folvane/logic/FileNames.h"
#include "folvane/logic/ListFileEngine.h"
#include "folvane/logic/MoveFileEngine.h"
#include "folvane/logic/OpenFileEngine.h"
#include "folvane/logic/ShareFileEngine.h"
#include "folvane/logic/TransmitFileEngine.h"
#include "folvane/logic/UploadFileEngine.h"

namespace Logic {
namespace {

std::shared_ptr<CFileEngine> MakeEngine(EngineKind kind, FileCategoryID category, const std::string& orgId) {
    switch (kind) {
    case kOpenEngine: return std::make_shared<COpenFileEngine>(category, orgId);
    case kUploadEngine: return std::make_shared<CUploadFileEngine>(category, orgId);
    case kDownloadEngine: return std::make_shared<CDownloadFileEngine>(category, orgId);
    case kDeleteEngine: return std::make_shared<CDeleteFileEngine>(category, orgId);
    case kMoveEngine: return std::make_shared<CMoveFileEngine>(category, orgId);
    case kListEngine: return std::make_shared<CListFileEngine>(category, orgId);
    case kTransmitEngine: return std::make_shared<CTransmitFileEngine>(category, orgId);
    case kShareEngine: return std::make_shared<CShareFileEngine>(category, orgId);
    }
    return nullptr;
}

}  // namespace

CEngineManager& CEngineManager::GetInstance() {
    // Never destroyed: workers are stopped by TerminateTask before the module goes.
    static CEngineManager* registry = new CEngineManager();
    return *registry;
}

void CEngineManager::SetHost(INmClient* host) {
    m_host = host;
    ++m_generation;
}

void CEngineManager::SetTokenSeparator(const std::string& separator) {
    std::lock_guard lock(m_settingsLock);
    m_separator = separator;
    ++m_generation;
}

std::string CEngineManager::GetTokenSeparator() {
    std::lock_guard lock(m_settingsLock);
    return m_separator;
}

std::shared_ptr<CFileEngine> CEngineManager::GetEngine(FileCategoryID category, EngineKind kind,
                                                       const std::string& orgId) {
    const std::string key = std::to_string(kind) + ":" + std::to_string(category) + ":" + orgId;
    std::lock_guard lock(m_enginesLock);
    auto& engine = m_engines[key];
    if (!engine)
        engine = MakeEngine(kind, category, orgId);
    return engine;
}

std::shared_ptr<CFileEngine> CEngineManager::EngineOf(const CFileDetail& record, EngineKind kind) {
    return GetEngine(record.GetCategory(), kind, record.GetOrgId());
}

bool CEngineManager::IsRunning() {
    std::lock_guard lock(m_enginesLock);
    for (const auto& [key, engine] : m_engines)
        if (engine->IsRunning())
            return true;
    return false;
}

void CEngineManager::TerminateTask() {
    std::vector<std::shared_ptr<CFileEngine>> engines;
    {
        std::lock_guard lock(m_enginesLock);
        for (const auto& [key, engine] : m_engines)
            engines.push_back(engine);
    }
    for (const auto& engine : engines)
        engine->RequestStop();
    for (const auto& engine : engines)
        engine->Terminate();
}

void CEngineManager::ResetEngines() { TerminateTask(); }

void CEngineManager::RegisterNotify(INotify* notify) {
    {
        std::lock_guard lock(m_enginesLock);
        for (const auto& [key, engine] : m_engines)
            engine->ListAfresh();
    }
    CNotifyList& list = CNotifyList::Instance();
    list.ForEach(nullptr, [](INotify* other) { other->Notify(WM_FOLVANE_REGISTERED, 0, 0); });
    list.AddNotify(notify);
}

void CEngineManager::UnregisterNotify(INotify* notify) {
    CNotifyList::Instance().RemoveNotify(notify);
    // Engines that reported to the window now report to nobody (not to every window, and not to a
    // later window that happens to get the same address).
    static struct CNobody : INotify {
        int Notify(UINT, WPARAM, LPARAM) override { return 0; }
        int Post(UINT, WPARAM, OwnedMessagePayload) override { return 0; }
    } nobody;
    std::lock_guard lock(m_enginesLock);
    for (const auto& [key, engine] : m_engines)
        if (engine->GetNotify() == notify)
            engine->SetNotify(&nobody);
}

bool CEngineManager::OpenFile(const std::shared_ptr<CFileDetail>& record) {
    return record && EngineOf(*record, kOpenEngine)->Open(record);
}

bool CEngineManager::CancelOpen(const std::shared_ptr<CFileDetail>& record) {
    if (!record)
        return false;
    EngineOf(*record, kOpenEngine)->CancelOpen();
    return true;
}

bool CEngineManager::UploadFile(const std::shared_ptr<CFileDetail>& record, FileCategoryID target,
                                INotify* notify) {
    if (!record)
        return false;
    auto engine = EngineOf(*record, kUploadEngine);
    engine->SetNotify(notify);
    return engine->Upload(record, target, std::string());
}

bool CEngineManager::UploadFiles(const FileList& records, FileCategoryID target, INotify* notify) {
    for (const auto& record : records)
        UploadFile(record, target, notify);
    return true;
}

bool CEngineManager::CancelUpload(FileCategoryID category, const std::string& orgId, const std::string& uid) {
    GetEngine(category, kUploadEngine, orgId)->CancelUpload(uid);
    return true;
}

bool CEngineManager::DownloadFile(const std::shared_ptr<CFileDetail>& record, INotify* notify) {
    if (!record)
        return false;
    auto engine = EngineOf(*record, kDownloadEngine);
    engine->SetNotify(notify);
    return engine->Download(record);
}

bool CEngineManager::SaveFiles(const FileList* records, INotify* notify, const std::string& folder) {
    if (!records)
        return false;
    std::string target = folder;
    if (target.empty())
        if (INmClient* host = GetHost())
            target = host->GetFileRecvDir();
    if (target.empty())
        return false;
    for (const auto& record : *records) {
        if (!record)
            continue;
        auto engine = EngineOf(*record, kDownloadEngine);
        engine->SetNotify(notify);
        const std::string path = FreeFilePath(target, record->GetName());
        if (path.empty())
            continue;
        std::error_code ec;
        if (!record->GetLocalPath().empty() && std::filesystem::exists(record->GetLocalPath(), ec)) {
            std::filesystem::rename(record->GetLocalPath(), path, ec);
            if (ec && std::filesystem::copy_file(record->GetLocalPath(), path, ec))
                std::filesystem::remove(record->GetLocalPath(), ec);  // another file system
            if (ec)
                VT_LOG_ERROR("cannot move the local file: " << ec.message());
            continue;
        }
        record->SetLocalPath(path);
        engine->Download(record);
    }
    return true;
}

bool CEngineManager::CancelDownload(FileCategoryID category, const std::string& orgId,
                                    const std::string& uid) {
    GetEngine(category, kDownloadEngine, orgId)->CancelDownload(uid);
    return true;
}

bool CEngineManager::DeleteFile(const std::shared_ptr<CFileDetail>& record, bool deleteLocalFile) {
    return record && EngineOf(*record, kDeleteEngine)->Delete(record, deleteLocalFile);
}

bool CEngineManager::DeleteFiles(const FileList& records, bool deleteLocalFile) {
    for (const auto& record : records)
        DeleteFile(record, deleteLocalFile);
    return true;
}

bool CEngineManager::MoveFile(const std::shared_ptr<CFileDetail>& record, FileCategoryID target) {
    return record && GetEngine(target, kMoveEngine, std::string())->Move(record, target);
}

bool CEngineManager::MoveFiles(const FileList& records, FileCategoryID target) {
    for (const auto& record : records)
        if (record)
            EngineOf(*record, kMoveEngine)->Move(record, target);
    return true;
}

bool CEngineManager::ListFiles(FileCategoryID category, const std::string& orgId, DWORD tickCount) {
    return GetEngine(category, kListEngine, orgId)->List(orgId, tickCount);
}

bool CEngineManager::ReloadFiles(FileCategoryID category, const std::string& orgId, DWORD tickCount) {
    auto engine = GetEngine(category, kListEngine, orgId);
    engine->WaitForWorker();
    engine->Terminate();
    return engine->List(orgId, tickCount);
}

bool CEngineManager::TransmitFile(const std::shared_ptr<CFileDetail>& record,
                                  std::shared_ptr<ForwardTargets> targets, INotify* notify) {
    if (!record)
        return false;
    auto engine = EngineOf(*record, kTransmitEngine);
    engine->SetNotify(notify);
    return engine->Transmit(std::make_shared<FileList>(FileList{record}), targets);
}

bool CEngineManager::TransmitFiles(const std::shared_ptr<FileList>& records,
                                   std::shared_ptr<ForwardTargets> targets, INotify* notify) {
    if (!records || records->empty() || !records->front())
        return false;
    auto engine = EngineOf(*records->front(), kTransmitEngine);
    engine->SetNotify(notify);
    return engine->Transmit(records, targets);
}

bool CEngineManager::ShareFile(const std::shared_ptr<CFileDetail>& record, INotify* notify) {
    if (!record)
        return false;
    auto engine = EngineOf(*record, kShareEngine);
    engine->SetNotify(notify);
    return engine->Share(std::make_shared<FileList>(FileList{record}));
}

bool CEngineManager::ShareFiles(const std::shared_ptr<FileList>& records, INotify* notify) {
    if (!records || records->empty() || !records->front())
        return false;
    auto engine = EngineOf(*records->front(), kShareEngine);
    engine->SetNotify(notify);
    return engine->Share(records);
}

bool CEngineManager::FillDownloadUrls(const FileList& records) {
    CDownloadFileEngine engine(CategoryNone, std::string());
    for (const auto& record : records)
        if (record && !record->IsLocalFile())
            record->SetRemotePath(engine.BuildDownloadUrl(*record));
    return true;
}

int CEngineManager::SelectForwardTargets(HWND owner, std::shared_ptr<ForwardTargets> targets) {
    INmClient* host = GetHost();
    return host ? host->SelectForwardTargets(owner, std::move(targets)) : 0;
}

bool CEngineManager::PostListToMainWnd(std::shared_ptr<FileList> files,
                                       std::shared_ptr<ForwardTargets> targets) {
    INmClient* host = GetHost();
    return host && host->PostListToMainWnd(std::move(files), std::move(targets));
}

bool CEngineManager::PostListToMainWnd2(std::shared_ptr<FileList> files) {
    INmClient* host = GetHost();
    return host && host->PostListToMainWnd2(std::move(files));
}

std::string GetUserDisplayName(const std::string& userId) {
    return Data::CDataStore::Instance().GetDisplayName(userId);
}

}  // namespace Logic
