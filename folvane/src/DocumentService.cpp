/*
 * Carries a document window's requests to the engine manager and the engines' reports back to that
 * window. A request that names a window looks up its CWindowNotify and passes it along to receive
 * the reports, so the window has to be registered first. Reports come back through Post, where
 * ForWindow converts the engine's payload to the service's types, or through Notify, which handles
 * registration and the queue steps. Posted reports carry the payload in wParam and the step in
 * lParam. Message and step numbers are forwarded untranslated, which is why the static_asserts tie
 * both sides together.
 */
#include "DocumentService.h"

#include "folvane/logic/EngineManager.h"
#include "folvane/logic/ListFileEngine.h"
#include "folvane/logic/NotifyList.h"
#include "folvane/logic/Reports.h"
#include "win/MessagePayload.h"
#include "win/Time.h"

namespace {

// The service's report and step numbers are the engines' own, handed on as they come.
template <class A, class B>
constexpr bool SameNumber(A a, B b) {
    // Both sides are widened to one integer type, so constants of two unrelated enum types can be
    // compared at compile time.
    return static_cast<long long>(a) == static_cast<long long>(b);
}

}  // namespace

static_assert(SameNumber(FolvaneSvc::kDocReportList, Logic::WM_FOLVANE_LIST) &&
              SameNumber(FolvaneSvc::kDocReportRegistered, Logic::WM_FOLVANE_REGISTERED));
static_assert(SameNumber(FolvaneSvc::kDocListStarted, Logic::CListFileEngine::kListStarted) &&
              SameNumber(FolvaneSvc::kDocListBatch, Logic::CListFileEngine::kListBatch) &&
              SameNumber(FolvaneSvc::kDocListEnded, Logic::CListFileEngine::kListEnded));
// ForWindow compares msg with the Logic constants and the window receives the same msg under the
// service's names, so a mismatch here would deliver a report under the wrong heading.
static_assert(SameNumber(FolvaneSvc::kDocReportUpload, Logic::WM_FOLVANE_UPLOAD) &&
              SameNumber(FolvaneSvc::kDocReportDownload, Logic::WM_FOLVANE_DOWNLOAD) &&
              SameNumber(FolvaneSvc::kDocReportDelete, Logic::WM_FOLVANE_DELETE) &&
              SameNumber(FolvaneSvc::kDocReportMove, Logic::WM_FOLVANE_MOVE) &&
              SameNumber(FolvaneSvc::kDocReportForward, Logic::WM_FOLVANE_FORWARD) &&
              SameNumber(FolvaneSvc::kDocReportShare, Logic::WM_FOLVANE_SHARE) &&
              SameNumber(FolvaneSvc::kDocReportOpen, Logic::WM_FOLVANE_OPEN));
static_assert(SameNumber(FolvaneSvc::kDocUploadStarted, Logic::CUploadFileEngine::kTaskStarted) &&
              SameNumber(FolvaneSvc::kDocUploadProgress, Logic::CUploadFileEngine::kTaskProgress) &&
              SameNumber(FolvaneSvc::kDocUploadEnded, Logic::CUploadFileEngine::kTaskEnded) &&
              SameNumber(FolvaneSvc::kDocQueueStarted, Logic::CUploadFileEngine::kWorkerStarted) &&
              SameNumber(FolvaneSvc::kDocTaskQueued, Logic::CUploadFileEngine::kTaskQueued) &&
              SameNumber(FolvaneSvc::kDocQueueEnded, Logic::CUploadFileEngine::kWorkerEnded));
// Downloads and opens share one set of step numbers, so ForWindow needs a single progress value
// for both. The queue steps equal those of uploads too, which lets CWindowNotify::Notify test them
// without looking at which transfer is meant.
static_assert(SameNumber(FolvaneSvc::kDocDownloadStarted, Logic::CDownloadFileEngine::kTaskStarted) &&
              SameNumber(FolvaneSvc::kDocDownloadProgress, Logic::CDownloadFileEngine::kTaskProgress) &&
              SameNumber(FolvaneSvc::kDocDownloadEnded, Logic::CDownloadFileEngine::kTaskEnded) &&
              SameNumber(FolvaneSvc::kDocDownloadStarted, Logic::COpenFileEngine::kOpenStarted) &&
              SameNumber(FolvaneSvc::kDocDownloadProgress, Logic::COpenFileEngine::kOpenProgress) &&
              SameNumber(FolvaneSvc::kDocDownloadEnded, Logic::COpenFileEngine::kOpenEnded) &&
              SameNumber(FolvaneSvc::kDocQueueStarted, Logic::CDownloadFileEngine::kWorkerStarted) &&
              SameNumber(FolvaneSvc::kDocTaskQueued, Logic::CDownloadFileEngine::kTaskQueued) &&
              SameNumber(FolvaneSvc::kDocQueueEnded, Logic::CDownloadFileEngine::kWorkerEnded));
static_assert(SameNumber(FolvaneSvc::kDocDeleteEnded, Logic::CDeleteFileEngine::kTaskEnded) &&
              SameNumber(FolvaneSvc::kDocMoveEnded, Logic::CMoveFileEngine::kTaskEnded) &&
              SameNumber(FolvaneSvc::kDocForwardEnded, Logic::CTransmitFileEngine::kBatchEnded) &&
              SameNumber(FolvaneSvc::kDocShareEnded, Logic::CShareFileEngine::kBatchEnded));

namespace {

// Code and record are copied out, so the service's result no longer depends on the engine's
// payload, which is freed after the conversion.
FolvaneSvc::DocFileResult DocResultOf(const CHttpRequestResult& r) { return {r.code, r.detail}; }

template <class T>
std::unique_ptr<T> DocEnginePayload(OwnedMessagePayload payload, UINT msg) {
    // The payload is used up here whatever the outcome; a null result means it did not hold a T,
    // and callers must check for that.
    return TakePayloadAs<T>(std::move(payload), msg);
}

}  // namespace

// Picks the payload type from msg and, for transfers, from the step as well: a progress step holds
// a CFileTransmittingData, other transfer steps a CHttpRequestResult, and the remaining messages a
// CUniversalResult. A new engine message that carries something else needs its own branch before
// the batch case, or its payload is lost as a type mismatch.
OwnedMessagePayload CFolvaneDocService::ForWindow(UINT msg, WPARAM event, OwnedMessagePayload payload) {
    if (!payload || msg == Logic::WM_FOLVANE_LIST)
        return payload;
    const bool transfer =
        msg == Logic::WM_FOLVANE_UPLOAD || msg == Logic::WM_FOLVANE_DOWNLOAD || msg == Logic::WM_FOLVANE_OPEN;
    // For WM_FOLVANE_OPEN this yields kDocDownloadProgress, the same value as for a download. For
    // batch messages the value is computed but not used, since transfer is false.
    const WPARAM progress =
        msg == Logic::WM_FOLVANE_UPLOAD ? FolvaneSvc::kDocUploadProgress : FolvaneSvc::kDocDownloadProgress;
    // Progress has to be singled out before the general transfer case, which would try to take the
    // sample as a CHttpRequestResult and end up with null.
    if (transfer && event == progress) {
        auto sample = DocEnginePayload<CFileTransmittingData>(std::move(payload), msg);
        if (!sample)
            return nullptr;
        return MakeMessagePayload(std::make_unique<FolvaneSvc::DocProgress>(FolvaneSvc::DocProgress{
            sample->total, sample->done, static_cast<uint32_t>(sample->tick), sample->detail}));
    }
    if (transfer) {
        auto result = DocEnginePayload<CHttpRequestResult>(std::move(payload), msg);
        return result ? MakeMessagePayload(std::make_unique<FolvaneSvc::DocFileResult>(DocResultOf(*result)))
                      : nullptr;
    }
    auto batch = DocEnginePayload<CUniversalResult>(std::move(payload), msg);
    if (!batch)
        return nullptr;
    // Null entries are skipped, so the window may get fewer results than the engine's batch had
    // slots: three slots with one null give two results. Positions therefore can't be matched to
    // the files requested. The targets pointer is shared with the engine's batch, not cloned.
    auto out = std::make_unique<FolvaneSvc::DocBatchResult>();
    out->category = batch->category;
    out->targets = batch->targets;
    for (const auto& r : batch->results)
        if (r)
            out->results.push_back(DocResultOf(*r));
    return MakeMessagePayload(std::move(out));
}

CFolvaneDocService& CFolvaneDocService::Instance() {
    // Allocated once and never deleted, so the CWindowNotify objects it owns are not torn down by
    // static destruction at exit.
    static CFolvaneDocService* service = new CFolvaneDocService();
    return *service;
}

// Takes the reports that come without an owned payload. Registration is sent synchronously and the
// window's answer is returned to the engine; queue steps are posted. Other messages and steps
// return 0 without reaching the window.
int CFolvaneDocService::CWindowNotify::Notify(UINT msg, WPARAM event, LPARAM value) {
    if (!IsWindow(m_wnd))
        return 0;
    if (msg == Logic::WM_FOLVANE_REGISTERED)
        return static_cast<int>(SendMessage(m_wnd, msg, 0, 0));
    if (msg != Logic::WM_FOLVANE_UPLOAD && msg != Logic::WM_FOLVANE_DOWNLOAD)
        return 0;
    OwnedMessagePayload payload;
    // For this step value is the address of a CFileDetail, valid for the call only as far as this
    // code may assume, so nothing of it may be kept by pointer.
    if (event == FolvaneSvc::kDocTaskQueued) {
        // the engine keeps the record: the window gets a copy of its own
        const auto* record = reinterpret_cast<const CFileDetail*>(value);
        if (!record)
            return 0;
        // The result code is 0 because nothing has been transferred yet; the window recognises the
        // case by the step, not by the code.
        payload = MakeMessagePayload(
            std::make_unique<FolvaneSvc::DocFileResult>(FolvaneSvc::DocFileResult{0, *record}));
    } else if (event != FolvaneSvc::kDocQueueStarted && event != FolvaneSvc::kDocQueueEnded) {
        return 0;
    }
    // When the queue starts or ends, payload is still empty here and the step in lParam is the
    // whole message.
    return PostOwnedMessage(m_wnd, msg, std::move(payload), static_cast<LPARAM>(event));
}

int CFolvaneDocService::CWindowNotify::Post(UINT msg, WPARAM event, OwnedMessagePayload payload) {
    // Conversion runs on the calling engine's thread, before the message is queued. If it yields
    // null, the step is still passed on with an empty payload, so a window must be ready for a
    // report without data.
    return PostOwnedMessage(m_wnd, msg, ForWindow(msg, event, std::move(payload)),
                            static_cast<LPARAM>(event));
}

Logic::INotify* CFolvaneDocService::NotifyOf(HWND wnd) {
    // Uses find, not operator[], so asking about an unknown window leaves no empty slot behind.
    // The returned pointer remains owned by m_windows.
    auto it = m_windows.find(wnd);
    return it == m_windows.end() ? nullptr : it->second.get();
}

void CFolvaneDocService::RegisterWindow(HWND wnd) {
    // operator[] makes an empty slot for a new window. Registering the same window again keeps the
    // existing object, so pointers already handed to the engines stay valid and it is not listed
    // twice.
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
    // The notify list holds the raw pointer, so it must be taken off the list before erase
    // destroys the object.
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
    // Stays empty when no host is set, so the caller can't tell that apart from a host that
    // reports no organisations.
    IdNameList orgs;
    if (INmClient* host = Logic::CEngineManager::GetInstance().GetHost())
        host->GetOrgList(orgs);
    return orgs;
}

IdNameList CFolvaneDocService::GetOrgRights(WPARAM wParam, LPARAM lParam) {
    IdNameList rights;
    if (INmClient* host = Logic::CEngineManager::GetInstance().GetHost())
        host->GetOrgRights(rights, wParam, lParam);
    return rights;
}

std::string CFolvaneDocService::ReceiveFolder() {
    INmClient* host = Logic::CEngineManager::GetInstance().GetHost();
    return host ? host->GetFileRecvDir() : std::string();
}

std::string CFolvaneDocService::GetDisplayName(const std::string& userId) {
    return Logic::GetUserDisplayName(userId);
}

bool CFolvaneDocService::IsRunning() { return Logic::CEngineManager::GetInstance().IsRunning(); }

bool CFolvaneDocService::FillDownloadUrls(const FileList& records) {
    return Logic::CEngineManager::GetInstance().FillDownloadUrls(records);
}

bool CFolvaneDocService::OpenFile(const std::shared_ptr<CFileDetail>& record) {
    return Logic::CEngineManager::GetInstance().OpenFile(record);
}

bool CFolvaneDocService::CancelOpen(const std::shared_ptr<CFileDetail>& record) {
    return Logic::CEngineManager::GetInstance().CancelOpen(record);
}

bool CFolvaneDocService::DownloadFile(HWND wnd, const std::shared_ptr<CFileDetail>& record) {
    // NotifyOf gives null for a window that was not registered; the request is still made, with no
    // receiver named.
    return Logic::CEngineManager::GetInstance().DownloadFile(record, NotifyOf(wnd));
}

bool CFolvaneDocService::SaveFiles(HWND wnd, const FileList& records, const std::string& folder) {
    // The list is lent by address, not copied as in ShareFiles and TransmitFiles, so it has to
    // outlive this call.
    return Logic::CEngineManager::GetInstance().SaveFiles(&records, NotifyOf(wnd), folder);
}

bool CFolvaneDocService::CancelDownload(const CFileDetail& record) {
    // The key (category, organisation, uid) is read from a local copy, leaving the caller's const
    // record untouched.
    CFileDetail copy(record);
    return Logic::CEngineManager::GetInstance().CancelDownload(copy.GetCategory(), copy.GetOrgId(),
                                                               copy.GetUid());
}

bool CFolvaneDocService::UploadFiles(HWND wnd, const FileList& records, FileCategoryID target) {
    return Logic::CEngineManager::GetInstance().UploadFiles(records, target, NotifyOf(wnd));
}

bool CFolvaneDocService::CancelUpload(const CFileDetail& record) {
    CFileDetail copy(record);
    return Logic::CEngineManager::GetInstance().CancelUpload(copy.GetCategory(), copy.GetOrgId(),
                                                             copy.GetUid());
}

bool CFolvaneDocService::DeleteFiles(const FileList& records, bool deleteLocalFiles) {
    return Logic::CEngineManager::GetInstance().DeleteFiles(records, deleteLocalFiles);
}

bool CFolvaneDocService::MoveFiles(const FileList& records, FileCategoryID target) {
    return Logic::CEngineManager::GetInstance().MoveFiles(records, target);
}

bool CFolvaneDocService::ShareFiles(HWND wnd, const FileList& records) {
    // Copies the list but not the records: its entries are shared pointers, so a change made to a
    // record later is seen by both sides.
    return Logic::CEngineManager::GetInstance().ShareFiles(std::make_shared<FileList>(records),
                                                           NotifyOf(wnd));
}

bool CFolvaneDocService::TransmitFiles(HWND wnd, const FileList& records,
                                       std::shared_ptr<ForwardTargets> targets) {
    // The targets object itself is handed over and comes back in the DocBatchResult, so the window
    // can pass the same list to PostForwarded once the forward has ended.
    return Logic::CEngineManager::GetInstance().TransmitFiles(std::make_shared<FileList>(records),
                                                              std::move(targets), NotifyOf(wnd));
}

int CFolvaneDocService::SelectForwardTargets(HWND owner, std::shared_ptr<ForwardTargets> targets) {
    return Logic::CEngineManager::GetInstance().SelectForwardTargets(owner, std::move(targets));
}

bool CFolvaneDocService::PostForwarded(const FileList& files, std::shared_ptr<ForwardTargets> targets) {
    return Logic::CEngineManager::GetInstance().PostListToMainWnd(std::make_shared<FileList>(files),
                                                                  std::move(targets));
}

bool CFolvaneDocService::PostShared(const FileList& files) {
    return Logic::CEngineManager::GetInstance().PostListToMainWnd2(std::make_shared<FileList>(files));
}
