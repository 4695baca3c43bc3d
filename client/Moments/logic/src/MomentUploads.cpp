/*
 * Uploads attachments on a worker pool and records the outcome in one list per kind. Start wraps a
 * path in a job that shares ownership of the state, so Run can still finish after the window let
 * go of it. Run claims the path in its list, calls the uploader, then stores the url or drops the
 * entries and reports the failure. Detach cuts off the callbacks while jobs may still be running.
 * PrepareMomentPicture may create a smaller temporary copy, which stays on disk until it is
 * deleted here or with the last reference.
 */
#include "MomentsLogic/MomentUploads.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "Common/EasyThreadPoolMgr.h"
#include "utilix/FileUtil.h"
#include "utilix/ImageUtil.h"
#include "win/Folders.h"

namespace {

// Bytes. The comparison includes the limit, so a picture of exactly 512000 bytes is sent as it is.
constexpr int64_t kReencodeAbove = 512000;

// The data of one upload job: the state it shares with the window keeps lists and locks alive.
struct stUploadPack : CommonData {
    std::shared_ptr<CMomentUploads> uploads;
    int kind = CMomentUploads::Pictures;
    std::string localPath;
};

void UploadMomentAttachment(CommonData* data) {
    auto* pack = dynamic_cast<stUploadPack*>(data);
    if (pack && pack->uploads)
        pack->uploads->Run(pack->kind, pack->localPath);
}

}  // namespace

std::shared_ptr<CMomentUploads> CMomentUploads::Create(Uploader upload, Canceller cancel, Reporter report) {
    return std::shared_ptr<CMomentUploads>(
        new CMomentUploads(std::move(upload), std::move(cancel), std::move(report)));
}

CMomentUploads::CMomentUploads(Uploader upload, Canceller cancel, Reporter report)
    : m_upload(std::move(upload)), m_cancel(std::move(cancel)), m_report(std::move(report)) {}

// Runs when the last shared reference goes, which may be a job's reference on a worker thread.
CMomentUploads::~CMomentUploads() { DeleteTemporaryCopies(); }

void CMomentUploads::KeepTemporaryCopy(const std::string& copy) {
    std::lock_guard<std::mutex> lock(m_copiesLock);
    if (std::find(m_copies.begin(), m_copies.end(), copy) == m_copies.end())
        m_copies.push_back(copy);
}

// Acts on registered copies alone, so passing a picture the user chose deletes nothing.
void CMomentUploads::DeleteTemporaryCopy(const std::string& copy) {
    std::lock_guard<std::mutex> lock(m_copiesLock);
    auto it = std::find(m_copies.begin(), m_copies.end(), copy);
    if (it == m_copies.end())
        return;
    std::error_code ignored;
    std::filesystem::remove(*it, ignored);
    m_copies.erase(it);
}

void CMomentUploads::DeleteTemporaryCopies() {
    std::lock_guard<std::mutex> lock(m_copiesLock);
    // a job still reading one keeps its open file
    for (const std::string& copy : m_copies) {
        std::error_code ignored;
        std::filesystem::remove(copy, ignored);
    }
    m_copies.clear();
}

// The path is also the job's name: StopJob with the same path reaches this upload.
void CMomentUploads::Start(CEasyThreadPoolMgr& pool, int kind, const std::string& path) {
    auto* pack = new stUploadPack;
    pack->uploads = shared_from_this();
    pack->kind = kind;
    pack->localPath = path;
    auto job = std::make_unique<stUploadTask>(&UploadMomentAttachment, pack, path, 1);
    // The canceller is copied into the closure, so a cancel does not touch this object.
    if (m_cancel)
        job->onCancel = [cancel = m_cancel, path] { cancel(path); };
    pool.AddJob(std::move(job));
}

void CMomentUploads::Run(int kind, const std::string& path) {
    CUploadList& list = List(kind);
    // The cancel check comes first because Begin adds an entry even when it returns false.
    if (CEasyThreadPoolMgr::IsCurrentJobCancelled() || !list.Begin(path))
        return;
    std::string url;
    int result = -1;
    {
        // Shared, so uploads run side by side, while the exclusive lock in Detach waits until they
        // have left this block.
        std::shared_lock<std::shared_mutex> calling(m_uploadLock);
        if (m_upload)
            result = m_upload(path, kind == Pictures, url);
    }
    if (CEasyThreadPoolMgr::IsCurrentJobCancelled()) {
        // removed while it ran: nothing of it is published, nothing reported
        list.Fail(path);
        return;
    }
    // A result of 0 without a url counts as a failure too.
    if (result == 0 && !url.empty()) {
        list.Succeed(path, url);
        return;
    }
    list.Fail(path);
    // Held during the report, so none is running once Detach has cleared m_report. The reporter
    // must not call Detach itself, as that would lock this mutex twice.
    std::lock_guard<std::mutex> lock(m_reportLock);
    if (!m_report)
        return;
    // counted before the job ends, so a waiting publication never goes out before the report
    ++m_unhandled;
    // A reporter that returns false will not lead to FailureHandled, so the count is taken back.
    if (!m_report(path, kind))
        --m_unhandled;
}

// The reporter goes first: uploads that fail while the second lock is awaited then find nobody to
// report to.
void CMomentUploads::Detach() {
    {
        std::lock_guard<std::mutex> lock(m_reportLock);
        m_report = nullptr;
    }
    std::unique_lock<std::shared_mutex> calls(m_uploadLock);
    m_upload = nullptr;
}

// Stops at zero, so surplus calls cannot make the count negative. A failed exchange reloads n
// before the next try.
void CMomentUploads::FailureHandled() {
    int n = m_unhandled.load();
    while (n > 0 && !m_unhandled.compare_exchange_weak(n, n - 1)) {
    }
}

stThreadPoolParam MomentUploadPoolParam() {
    stThreadPoolParam param;
    param.terminateOnStop = true;
    return param;
}

// Returns the given path itself when no copy was made: for a gif in upper or lower case, a small
// file, or when no temporary file could be created.
std::string PrepareMomentPicture(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".gif" || GetFileSizeUtil(path) <= kReencodeAbove)
        return path;
    std::string copy;
    const int fd = CreateUniqueTempFile(std::filesystem::path(path).stem().string() + "_", ".jpg", &copy);
    if (fd < 0)
        return path;
    close(fd);
    OptimizeImage(path, copy, 75);
    return copy;
}
