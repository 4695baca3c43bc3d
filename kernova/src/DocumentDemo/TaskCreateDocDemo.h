// The one creation of a document demonstration at a time: asks for the presenter right, fetches a
// web address into the cache (once per address), converts the document with the SDK, then makes
// the demonstration's board with the converted pages. A second start while one is queued or
// running fails at once with 21. Only events of the conversion this task started reach it, so a
// cancelled conversion that reports late cannot fail the next creation. Logging out cancels it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "Tasks/ZTask.h"
#include "bridgeon/IFileConvertCallback.h"
#include "kernova/IDocDemoManager.h"
#include "kernova/OnResult.h"

class DocDemoHandler;

class TaskCreateDocDemo : public ZTask {
public:
    static TaskCreateDocDemo& instance();

    // Caller's thread. result not owned, may be null.
    void start(const std::string& source, IDocDemoManager::OnCreateDocDemoResult* result,
               const std::string& displayName);
    // Caller's thread: fails the creation with 22 at once while converting, else at its next step.
    // force: the conversion ends here even when the SDK says it converts no more (logout).
    void cancel(bool force = false);

    void run() override;
    void abort(int code) override;

private:
    class FileConvertCallback : public IFileConvertCallback {
    public:
        explicit FileConvertCallback(TaskCreateDocDemo* task) : m_task(task) {}
        void coverStateChange(const IFileConvert::COVER_INFO& info) override;
        void localFailure(int type) override;
        void coverFailure(int code) override;
        void coverSuccess(const Bridgeon::DocConvertResponse& response) override;

    private:
        // True while the task's conversion runs.
        bool ours() const;

        TaskCreateDocDemo* m_task;
    };

    class ApplyDemonstratorResult : public CVT::OnResult {
    public:
        explicit ApplyDemonstratorResult(TaskCreateDocDemo* task) : m_task(task) {}
        void onSuccess() override;
        void onFailure(int code, const std::string& text) override;

    private:
        TaskCreateDocDemo* m_task;
    };

    TaskCreateDocDemo();
    // Runs step on the task thread (at once when called there).
    void onTaskThread(std::function<void()> step);
    void granted();
    void createFromURLFile(const std::string& url);
    void convertFile(const std::string& path);
    void converted(const Bridgeon::DocConvertResponse& response);
    void progress(int stage);
    // True (and the creation failed with 22) when a cancel is pending.
    bool checkCancelled();
    void onSuccess(const std::shared_ptr<DocDemoHandler>& handler);
    void onFailure(int code, const std::string& text);
    // Finishes the creation and hands out its result for the one final answer; false when the
    // creation was answered already.
    bool finishOnce(IDocDemoManager::OnCreateDocDemoResult*& result);

    std::mutex m_mutex;  // the busy test of start, the result, the final answer
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_converting{false};
    std::string m_source;
    std::string m_localFile;
    std::string m_displayName;
    IDocDemoManager::OnCreateDocDemoResult* m_result = nullptr;
    FileConvertCallback m_convertCallback{this};
    ApplyDemonstratorResult m_presenterResult{this};
};
