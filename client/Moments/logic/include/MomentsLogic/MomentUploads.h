// The attachment uploads of a moment composer. The two upload lists (pictures, files) and their
// locks live in a state the window shares with its upload jobs, so a job that outlives the window
// touches nothing freed; once the window is detached no job reports to it. Jobs run on the window's
// pool and stop cooperatively when cancelled.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

#include "Common/UploadTask.h"

class CEasyThreadPoolMgr;

// One attachment as the publication names it; the URL is empty until its upload succeeded. Two
// entries carry the same path when the same file was added twice.
struct stUploadEntry {
    std::string localPath;
    std::string url;
    bool operator==(const stUploadEntry&) const = default;
};

// An upload list behind its own lock. Any thread.
class CUploadList {
public:
    // Appends the path's entry; false when the path has one already (the new entry takes its URL
    // and no second upload is needed).
    bool Begin(const std::string& path);
    // Every entry of the path gets the URL.
    void Succeed(const std::string& path, const std::string& url);
    // Every entry of the path goes.
    void Fail(const std::string& path);
    // The first entry of the path goes; true when it was the only one (its job may be cancelled).
    bool RemoveFirst(const std::string& path);
    // The URL of the path's first entry, "" when none.
    std::string UrlOf(const std::string& path) const;
    std::vector<stUploadEntry> Entries() const;
    void Clear();

private:
    mutable std::mutex m_lock;
    std::vector<stUploadEntry> m_entries;
};

class CMomentUploads : public std::enable_shared_from_this<CMomentUploads> {
public:
    enum Kind : int { Pictures = 0, Files = 1 };
    // Uploads a file to the file server ("pub" "workline"): 0 and its URL, else a failure code.
    using Uploader = std::function<int(const std::string& path, bool picture, std::string& url)>;
    // Makes a running upload of the path stop early.
    using Canceller = std::function<void(const std::string& path)>;
    // Hands a failure to the window (posted; false when the post failed).
    using Reporter = std::function<bool(const std::string& path, int kind)>;

    static std::shared_ptr<CMomentUploads> Create(Uploader upload, Canceller cancel, Reporter report);
    // The re-encoded copies it made still on disk go with the last job or window holding it.
    ~CMomentUploads();

    CUploadList& List(int kind) { return kind == Pictures ? m_pictures : m_files; }
    // Starts the job of an attachment on the pool (job name: the path).
    void Start(CEasyThreadPoolMgr& pool, int kind, const std::string& path);
    // The job's work (worker thread).
    void Run(int kind, const std::string& path);
    // No report reaches the window any more and no upload starts; waits for the upload calls under
    // way, so the services they call may go once it returns (cancel them first).
    void Detach();
    // Failures reported and not yet handled by the window: a publication waits while there are.
    int UnhandledFailures() const { return m_unhandled.load(); }
    void FailureHandled();
    // A re-encoded copy to delete once no longer needed; the chosen pictures themselves are never
    // recorded.
    void KeepTemporaryCopy(const std::string& copy);
    // Deletes the copy when it is one recorded here; all of them (a publication done).
    void DeleteTemporaryCopy(const std::string& copy);
    void DeleteTemporaryCopies();

private:
    CMomentUploads(Uploader upload, Canceller cancel, Reporter report);

    std::shared_mutex m_uploadLock;  // held shared over each upload call, alone by Detach
    Uploader m_upload;
    Canceller m_cancel;
    std::mutex m_reportLock;
    Reporter m_report;
    std::atomic<int> m_unhandled{0};
    CUploadList m_pictures;
    CUploadList m_files;
    std::mutex m_copiesLock;
    std::vector<std::string> m_copies;
};

// The pool settings of a composer: at most five uploads, running ones cancelled when it stops.
stThreadPoolParam MomentUploadPoolParam();

// The file to upload for a chosen picture: a copy re-encoded as JPEG (quality 75) in the private
// temporary folder under a unique name when it is larger than 512000 bytes and not a GIF, else the
// picture itself. The copy's path is returned even when re-encoding failed.
std::string PrepareMomentPicture(const std::string& path);
