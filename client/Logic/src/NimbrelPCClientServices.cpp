// The client core's requestors of IQs, the signed-in user's login mark and the stored members.
#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "Data/DataMgr.h"
#include "Logic/LoginMutex.h"
#include "Logic/NimbrelPCClient.h"

void CNimbrelPCClient::AddIqRequestor(const std::string& iqId, HWND hwnd) {
    CAutoLock lock(m_iqLock);
    m_iqRequestors[iqId] = hwnd;
}

HWND CNimbrelPCClient::TakeIqRequestor(const std::string& iqId) {
    CAutoLock lock(m_iqLock);
    auto it = m_iqRequestors.find(iqId);
    if (it == m_iqRequestors.end())
        return nullptr;
    HWND hwnd = it->second;
    m_iqRequestors.erase(it);
    return hwnd;
}

void CNimbrelPCClient::SetLoginUser(const std::string& userName) {
    bool existed = false;
    std::unique_ptr<CLoginMutex> mutex = CLoginMutex::Create(userName, &existed);
    CAutoLock lock(m_selfLock);
    m_strCurName = userName;
    if (!existed)
        m_loginMutex = std::move(mutex);
}

void CNimbrelPCClient::LoadUserConfig(const std::string& userName) {
    // config.ini is read at every access (CConfigMgr), so the user's settings need no loading first
    CAutoLock lock(m_selfLock);
    m_strCurName = userName;
}

bool CNimbrelPCClient::LoadMemberProfilesAsync() {
    return PostTask([this](void*) { LoadMemberProfilesTask(); }, nullptr) == 0;
}

int CNimbrelPCClient::LoadMemberProfilesTask() {
    std::unique_ptr<std::vector<std::shared_ptr<stMemberInfo>>> members =
        Store().Members().GetAllMemberProfiles();
    if (std::shared_ptr<CNotifyUI> notify = members ? Notify() : nullptr)
        notify->PostToMainWnd<MSG_STORED_MEMBERS_LOADED>(std::move(members));
    return 1;
}
