// A job of CEasyThreadPoolMgr: a plain function and its argument. The job owns the argument and
// deletes it with itself.
#pragma once

#include <functional>
#include <string>

// Base of the arguments a job carries (an upload job carries an stUploadPack).
struct CommonData {
    virtual ~CommonData() = default;
};

struct stUploadTask {
    using JobFunc = void (*)(CommonData*);

    stUploadTask() = default;
    stUploadTask(JobFunc f, CommonData* a, const std::string& n, int v = 0)
        : func(f), arg(a), value(v), name(n) {}
    ~stUploadTask() { delete arg; }
    stUploadTask(const stUploadTask&) = delete;
    stUploadTask& operator=(const stUploadTask&) = delete;

    JobFunc func = nullptr;
    CommonData* arg = nullptr;
    int value = 0;     // the caller's own
    std::string name;  // for cancelling (uploads: the local file path)
    // Called (on the cancelling thread) when the job is cancelled while it runs, to make it stop
    // early, e.g. HttpCancelTransfer for an upload of that path.
    std::function<void()> onCancel;
};

struct stThreadPoolParam {
    unsigned maxThreads = 5;  // idle plus busy workers
    unsigned minIdle = 1;     // an idle worker is made when taking one leaves fewer
    unsigned maxIdle = 4;     // above this about half of the idle workers end
    // Stopping also cancels running jobs (their onCancel runs); a worker is never killed.
    bool terminateOnStop = false;
};
