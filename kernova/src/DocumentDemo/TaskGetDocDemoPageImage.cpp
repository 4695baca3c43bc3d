#include "DocumentDemo/TaskGetDocDemoPageImage.h"

#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

#include "kernova_data/DataManager.h"
#include "kernova_data/TableCacheFile.h"
#include "FileTransferManager.h"
#include "kernova_data/KernovaLog.h"
#include "Plenova/ConvertFileTransferProcess.h"
#include "Tasks/TaskResults.h"
#include "UniversalPlatform.h"
#include "Web/WebHelpers.h"
#include "bridgeon/Bridgeon.h"

namespace {

constexpr int kPageImage = 1;

// Pages being downloaded: the request that runs the download and those that came while it ran,
// answered with it (a second download of the same file would take the first one's events). The
// one that takes a page's entry out ends its requests.
struct PageDownload {
    TaskGetDocDemoPageImage* starter = nullptr;
    std::vector<TaskGetDocDemoPageImage*> waiting;
};
std::mutex g_mutex;
std::map<std::string, PageDownload> g_downloads;
// Counts the logouts: a request queued before one ends as that logout ended the running ones.
uint64_t g_session = 0;
int g_endCode = 0;

uint64_t currentSession() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_session;
}

bool sessionEnded(uint64_t session, int* endCode) {
    std::lock_guard<std::mutex> lock(g_mutex);
    *endCode = g_endCode;
    return session != g_session;
}

enum class Join { Start, Wait, SessionEnded };

// Start when the caller is to download the page, Wait when task waits for the running download;
// SessionEnded (with its code) when a logout came after the request was made.
Join joinOrStart(const std::string& pageFile, TaskGetDocDemoPageImage* task, uint64_t session, int* endCode) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (session != g_session) {
        *endCode = g_endCode;
        return Join::SessionEnded;
    }
    auto it = g_downloads.find(pageFile);
    if (it == g_downloads.end()) {
        g_downloads[pageFile].starter = task;
        return Join::Start;
    }
    it->second.waiting.push_back(task);
    return Join::Wait;
}

std::vector<TaskGetDocDemoPageImage*> joined(const std::string& pageFile, bool take) {
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = g_downloads.find(pageFile);
    if (it == g_downloads.end())
        return {};
    std::vector<TaskGetDocDemoPageImage*> tasks = it->second.waiting;
    if (take)
        g_downloads.erase(it);
    return tasks;
}

// The page's entry when starter still runs its download, taken out.
bool takeDownload(const std::string& pageFile, TaskGetDocDemoPageImage* starter, PageDownload& out) {
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = g_downloads.find(pageFile);
    if (it == g_downloads.end() || it->second.starter != starter)
        return false;
    out = std::move(it->second);
    g_downloads.erase(it);
    return true;
}

}  // namespace

void TaskGetDocDemoPageImage::abortDownloads(int code) {
    std::vector<std::pair<std::string, TaskGetDocDemoPageImage*>> running;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        ++g_session;
        g_endCode = code;
        for (const auto& [file, download] : g_downloads)
            running.emplace_back(file, download.starter);
    }
    for (const auto& [file, starter] : running) {
        // Out of the transfer's route first: once it returns no event of the file is with a task.
        FileTransferManager::instance().cancelFile(file.c_str());
        PageDownload download;
        if (!takeDownload(file, starter, download))
            continue;  // its transfer ended meanwhile and answered
        for (TaskGetDocDemoPageImage* task : download.waiting)
            task->fail(code);
        starter->fail(code);
    }
}

TaskGetDocDemoPageImage::TaskGetDocDemoPageImage(const std::string& pageFile,
                                                 IDocDemoHandler::OnGetPageImageResult* result)
    : ZTask(std::string()), m_pageFile(pageFile), m_result(result), m_session(currentSession()) {}

void TaskGetDocDemoPageImage::run() {
    int endCode = 0;
    // still queued when the session ended: it ends as the logout ended the running ones
    if (sessionEnded(m_session, &endCode)) {
        fail(endCode);
        return;
    }
    auto cached = DataManager::instance().makeTableCacheFile()->getCacheFile(kPageImage, m_pageFile);
    std::error_code error;
    if (cached && !cached->localPath.empty() && std::filesystem::is_regular_file(cached->localPath, error)) {
        answerWith(cached->localPath);
        return;
    }
    switch (joinOrStart(m_pageFile, this, m_session, &endCode)) {
    case Join::SessionEnded: fail(endCode); return;
    case Join::Wait: return;
    case Join::Start: break;
    }
    m_downloading = true;
    m_localPath = QString::fromStdString(UniversalPlatform::instance().userCacheDir()) + "/" +
                  hashHex(QByteArray::fromStdString(m_pageFile));
    FileTransferManager::instance().getFile(this, m_pageFile.c_str(), m_localPath.toUtf8().constData(), 1);
}

void TaskGetDocDemoPageImage::abort(int code) {
    ConvertFileTransferProcess::instance().removeProcess(m_pageFile, this);
    if (m_downloading) {
        for (TaskGetDocDemoPageImage* task : joined(m_pageFile, true))
            task->fail(code);
    }
    fail(code);
}

void TaskGetDocDemoPageImage::onProgress(const char*, int progress, bool) {
    for (TaskGetDocDemoPageImage* task : joined(m_pageFile, false)) {
        if (task->m_result)
            task->m_result->onProgress(progress);
    }
    if (m_result)
        m_result->onProgress(progress);
}

void TaskGetDocDemoPageImage::onFailure(const char* fileID, int errCode) {
    ConvertFileTransferProcess::instance().removeProcess(fileID, this);
    KLOG(0, "errCode = " << errCode);
    for (TaskGetDocDemoPageImage* task : joined(m_pageFile, true))
        task->fail(1);
    fail(1);
}

void TaskGetDocDemoPageImage::onFinished(const char* fileID, bool, const char*, int, int) {
    ConvertFileTransferProcess::instance().removeProcess(fileID, this);
    CacheFile file;
    file.remotePath = fileID;
    file.localPath = m_localPath.toStdString();
    file.updateTime = std::time(nullptr);
    file.fromType = kPageImage;
    DataManager::instance().makeTableCacheFile()->addCacheFile(file);
    for (TaskGetDocDemoPageImage* task : joined(m_pageFile, true))
        task->answerWith(file.localPath);
    answerWith(file.localPath);
}

void TaskGetDocDemoPageImage::answerWith(const std::string& path) {
    ZImage image;
    getPagelensInterface().getImageData(path.c_str(), image);
    auto* result = m_result;
    finish();
    if (result)
        result->onSuccess(image);
}

void TaskGetDocDemoPageImage::fail(int code) {
    auto* result = m_result;
    finish();
    if (result)
        result->onFailure(code, textOf(code));
}
