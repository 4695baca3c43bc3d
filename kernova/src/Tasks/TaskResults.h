// Helpers of the meeting tasks for their one-shot result objects: each is called at most once and
// forgotten before the call, so a result that starts new work never sees itself called again.
#pragma once

#include <string>

#include "ErrorCodeText.h"
#include "kernova_data/KernovaLog.h"
#include "Tasks/ZTask.h"

inline std::string textOf(int code) { return ErrorCodeText::instance().getText(code); }

template <class Result>
void reportFailure(Result*& result, int code, const std::string& text) {
    Result* r = result;
    result = nullptr;
    if (r)
        r->onFailure(code, text);
}

template <class Result>
void reportFailure(Result*& result, int code) {
    reportFailure(result, code, textOf(code));
}

template <class Result, class... Args>
void reportSuccess(Result*& result, const Args&... args) {
    Result* r = result;
    result = nullptr;
    if (r)
        r->onSuccess(args...);
}

inline bool taskBusy(const ZTask& task) { return task.state() == Queued || task.state() == Running; }

// In a process-wide task's start: while it is queued or running, the new caller gets 21 and start
// returns.
#define KERNOVA_REFUSE_WHILE_RUNNING(result)         \
    do {                                             \
        if (taskBusy(*this)) {                       \
            KLOG(2, "task is running");              \
            if (result)                              \
                (result)->onFailure(21, textOf(21)); \
            return;                                  \
        }                                            \
    } while (0)

// A process-wide task ends before its caller hears of it, so the caller may start it again at once.
template <class Result, class... Args>
void finishWithSuccess(ZTask& task, Result*& result, const Args&... args) {
    Result* r = result;
    result = nullptr;
    task.finish();
    if (r)
        r->onSuccess(args...);
}

template <class Result>
void finishWithFailure(ZTask& task, Result*& result, int code, const std::string& text) {
    Result* r = result;
    result = nullptr;
    task.finish();
    if (r)
        r->onFailure(code, text);
}

// A page served from the store: after a failed sync an empty page reports the sync's failure.
template <class Result, class Page, class... Ids>
void reportPage(Result*& result, bool syncFailed, int code, const std::string& text, const Page& page,
                const Ids&... ids) {
    Result* r = result;
    result = nullptr;
    if (!r)
        return;
    if (syncFailed && page.empty())
        r->onFailure(code, text);
    else
        r->onSuccess(ids..., page);
}
