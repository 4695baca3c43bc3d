// The document panel's page pictures, fetched one at a time on a worker thread of their own: the
// worker keeps the wanted pages (priority first), asks the demonstration for one picture at a time,
// decodes it (its declared size bounded first) and posts it to the meeting window. Every request
// carries the fetcher's run: an answer from before a Stop or an earlier Start is dropped, on the
// worker and again on the UI thread. Start, Stop and Run on the UI thread; Request from any.
#pragma once

#include <QImage>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "MeetingLogic/PageFetchQueue.h"
#include "win/WinDef.h"

class CNotifyUI;
class IDocDemoHandler;

class CGetDocPageHandler {
public:
    // What the panel hears on the UI thread, with the run the request was made in.
    struct stSink {
        std::function<void(int page, QImage picture, uint64_t run)> image;
        std::function<void(int page, int code, const std::string& text, uint64_t run)> failed;
    };
    // Pictures larger than this (either side, or in pixels) are refused before decoding.
    static constexpr int kMaxSide = 16384;
    static constexpr int64_t kMaxPixels = 64ll * 1024 * 1024;

    // notify: how the pictures reach the window (null: they do not).
    explicit CGetDocPageHandler(CNotifyUI* notify) : m_notify(notify) {}
    ~CGetDocPageHandler() { Stop(); }
    CGetDocPageHandler(const CGetDocPageHandler&) = delete;
    CGetDocPageHandler& operator=(const CGetDocPageHandler&) = delete;

    // A new run for demo (its pictures posted to window); a running worker only takes the new one.
    void Start(HWND window, std::shared_ptr<IDocDemoHandler> demo, stSink sink);
    void Stop();
    void Request(int page, bool priority);
    uint64_t Run() const { return m_run.load(); }
    bool Running() const { return m_thread.joinable(); }

    // The picture of the bytes, null when its declared size is out of bounds or it does not decode.
    static QImage Decode(const char* data, int size);

private:
    friend class CPageImageResult;
    // The worker's thread, shared with the requests' results, which may outlive the fetcher.
    struct stChannel {
        std::atomic<DWORD> threadId{0};
        bool Post(std::function<void()> task) const;
    };
    void Loop();
    bool PostToWorker(std::function<void()> task) { return m_channel->Post(std::move(task)); }
    void TryNext();
    void Finish(const meeting_wnd::CPageFetchQueue::stRequest& request, QImage picture, int code,
                const std::string& text);

    CNotifyUI* const m_notify;
    HWND m_window = nullptr;
    std::shared_ptr<IDocDemoHandler> m_demo;
    stSink m_sink;
    std::thread m_thread;
    std::shared_ptr<stChannel> m_channel = std::make_shared<stChannel>();
    std::atomic<uint64_t> m_run{0};
    meeting_wnd::CPageFetchQueue m_queue;  // the worker's (the UI's while it does not run)
};
