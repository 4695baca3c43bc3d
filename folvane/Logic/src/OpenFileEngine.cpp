#include "folvane/logic/OpenFileEngine.h"

#include "LogFile/LogLine.h"
#include "folvane/data/DataStore.h"
#include "folvane/logic/DownloadFileEngine.h"
#include "folvane/logic/FileNames.h"
#include "folvane/logic/HttpRequestResult.h"
#include "folvane/logic/ServiceRequest.h"

namespace Logic {

bool COpenFileEngine::Open(const std::shared_ptr<CFileDetail>& record) {
    if (IsRunning())
        return false;
    m_cancelRequested = false;
    m_record = record;
    return StartWorker();
}

void COpenFileEngine::Run() {
    if (!m_record)
        return;
    CHttpRequestResult result(*m_record);
    PostReport(kOpenStarted, &result);
    std::string scope, folder;
    CFileDetail row;
    if (!GetCategoryTexts(m_record->GetCategory(), scope, folder) ||
        !Data::CDataStore::Instance().GetFile(*m_record, row)) {
        PostReport(kOpenEnded, &result);
        return;
    }
    if (!IsOrgMember(row)) {
        result.code = kCodeNotOrgMember;
        PostReport(kOpenEnded, &result);
        return;
    }
    const bool org = row.GetCategory() >= CategoryOrgDoc && row.GetCategory() <= CategoryOrgOther;
    const std::string url = BuildServiceUrl(
        GetFileServerUrl(), kOpDownload, GetToken(org ? row.GetOrgId() : ""),
        {{"category", scope}, {"type", folder}, {"fileName", row.GetName()}, {"fileId", row.GetFileId()}});
    VT_LOG_DEBUG("strUrl = " << RedactUrl(url));
    const std::string folderPath = GetFileRecvDir();
    const std::string target = folderPath.empty() ? std::string() : FreeFilePath(folderPath, row.GetName());
    if (target.empty()) {
        VT_LOG_ERROR("no receive folder to open the file in");
        PostReport(kOpenEnded, &result);
        return;
    }
    std::function<bool()> cancelled = [this] { return m_cancelRequested.load(); };
    std::function<void(const CFileTransmittingData&)> post = [this](const CFileTransmittingData& data) {
        PostReport(kOpenProgress, &data);
    };
    const int code = DownloadWithReports(url, target, row, StopFlag(), cancelled, post);
    if (code != 0) {
        if (code == kCodeNotFound)
            Data::CDataStore::Instance().DeleteFile(row);
        result.code = code;
        PostReport(kOpenEnded, &result);
        return;
    }
    row.SetLocalPath(target);
    Data::CDataStore::Instance().UpdateFile(row);
    result.detail = row;
    result.code = kCodeSuccess;
    PostReport(kOpenEnded, &result);
}

}  // namespace Logic
