#include "folvane/logic/FileEngine.h"

#include <pthread.h>

#include <fstream>

#include "folvane/logic/EngineManager.h"
#include "utilix/MD5.h"

namespace Logic {

CFileEngine::CFileEngine(EngineKind kind, FileCategoryID category, std::string orgId)
    : m_category(category), m_engineOrgId(std::move(orgId)), m_kind(kind) {}

CFileEngine::~CFileEngine() { StopAndJoin(); }

void CFileEngine::StopAndJoin() {
    RequestStop();
    if (m_thread.joinable())
        m_thread.join();
}

UINT CFileEngine::Message() const {
    static const UINT kMessages[] = {WM_FOLVANE_OPEN,    WM_FOLVANE_UPLOAD, WM_FOLVANE_DOWNLOAD,
                                     WM_FOLVANE_DELETE,  WM_FOLVANE_MOVE,   WM_FOLVANE_LIST,
                                     WM_FOLVANE_FORWARD, WM_FOLVANE_SHARE};
    return kMessages[m_kind];
}

void CFileEngine::RequestStop() {
    {
        std::lock_guard lock(m_pauseLock);
        m_stop = true;
    }
    m_pauseWake.notify_all();
}

void CFileEngine::WaitForWorker() {
    if (m_thread.joinable())
        m_thread.join();
}

void CFileEngine::Terminate() {
    RequestStop();
    if (m_thread.joinable())
        m_thread.join();
    m_stop = false;
    std::lock_guard lock(m_cacheLock);
    m_token.clear();
    m_userId.clear();
}

bool CFileEngine::StartWorker(bool waitForEnding) {
    if (m_running && !waitForEnding)
        return false;
    if (m_thread.joinable())
        m_thread.join();
    m_running = true;
    try {
        m_thread = std::thread([this] {
            char name[16];
            snprintf(name, sizeof name, "folvane_eng%d", static_cast<int>(m_kind));
            pthread_setname_np(pthread_self(), name);
            Run();
            m_running = false;
        });
    } catch (const std::system_error&) {
        m_running = false;
        return false;
    }
    return true;
}

bool CFileEngine::Pause(int ms) {
    std::unique_lock lock(m_pauseLock);
    return !m_pauseWake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stop.load(); });
}

INmClient* CFileEngine::Host() const { return CEngineManager::GetInstance().GetHost(); }

void CFileEngine::NotifyReport(WPARAM event, LPARAM value) {
    CNotifyList::Instance().ForEach(m_notify.load(), [&](INotify* n) { n->Notify(Message(), event, value); });
}

std::string CFileEngine::GetToken(const std::string& text) {
    if (!text.empty())
        return MD5(text).toString();
    CEngineManager& registry = CEngineManager::GetInstance();
    int generation = registry.HostGeneration();
    {
        std::lock_guard lock(m_cacheLock);
        if (!m_token.empty() && m_cacheGeneration == generation)
            return m_token;
    }
    INmClient* host = Host();
    if (!host)
        return std::string();
    std::string token = MD5(GetUserId() + registry.GetTokenSeparator() + host->GetAuthString()).toString();
    std::lock_guard lock(m_cacheLock);
    m_token = token;
    m_cacheGeneration = generation;
    return token;
}

std::string CFileEngine::GetUserId() {
    int generation = CEngineManager::GetInstance().HostGeneration();
    {
        std::lock_guard lock(m_cacheLock);
        if (!m_userId.empty() && m_cacheGeneration == generation)
            return m_userId;
    }
    INmClient* host = Host();
    std::string id = host ? host->GetUserId() : std::string();
    std::lock_guard lock(m_cacheLock);
    if (m_cacheGeneration != generation)
        m_token.clear();
    m_userId = id;
    m_cacheGeneration = generation;
    return id;
}

std::string CFileEngine::GetFileServerUrl() {
    INmClient* host = Host();
    return host ? host->GetFileServerUrl() : std::string();
}

std::string CFileEngine::GetFileRecvDir() {
    INmClient* host = Host();
    return host ? host->GetFileRecvDir() : std::string();
}

std::string CFileEngine::GetFileMd5(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return MD5(in).toString();
}

bool CFileEngine::IsOrgMember(const CFileDetail& record) {
    if (record.GetCategory() < CategoryOrgDoc || record.GetCategory() > CategoryOrgOther)
        return true;
    IdNameList orgs;
    if (INmClient* host = Host())
        host->GetOrgList(orgs);
    for (const auto& org : orgs)
        if (org.first == record.GetOrgId())
            return true;
    return false;
}

}  // namespace Logic
