/*
 * Drives a creation through a chain of callbacks on one reused object. start() queues it, run()
 * asks for the presenter right, granted() chooses between download and conversion, and converted()
 * turns the SDK's response into a registered handler. The task stays busy between these steps even
 * while none of its code runs, and checkCancelled() looks for a pending cancel at several of them.
 * Success and failure both end in finishOnce(), which lets the first one through and turns later
 * ones away.
 */
#include "DocumentDemo/TaskCreateDocDemo.h"

#include <ctime>
#include <filesystem>

#include <QFileInfo>
#include <QThread>

#include "kernova_data/DataManager.h"
#include "kernova_data/TableCacheFile.h"
#include "DocumentDemo/DocDemoHandler.h"
#include "DocumentDemo/DocDemoManager.h"
#include "kernova_data/KernovaLog.h"
#include "Plenova/ConvertFileConvertCallback.h"
#include "Plenova/ConvertWhiteBoardCallback.h"
#include "Plenova/IMeetingSide.h"
#include "Tasks/TaskApplyDemonstrator.h"
#include "Tasks/TaskResults.h"
#include "Tasks/ZTaskManager.h"
#include "UniversalPlatform.h"
#include "Web/WebHelpers.h"
#include "bridgeon/Bridgeon.h"

namespace {

// Used after a download when the caller gave no name.
constexpr char kDefaultName[] = "文档演示";
// Stages reported through onProgress.
constexpr int kDownloading = 0;
constexpr int kConverting = 1;
constexpr int kConverted = 2;

// Unlisted types fall to 1, the code also given for an exception: type 3 gives 18, type 7 gives 1.
int localFailureCode(int type) {
    switch (type) {
    case 0: return 17;
    case 1: return 19;
    case 2: return 20;
    case 3: return 18;
    default: return 1;
    }
}

int coverFailureCode(int code) {
    switch (code) {
    // 22 is also what checkCancelled() reports, so the caller sees this SDK code as a cancel.
    case 1: return 22;
    case 10: return 32;
    case 11: return 30;
    case 12: return 31;
    default: return 1;
    }
}

bool fileExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

}  // namespace

TaskCreateDocDemo& TaskCreateDocDemo::instance() {
    static TaskCreateDocDemo task;
    return task;
}

// The object is a function-local static, so it must not be deleted when a run ends.
TaskCreateDocDemo::TaskCreateDocDemo() : ZTask(std::string()) { setAutoDelete(false); }

void TaskCreateDocDemo::start(const std::string& source, IDocDemoManager::OnCreateDocDemoResult* result,
                              const std::string& displayName) {
    bool accepted = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Test and claim happen under one lock, so of two simultaneous starts only one is
        // accepted.
        if (!taskBusy(*this)) {
            accepted = true;
            setState(Queued);
            // cancel() sets this flag even when nothing runs; left standing, it would fail the new
            // creation at its first check.
            m_cancel = false;
            m_converting = false;
            m_source = source;
            m_localFile.clear();
            m_displayName = displayName;
            m_result = result;
        }
    }
    if (!accepted) {
        KLOG(2, "task is running");
        // Answers the refused caller's own result, outside the lock; the running creation's
        // m_result is untouched.
        if (result)
            result->onFailure(21, textOf(21));
        return;
    }
    // Comes before queuing: a creation that failed quickly would clear the mark, and setting it
    // afterwards would leave it on.
    kernova::media::meetingSide().setDemonstrating(true);
    ZTaskManager::instance().addTask(this, 0);
}

void TaskCreateDocDemo::cancel(bool force) {
    m_cancel = true;
    // The flag alone is enough in these cases. If the SDK has finished but its success is still on
    // the way, converted() finds the flag and ends with 22.
    if (!taskBusy(*this) || !m_converting || (!getFileConvertInterface().isConverting() && !force))
        return;
    getFileConvertInterface().cancelConvert();
    // Whatever the cancelled conversion still reports, also what is on its way already, is an
    // earlier run's from now on and reaches this task no more.
    ConvertFileConvertCallback& converter = ConvertFileConvertCallback::instance();
    converter.beginRun();
    converter.setCallback(nullptr);
    checkCancelled();
}

// Returning from here does not end the task; the answer arrives through m_presenterResult.
void TaskCreateDocDemo::run() { TaskApplyDemonstrator::apply(&m_presenterResult); }

void TaskCreateDocDemo::abort(int code) { onFailure(code, textOf(code)); }

void TaskCreateDocDemo::ApplyDemonstratorResult::onSuccess() {
    // granted() may download and wait for the result, so it is moved off the thread that reports
    // the right.
    m_task->onTaskThread([task = m_task] { task->granted(); });
}

void TaskCreateDocDemo::ApplyDemonstratorResult::onFailure(int code, const std::string& text) {
    m_task->onFailure(code, text);
}

void TaskCreateDocDemo::onTaskThread(std::function<void()> step) {
    // The step may be run by Qt's event loop, which exceptions must not pass through, so they
    // become failure 1.
    auto guarded = [this, step = std::move(step)] {
        try {
            step();
        } catch (const std::exception& e) {
            KLOG(2, "uncaught exception " << e.what());
            onFailure(1, textOf(1));
        }
    };
    ZTaskManager& tasks = ZTaskManager::instance();
    // A queued call runs in the thread its receiver lives in, so this relies on the ZTaskManager
    // object living in the thread it represents.
    if (QThread::currentThread() == &tasks)
        guarded();
    else
        QMetaObject::invokeMethod(&tasks, guarded, Qt::QueuedConnection);
}

void TaskCreateDocDemo::granted() {
    if (checkCancelled())
        return;
    if (isHttpUrl(m_source.c_str()))
        createFromURLFile(m_source);
    else
        convertFile(m_source);
}

void TaskCreateDocDemo::createFromURLFile(const std::string& url) {
    auto table = DataManager::instance().makeTableCacheFile();
    // Both the row and its file are needed; a row whose file has been deleted leads to a new
    // download.
    if (auto cached = table->getCacheFile(0, url); cached && fileExists(cached->localPath)) {
        KLOG(0, "url = " << url << ",cacheFile = " << cached->localPath);
        convertFile(cached->localPath);
        return;
    }
    const std::string target = UniversalPlatform::instance().userCacheDir() + "/" +
                               hashHex(QByteArray::fromStdString(url)).toStdString();
    progress(kDownloading);
    if (!downloadFile(QString::fromStdString(url), QString::fromStdString(target))) {
        onFailure(19, textOf(19));
        return;
    }
    if (m_displayName.empty())
        m_displayName = kDefaultName;
    CacheFile file;
    file.remotePath = url;
    file.localPath = target;
    file.fileName = m_displayName;
    file.updateTime = std::time(nullptr);
    file.fromType = 0;
    table->addCacheFile(file);
    // The file is recorded before this check, so a cancelled creation still spares the next one
    // the download.
    if (checkCancelled())
        return;
    convertFile(target);
}

void TaskCreateDocDemo::convertFile(const std::string& path) {
    m_localFile = path;
    if (m_displayName.empty())
        m_displayName = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
    ConvertFileConvertCallback& converter = ConvertFileConvertCallback::instance();
    converter.setCallback(&m_convertCallback, converter.beginRun());
    // Set before the SDK is called, since ours() drops any report that arrives while it is false.
    m_converting = true;
    ZMap<ZString, ZString> parameters;
    getFileConvertInterface().convertFile(m_localFile.c_str(), parameters);
}

void TaskCreateDocDemo::progress(int stage) {
    IDocDemoManager::OnCreateDocDemoResult* result = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        result = m_result;
    }
    if (result)
        result->onProgress({stage});
}

bool TaskCreateDocDemo::FileConvertCallback::ours() const {
    // Conversions of other users of the engine report to the same callback.
    if (m_task->m_converting)
        return true;
    KLOG(0, "no conversion of a creation runs");
    return false;
}

void TaskCreateDocDemo::FileConvertCallback::coverStateChange(const IFileConvert::COVER_INFO& info) {
    KLOG(0, info.first << "," << info.second);
    if (!ours())
        return;
    // SDK states 0 and 1 both show as stage 1 and state 2 as stage 2; other states are only
    // logged.
    if (info.first == 0 || info.first == 1)
        m_task->progress(kConverting);
    else if (info.first == 2)
        m_task->progress(kConverted);
}

void TaskCreateDocDemo::FileConvertCallback::localFailure(int type) {
    KLOG(2, "type = " << type);
    if (!ours())
        return;
    const int code = localFailureCode(type);
    m_task->onFailure(code, textOf(code));
}

void TaskCreateDocDemo::FileConvertCallback::coverFailure(int code) {
    KLOG(2, "errNo = " << code);
    if (!ours())
        return;
    const int mapped = coverFailureCode(code);
    m_task->onFailure(mapped, textOf(mapped));
}

void TaskCreateDocDemo::FileConvertCallback::coverSuccess(const Bridgeon::DocConvertResponse& response) {
    if (ours())
        m_task->converted(response);
}

void TaskCreateDocDemo::converted(const Bridgeon::DocConvertResponse& response) {
    // The exchange lets a single success through; one arriving after the creation was answered
    // finds false and is dropped.
    if (!m_converting.exchange(false))
        return;
    if (checkCancelled())
        return;
    auto handler = DocDemoHandler::createForDocument(m_displayName, response);
    if (!DocDemoManager::instance().addDemoHandler(handler)) {
        onFailure(1, textOf(1));
        return;
    }
    // The manager's listener is not called on this path; the handler reaches the caller through
    // onSuccess.
    ConvertWhiteBoardCallback::instance().addBoardCallback(handler->tab(), handler);
    onSuccess(handler);
}

bool TaskCreateDocDemo::checkCancelled() {
    if (!m_cancel)
        return false;
    onFailure(22, textOf(22));
    return true;
}

bool TaskCreateDocDemo::finishOnce(IDocDemoManager::OnCreateDocDemoResult*& result) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!taskBusy(*this))
        return false;
    // Taking the result and finishing under the lock start() uses keeps a new creation from mixing
    // its result with this one.
    result = std::exchange(m_result, nullptr);
    m_converting = false;
    finish();
    return true;
}

void TaskCreateDocDemo::onSuccess(const std::shared_ptr<DocDemoHandler>& handler) {
    IDocDemoManager::OnCreateDocDemoResult* result = nullptr;
    if (!finishOnce(result))
        return;
    KLOG(0, "create document demo ok");
    if (result)
        result->onSuccess(handler);
}

void TaskCreateDocDemo::onFailure(int code, const std::string& text) {
    IDocDemoManager::OnCreateDocDemoResult* result = nullptr;
    if (!finishOnce(result)) {
        KLOG(2, "no creation under way: " << code << "," << text);
        return;
    }
    KLOG(3, code << "," << text);
    // Cleared before the caller is told, because the caller may start a new creation from
    // onFailure and its mark must stand. After a success the mark stays set.
    kernova::media::meetingSide().setDemonstrating(false);
    if (result)
        result->onFailure(code, text);
}
