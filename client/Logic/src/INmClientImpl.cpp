#include "Logic/HostFacades.h"

#include <algorithm>

#include <gloox/jid.h>
#include <strings.h>

#include "Common/AppFolders.h"
#include "Common/NotifyUI.h"
#include "Data/DataMgr.h"
#include "LogFile/LogLine.h"
#include "Logic/CoreContext.h"
#include "Logic/CoreManagers.h"
#include "Logic/GroupMgr.h"
#include "Logic/OrgCache.h"

std::string CINmClientImpl::GetUserId() {
    return m_core ? gloox::JID(m_core->GetClientJid()).username() : std::string();
}

std::string CINmClientImpl::GetAuthString() { return m_core ? m_core->GetSessionString() : std::string(); }

std::string CINmClientImpl::GetUserNameOfJid(const std::string& jid) { return gloox::JID(jid).username(); }

std::string CINmClientImpl::GetDisplayName(const std::string& jid) {
    if (!m_core)
        return std::string();
    if (jid.find("conference.") != std::string::npos)
        return m_core->OrgCache().GetRoomNameAndAvatar(gloox::JID(jid).bare(), nullptr);
    return m_core->OrgCache().GetMemberNameAndAvatar(gloox::JID(jid).username(), nullptr, false);
}

std::string CINmClientImpl::GetFileServerUrl() {
    std::string host;
    uint16_t port = 0;
    if (m_core)
        if (!m_core->GetFileServer(&host, &port)) {
            host.clear();
            port = 0;
        }
    return "http://" + host + ":" + std::to_string(port);
}

std::string CINmClientImpl::GetFileRecvDir() { return ::GetFileRecvDir(); }

void CINmClientImpl::RequestDeptRoot(HWND hwnd) {
    std::shared_ptr<CGroupMgr> groups = m_core ? m_core->Managers().GetGroupMgr() : nullptr;
    if (groups)
        groups->GetDeptRootAsync(hwnd);
    else
        VT_LOG_WARN("no organisation service to ask");
}

void CINmClientImpl::GetOrgList(IdNameList& out) {
    CDataMgr* store = Store();
    if (!store)
        return;
    std::unique_ptr<DepartmentList> roots(store->Organization().GetRootDepartments());
    if (!roots)
        return;
    std::vector<std::unique_ptr<stOrganization>> orgs;
    for (const auto& dept : *roots)
        if (std::unique_ptr<stOrganization> org =
                store->Organization().GetOrganization(std::to_string(dept->orgid)))
            orgs.push_back(std::move(org));
    std::stable_sort(orgs.begin(), orgs.end(), [](const auto& a, const auto& b) {
        if (a->typeId != b->typeId)
            return a->typeId < b->typeId;
        return strcasecmp(a->pyname.c_str(), b->pyname.c_str()) < 0;
    });
    for (const auto& org : orgs)
        out.emplace_back(std::to_string(org->orgid), org->name);
}

void CINmClientImpl::GetOrgRights(IdNameList& out, WPARAM wParam, LPARAM) {
    std::unique_ptr<DepartmentList> owned = TakeMessagePayload<MSG_DEPT_TREE>(wParam);
    if (!owned)
        return;
    for (const auto& dept : *owned)
        out.emplace_back(std::to_string(dept->orgid), dept->deptname);
}

CDataMgr* CINmClientImpl::Store() { return m_core ? &m_core->Store() : nullptr; }

sql::Database* CINmClientImpl::GetDatabase() {
    CDataMgr* store = Store();
    return store ? store->GetDatabase() : nullptr;
}

void CINmClientImpl::TransactionBegin() {
    if (CDataMgr* store = Store())
        store->TransactionBegin();
}

void CINmClientImpl::TransactionCommit() {
    if (CDataMgr* store = Store())
        store->TransactionCommit();
}

void CINmClientImpl::SetETag(const std::string& key, const std::string& value) {
    if (CDataMgr* store = Store())
        store->KeyValues().SetETag(key, value);
}

void CINmClientImpl::GetETag(const std::string& key, std::string& value) {
    CDataMgr* store = Store();
    value = store ? store->KeyValues().GetETag(key) : std::string();
}

int CINmClientImpl::SelectForwardTargets(HWND owner, std::shared_ptr<ForwardTargets> targets) {
    return m_forward ? m_forward(owner, std::move(targets)) : 0;
}

// The records are shared, not copied: nobody changes a file record once it is posted.
bool CINmClientImpl::PostListToMainWnd(std::shared_ptr<FileList> files,
                                       std::shared_ptr<ForwardTargets> targets) {
    if (!files)
        return false;
    auto payload = std::make_unique<stModuleFileList>();
    payload->files.assign(files->begin(), files->end());
    if (targets)
        payload->targets = *targets;
    auto notify = NotifyOf(m_core);
    return notify && notify->PostToMainWnd<MSG_MODULE_FORWARDED_FILES>(std::move(payload));
}

bool CINmClientImpl::PostListToMainWnd2(std::shared_ptr<FileList> files) {
    if (!files)
        return false;
    auto notify = NotifyOf(m_core);
    return notify &&
           notify->PostToMainWnd<MSG_MODULE_SHARED_FILES>(
               std::make_unique<std::vector<std::shared_ptr<CFileDetail>>>(files->begin(), files->end()));
}
