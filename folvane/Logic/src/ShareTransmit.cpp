#include <filesystem>

#include "LogFile/LogLine.h"
#include "folvane/data/DataStore.h"
#include "folvane/logic/HttpClient.h"
#include "folvane/logic/ServiceRequest.h"
#include "folvane/logic/ShareFileEngine.h"
#include "folvane/logic/TransmitFileEngine.h"
#include "folvane/logic/UniversalResult.h"

namespace Logic {
namespace {

// One file of a share or forward batch: a local file is checked on disk, a cloud file asked of the
// service (a share names the work line whatever the file's own category). A file the table does
// not know is never asked for.
void PrepareFileLink(const char* op, const CFileDetail& record, CHttpRequestResult& result,
                     const std::atomic<bool>* stop, const std::string& token, const std::string& base) {
    CFileDetail row;
    if (!Data::CDataStore::Instance().GetFile(record, row))
        return;
    if (row.GetCategory() == CategoryReceived || row.GetCategory() == CategorySent) {
        std::error_code ec;
        if (!row.GetLocalPath().empty() && std::filesystem::exists(row.GetLocalPath(), ec)) {
            result.code = kCodeSuccess;
            result.description = "操作成功";
        } else {
            result.code = kCodeNotFound;
        }
        return;
    }
    const bool share = std::string(op) == kOpShare;
    std::string scope, folder;
    if (!GetCategoryTexts(share ? CategoryWorkline : row.GetCategory(), scope, folder))
        return;
    const std::string url = BuildServiceUrl(
        base, op, token,
        {{"category", scope}, {"type", folder}, {"fileName", row.GetName()}, {"fileId", row.GetFileId()}});
    std::string reply;
    int code = CHttpClient(stop).Post(url, std::string(), reply);
    VT_LOG_DEBUG("strUrl = " << RedactUrl(url) << ",nRet = " << code);
    ReadServiceReply(reply, result, kReadDescriptionOnFailure | kReadUrl);
}

template <class Engine>
void RunBatch(Engine& engine, const char* op, const std::shared_ptr<FileList>& files,
              std::shared_ptr<ForwardTargets> targets, WPARAM started, WPARAM ended,
              const std::function<void(WPARAM, const CUniversalResult*)>& post,
              const std::atomic<bool>* stop) {
    if (!files || files->empty())
        return;
    post(started, nullptr);
    CUniversalResult payload;
    payload.targets = std::move(targets);
    const std::string token = engine.GetToken(std::string());
    const std::string base = engine.GetFileServerUrl();
    for (const auto& record : *files) {
        auto result = std::make_shared<CHttpRequestResult>(*record);
        payload.results.push_back(result);
        PrepareFileLink(op, *record, *result, stop, token, base);
    }
    post(ended, &payload);
}

}  // namespace

bool CShareFileEngine::Share(const std::shared_ptr<FileList>& files) {
    if (IsRunning())
        return false;
    m_files = files;
    return StartWorker();
}

void CShareFileEngine::Run() {
    RunBatch(
        *this, kOpShare, m_files, nullptr, kBatchStarted, kBatchEnded,
        [this](WPARAM event, const CUniversalResult* payload) { PostReport(event, payload); }, StopFlag());
}

bool CTransmitFileEngine::Transmit(const std::shared_ptr<FileList>& files,
                                   const std::shared_ptr<ForwardTargets>& targets) {
    if (IsRunning())
        return false;
    m_files = files;
    m_targets = targets;
    return StartWorker();
}

void CTransmitFileEngine::Run() {
    RunBatch(
        *this, kOpTransmit, m_files, m_targets, kBatchStarted, kBatchEnded,
        [this](WPARAM event, const CUniversalResult* payload) { PostReport(event, payload); }, StopFlag());
}

}  // namespace Logic
