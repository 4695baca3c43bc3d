/*
 * Downloads files on one thread engine per key and reports progress and the end to the listening
 * windows. AddDownload joins a request to a running job with the same key and address or queues a
 * new one; an engine thread then enters Run, which fetches the file or copies an earlier download,
 * and Finish hands each listener to Complete. The job table, the finished paths, the engines and
 * the listener lists are shared under m_mutex, while downloads, copies and window messages are
 * done without it.
 */
#include "Logic/DownloadManger.h"

#include <filesystem>
#include <system_error>

#include "Common/AppFolders.h"
#include "Common/HttpUtil.h"
#include "Common/MsgPayloads.h"
#include "LogFile/LogLine.h"
#include "Logic/DownloadEngine.h"
#include "utilix/MD5.h"
#include "win/MessagePayload.h"

namespace fs = std::filesystem;

namespace {

// The result of a download whose engine was stopped before it ran, or of a failed local copy.
constexpr int kDownloadStopped = 42;  // as libcurl's "aborted by callback"
constexpr int kCopyFailed = HTTP_FILE_OPEN_FAILED;

// The last part of the address's path, reduced to one safe file name ("" when none).
std::string NameOfUrl(const std::string& url) {
    std::string path = url.substr(0, url.find_first_of("?#"));
    const size_t scheme = path.find("://");
    if (scheme != std::string::npos) {
        const size_t slash = path.find('/', scheme + 3);
        path = slash == std::string::npos ? std::string() : path.substr(slash);
    }
    return path.substr(path.find_last_of("/\\") + 1);
}

// The last part of the name, or "" when that is no name a folder may take (a dot or device name,
// a hidden one).
std::string SafeName(const std::string& name) {
    std::string out =
        name.substr(name.find_last_of("/\\") == std::string::npos ? 0 : name.find_last_of("/\\") + 1);
    return IsSafePathComponent(out) ? out : std::string();
}

// A file that already is the target counts as copied. A failure to create the folder is not tested
// here, because the copy then fails and gives the result.
bool CopyOver(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (fs::equivalent(from, to, ec))
        return true;
    fs::create_directories(fs::path(to).parent_path(), ec);
    return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec) && !ec;
}

// A window listening to a download; listening turns false when it is removed, and progress on
// its way to the window is dropped then.
struct Listener {
    stDownloadData record;
    std::shared_ptr<std::atomic<bool>> listening = std::make_shared<std::atomic<bool>>(true);
};

}  // namespace

// One running download, shared by its table entry, its task and the progress callback, so it lives
// until the last of them lets go.
struct CDownloadManger::Job {
    std::string key;
    std::string url;
    std::string target;               // where the bytes go: the first listener's file
    std::string source;               // an earlier download of the address, only copied
    std::vector<Listener> listeners;  // guarded by the manager's mutex
    std::atomic<bool> cancelled{false};
};

class CDownloadManger::Task : public CThreadPoolAtl::ITaskBase {
public:
    Task(CDownloadManger* mgr, std::shared_ptr<Job> job) : m_mgr(mgr), m_job(std::move(job)) {}
    void Run() override { m_mgr->Run(m_job); }

private:
    CDownloadManger* m_mgr;
    std::shared_ptr<Job> m_job;
};

CDownloadManger::CDownloadManger(int threadsPerEngine) : m_threadsPerEngine(threadsPerEngine) {}

CDownloadManger::~CDownloadManger() { Stop(); }

// A target that is empty, ends in a slash or is an existing folder gets the name appended; another
// target is taken as the whole file path. A name without a dot gets the MD5 of the address in
// front, so "get" becomes the digest followed by "get", and an empty name becomes the digest
// alone.
std::string CDownloadManger::FinalPath(const stDownloadData& record) {
    std::string name = SafeName(record.fileName.empty() ? NameOfUrl(record.url) : record.fileName);
    if (name.find('.') == std::string::npos)
        name = MD5(record.url).toString() + name;
    if (record.target.empty())
        return (fs::path(GetFileRecvDir()) / name).string();
    std::error_code ec;
    const char last = record.target.back();
    if (last == '/' || last == '\\' || fs::is_directory(record.target, ec))
        return (fs::path(record.target) / name).string();
    return record.target;
}

void CDownloadManger::AddDownload(const stDownloadData& record, const std::string& key) {
    std::shared_ptr<Job> job;
    CDownloadEngine* engine = nullptr;
    {
        std::lock_guard lock(m_mutex);
        if (!m_stopped) {
            // Finish removes the job and takes its listeners under this same mutex, so a request
            // either joins in time to be told of the end or starts a new job.
            auto running = m_jobs.find({key, record.url});
            if (running != m_jobs.end()) {
                running->second->listeners.push_back({record});
                return;
            }
            job = std::make_shared<Job>();
            job->key = key;
            job->url = record.url;
            job->target = FinalPath(record);
            job->listeners.push_back({record});
            auto done = m_done.find(record.url);
            std::error_code ec;
            // The earlier file may have been deleted since, so it serves as the source only while
            // it still exists.
            if (done != m_done.end() && fs::is_regular_file(done->second, ec))
                job->source = done->second;
            std::unique_ptr<CDownloadEngine>& slot = m_engines[key];
            if (!slot)
                slot = std::make_unique<CDownloadEngine>(m_threadsPerEngine);
            engine = slot.get();
            m_jobs[{key, record.url}] = job;
        }
    }
    if (!job) {
        Complete(record, std::string(), kDownloadStopped);
        return;
    }
    auto* task = new Task(this, job);
    if (!engine->AddTask(task)) {
        // A refused task was not taken over by the pool, so it is deleted here, and the listeners
        // still hear an end.
        delete task;
        Finish(job, kDownloadStopped);
    }
}

void CDownloadManger::RemoveListener(const stDownloadData& record, const std::string& key) {
    std::lock_guard lock(m_mutex);
    auto running = m_jobs.find({key, record.url});
    if (running == m_jobs.end())
        return;
    auto& listeners = running->second->listeners;
    // The download itself goes on without the listener. The flag is shared with copies of the
    // listener in progress reports already under way, which is how those are stopped too.
    std::erase_if(listeners, [&](const Listener& l) {
        if (!l.record.IsSame(record))
            return false;
        *l.listening = false;
        return true;
    });
}

void CDownloadManger::Stop() {
    std::map<std::string, std::unique_ptr<CDownloadEngine>> engines;
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
        for (auto& [id, job] : m_jobs)
            job->cancelled = true;
        // The engines are stopped outside the lock, because a task still running needs it for
        // progress reports and in Finish.
        engines.swap(m_engines);
    }
    for (auto& [key, engine] : engines)
        engine->Stop();
}

void CDownloadManger::Run(const std::shared_ptr<Job>& job) {
    if (job->cancelled) {
        Finish(job, kDownloadStopped);
        return;
    }
    if (!job->source.empty()) {
        Finish(job, CopyOver(job->source, job->target) ? 0 : kCopyFailed);
        return;
    }
    std::error_code ec;
    fs::create_directories(fs::path(job->target).parent_path(), ec);
    stFileTransProgress progress;
    progress.key = job->url;
    progress.path = job->target;
    const int result =
        HttpDownloadFile(job->url, job->target, &progress, [this, job](const stFileTransProgress& p) {
            std::vector<Listener> listeners;
            {
                std::lock_guard lock(m_mutex);
                // Copied so that posting happens without the lock; a listener that joins during
                // the download is found at the next report.
                listeners = job->listeners;
            }
            for (const Listener& l : listeners) {
                if (!l.record.progress || !l.record.hwnd)
                    continue;
                auto copy = std::make_unique<stFileTransProgress>(p);
                copy->hwnd = l.record.hwnd;
                // a window removed while the report travels must not hear it
                PostPayloadMessageIf<MSG_TRANS_PROGRESS>(
                    l.record.hwnd, std::move(copy), [listening = l.listening] { return listening->load(); });
            }
            // False tells the downloader to break off, which is how Stop reaches a transfer in
            // progress.
            return !job->cancelled.load();
        });
    if (result != 0 && result != 206)  // 206: the rest of a part file
        VT_LOG_WARN("download failed: " << result);
    Finish(job, result == 206 ? 0 : result);
}

void CDownloadManger::Finish(const std::shared_ptr<Job>& job, int result) {
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_jobs.find({job->key, job->url});
        // The entry is erased only if it still belongs to this job, not to another one under the
        // same key and address.
        if (it != m_jobs.end() && it->second == job)
            m_jobs.erase(it);
        if (result == 0)
            m_done[job->url] = job->target;
        listeners.swap(job->listeners);
    }
    for (Listener& l : listeners)
        Complete(std::move(l.record), job->target, result);
}

void CDownloadManger::Complete(stDownloadData record, const std::string& downloaded, int result) {
    record.result = result;
    if (result == 0) {
        // The path is worked out again for each listener. If one asked for a/x.pdf and a second
        // for b/x.pdf, the bytes went to a/x.pdf, the first listener matches it, and the second
        // gets a copy.
        const std::string path = FinalPath(record);
        if (path == downloaded || CopyOver(downloaded, path))
            record.localPath = path;
        else
            record.result = kCopyFailed;
    }
    if (record.hwnd)
        PostPayloadMessage<MSG_DOWNLOAD_COMPLETED>(record.hwnd,
                                                   std::make_unique<stDownloadData>(std::move(record)));
}
