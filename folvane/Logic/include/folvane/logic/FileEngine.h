// The base of the eight file engines. An engine runs its requests on at most one worker thread of
// its own and reports to the document windows through the notify list. The registry creates one
// engine per (kind, category, organisation) and keeps it for the life of the module; the window's
// thread starts, cancels and stops work. Stopping is cooperative: the stop flag ends the transfer
// in hand at its next progress callback and wakes the worker's pauses; the worker is then joined.
#pragma once

#include <atomic>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "folvane/FileDetail.h"
#include "folvane/INmClient.h"
#include "folvane/logic/INotify.h"
#include "folvane/logic/NotifyList.h"

namespace Logic {

enum EngineKind : int {
    kOpenEngine = 0,
    kUploadEngine = 1,
    kDownloadEngine = 2,
    kDeleteEngine = 3,
    kMoveEngine = 4,
    kListEngine = 5,
    kTransmitEngine = 6,
    kShareEngine = 7,
};

class CFileEngine {
public:
    CFileEngine(EngineKind kind, FileCategoryID category, std::string orgId);
    // Stops and joins a running worker.
    virtual ~CFileEngine();
    CFileEngine(const CFileEngine&) = delete;
    CFileEngine& operator=(const CFileEngine&) = delete;

    // The starting operations answer whether the work was accepted; the base refuses.
    virtual bool Open(const std::shared_ptr<CFileDetail>&) { return false; }
    virtual void CancelOpen() {}
    virtual bool Upload(const std::shared_ptr<CFileDetail>&, const FileCategoryID&, const std::string&) {
        return false;
    }
    virtual void CancelUpload(const std::string&) {}
    virtual bool Download(const std::shared_ptr<CFileDetail>&) { return false; }
    virtual void CancelDownload(const std::string&) {}
    virtual bool Delete(const std::shared_ptr<CFileDetail>&, bool) { return false; }
    virtual bool Move(const std::shared_ptr<CFileDetail>&, const FileCategoryID&) { return false; }
    virtual bool List(const std::string&, const DWORD&) { return false; }
    // A document window opened: a list engine's next listing hands the new window the local rows
    // again. Transfers under way go on.
    virtual void ListAfresh() {}
    virtual bool Transmit(const std::shared_ptr<FileList>&, const std::shared_ptr<ForwardTargets>&) {
        return false;
    }
    virtual bool Share(const std::shared_ptr<FileList>&) { return false; }
    // Stops the worker (the transfer in hand ends, queued tasks stay queued) and forgets the
    // cached token and user id. Window's thread.
    virtual void Terminate();

    // Waits for the worker to end its work by itself.
    void WaitForWorker();
    // Asks the worker to stop without waiting; Terminate then joins it.
    void RequestStop();
    bool IsRunning() const { return m_running.load(); }
    // The receiver of this engine's reports; null: every registered window. A receiver that has
    // left the notify list gets nothing.
    void SetNotify(INotify* notify) { m_notify = notify; }
    INotify* GetNotify() const { return m_notify.load(); }
    EngineKind Kind() const { return m_kind; }
    UINT Message() const;

    // The document-service token: MD5 of text when it is not empty (an organisation's token), else
    // the user's token, computed once per host and cached until Terminate.
    std::string GetToken(const std::string& text);
    std::string GetUserId();
    std::string GetFileServerUrl();
    std::string GetFileRecvDir();
    static std::string GetFileMd5(const std::string& path);
    // For organisation files: whether the user belongs to the file's organisation.
    bool IsOrgMember(const CFileDetail& record);

protected:
    virtual void Run() = 0;
    // Every concrete engine's destructor calls it first, so the worker never runs on a half
    // destroyed engine.
    void StopAndJoin();
    // Starts the worker. A worker still running refuses, unless waitForEnding, when it is known to
    // be leaving (a queued engine that found its queue empty): it is joined first.
    bool StartWorker(bool waitForEnding = false);
    bool Stopping() const { return m_stop.load(); }
    const std::atomic<bool>* StopFlag() const { return &m_stop; }
    // Waits ms; false when the engine is being stopped.
    bool Pause(int ms);
    INmClient* Host() const;

    // Posts a copy of payload (none for null) to each receiver, which owns it; its type is the one
    // folvane/logic/Reports.h declares for the report.
    template <class T>
    void PostReport(WPARAM event, const T* payload) {
        CNotifyList::Instance().ForEach(m_notify.load(), [&](INotify* n) {
            n->Post(Message(), event, payload ? MakeMessagePayload(std::make_unique<T>(*payload)) : nullptr);
        });
    }
    void PostReport(WPARAM event) { PostReport<int>(event, nullptr); }
    void NotifyReport(WPARAM event, LPARAM value);

    const FileCategoryID m_category;
    const std::string m_engineOrgId;

private:
    const EngineKind m_kind;
    std::atomic<INotify*> m_notify{nullptr};
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_running{false};
    std::thread m_thread;
    std::mutex m_pauseLock;
    std::condition_variable m_pauseWake;
    std::mutex m_cacheLock;
    std::string m_token;
    std::string m_userId;
    int m_cacheGeneration = -1;
};

}  // namespace Logic
