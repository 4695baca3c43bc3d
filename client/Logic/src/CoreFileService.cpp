/*
 * Gives callers a narrow way to the core's file functions without holding the client itself.
 * Avatar and icon calls go to m_core, transfers and downloads to the managers it owns, and moment
 * uploads straight to the HTTP helpers. Nothing is kept here between calls.
 */
#include "Logic/CoreServices.h"

#include "Common/FileServer.h"
#include "Common/HttpUtil.h"
#include "Logic/FileTrans.h"
#include "Logic/DownloadManger.h"
#include "Logic/NimbrelPCClient.h"

std::string CCoreFileService::GetAvatarPath(const std::string& url) { return m_core.GetUserAvatarPath(url); }

void CCoreFileService::DownloadAvatar(const std::string& ownerKey, const std::string& url, unsigned doneMsg) {
    stAvatarRequest request;
    request.ownerKey = ownerKey;
    request.avatarUrl = url;
    request.msg = doneMsg;
    m_core.DownloadAvatar(request);
}

void CCoreFileService::SetAvatarPath(const std::string& url, const std::string& path, bool persist) {
    m_core.SetAvatarPath(url, path, persist);
}

std::string CCoreFileService::GetServiceIconPath(const std::string& url) {
    return m_core.GetServiceIconPath(url);
}

int CCoreFileService::RunningTransfers() {
    // The shared pointer keeps the manager alive for the length of the call, even if the core
    // releases it meanwhile. Without a manager the count is 0.
    std::shared_ptr<CFileTrans> transfers = m_core.Managers().GetFileTrans();
    return transfers ? static_cast<int>(transfers->RunningTransfers()) : 0;
}

void CCoreFileService::AddDownload(const stDownloadData& record, const std::string& key) {
    if (std::shared_ptr<CDownloadManger> downloads = m_core.Managers().GetDownloadManager())
        downloads->AddDownload(record, key);
}

void CCoreFileService::RemoveDownloadListener(const stDownloadData& record, const std::string& key) {
    if (std::shared_ptr<CDownloadManger> downloads = m_core.Managers().GetDownloadManager())
        downloads->RemoveListener(record, key);
}

int CCoreFileService::UploadMomentFile(const std::string& path, bool picture, std::string& url) {
    // The upload runs directly and is not entered in the transfer list of CCoreFiles, so
    // CancelUpload with the same path is the way to stop it.
    return FileUpload(&m_core, std::string(), path, std::string(), false, url, UPLOAD_KIND_WORKLINE, picture);
}

void CCoreFileService::CancelUpload(const std::string& path) { HttpCancelTransfer(path); }
